// Tests of the checks every record gets and of the start-up gate: unknown members, a missing
// id, an id two files share and missing sprites, each named by file and field; files that fail
// to load reported one by one while the rest load.
#include "src/gamedata/ContentCheck/RecordChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "tests/support/TempContent.h"

namespace {

using testsupport::TempContent;
using Problems = std::vector<ContentProblem>;

// A one-layer, 1 by 1 sprite payload. The tests need sprite files that load, so that a path
// pointing at one resolves; what the sprite looks like is never asserted.
constexpr const char* Square = R"({"Layers":[{"Shape":0,"Width":1,"Height":1,"Fill":{"r":1,"g":1,"b":1,"a":1}}]})";

// GoogleTest builds a new fixture object for each test, so each one starts with its own content
// folder holding just the two sprites from SetUp, and files written by one test are not carried
// into the next through this member.
class ContentCheckRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before any load because each content file names its type as a
        // string, and a name that is not registered makes the file fail, as NoSuchType does below.
        GameDataSetup::RegisterAssetTypes();
        content.WriteAsset("Sprites/Currencies/coins", "VectorSprite", Square);
        content.WriteAsset("Sprites/Icons/Attributes/damage", "VectorSprite", Square);
    }
    // Takes no folder: LoadAll reads the current content root, which is global state, so the
    // result describes the TempContent set up last. This overload throws when a file fails to
    // load, so callers must write only loadable files.
    static Problems RecordProblems() {
        ContentReport report;
        CheckRecordContent(ContentPack::LoadAll(), report);
        return report.Problems();
    }
    TempContent content;
};

TEST_F(ContentCheckRecordsTest, SoundRecordsPass) {
    // The two icons use both accepted spellings: a full path from Sprites/, and a short one where
    // Icons/Attributes/damage resolves to Sprites/Icons/Attributes/damage.
    content.WriteAsset("CurrenciesData", "CurrenciesData",
                       R"({"Currencies":[{"Id":"currency.coins","Icon":"Sprites/Currencies/coins"},)"
                       R"({"Id":"currency.gems","Icon":"Icons/Attributes/damage"}]})");
    content.WriteAsset("GamePieces/a", "GamePieceData", R"({"Id":"a","ShopSprite":"Sprites/Currencies/coins"})");
    content.WriteAsset("Characters/a", "CharacterData", R"({"Id":"a"})");  // another type may share the id
    content.WriteAsset("Skills/s", "SkillData", R"({"Id":"s","Description":"Icons/ is text here, not a sprite"})");
    EXPECT_EQ(RecordProblems(), Problems{});
}

TEST_F(ContentCheckRecordsTest, EachFaultIsNamedByFileAndField) {
    struct Case {
        const char* name;
        const char* path;
        const char* type;
        const char* data;
        Problems expected;
    };
    // Expected lists are compared whole, so an extra problem fails a case just as a missing one
    // does. List positions count from zero: Currencies[1] is the second entry.
    const Case cases[] = {
        {"misspelt member", "GamePieces/a", "GamePieceData", R"({"Id":"a","Pirce":3})",
         {{"GamePieces/a.json", "Pirce", "unknown member: the game does not read it (a misspelt name?)"}}},
        {"misspelt member in a list entry", "CurrenciesData", "CurrenciesData",
         R"({"Currencies":[{"Id":"c"},{"Id":"d","AllowNegativ":true}]})",
         {{"CurrenciesData.json", "Currencies[1].AllowNegativ", "unknown member: the game does not read it (a misspelt name?)"}}},
        {"missing id", "Skills/s", "SkillData", R"({"Name":"Mine"})",
         {{"Skills/s.json", "Id", "required member is missing"}}},
        {"missing id in a list entry", "CurrenciesData", "CurrenciesData", R"({"Currencies":[{"Id":"c"},{"Name":"Gems"}]})",
         {{"CurrenciesData.json", "Currencies[1].Id", "required member is missing"}}},
        {"missing sprite", "Skills/s", "SkillData", R"({"Id":"s","SkillSprite":"Sprites/Skills/nothing"})",
         {{"Skills/s.json", "SkillSprite", "no sprite Sprites/Skills/nothing in the content"}}},
        {"missing icon", "CurrenciesData", "CurrenciesData", R"({"Currencies":[{"Id":"c","Icon":"Icons/none"}]})",
         {{"CurrenciesData.json", "Currencies[0].Icon", "no sprite Sprites/Icons/none in the content"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate folder per case keeps the faulty file of one case out of the next case's
        // report.
        TempContent one;
        one.WriteAsset("Sprites/Currencies/coins", "VectorSprite", Square);
        one.WriteAsset(c.path, c.type, c.data);
        EXPECT_EQ(RecordProblems(), c.expected);
    }
}

TEST_F(ContentCheckRecordsTest, AnIdTwoFilesOfOneTypeShareIsReportedOnTheLaterFile) {
    content.WriteAsset("GamePieces/a", "GamePieceData", R"({"Id":"weapons.ball"})");
    // A different id between the two equal ones shows that the duplicates need not be neighbours
    // to be found.
    content.WriteAsset("GamePieces/b", "GamePieceData", R"({"Id":"weapons.arrow"})");
    content.WriteAsset("GamePieces/c", "GamePieceData", R"({"Id":"weapons.ball"})");
    EXPECT_EQ(RecordProblems(),
              (Problems{{"GamePieces/c.json", "Id", "\"weapons.ball\" is also the id of GamePieces/a.json"}}));
    // The full run reports it too.
    EXPECT_NE(ContentCheck::Describe(ContentCheck::Run(ContentPack::LoadAll())).find("also the id of"), std::string::npos);
}

TEST_F(ContentCheckRecordsTest, FilesThatFailToLoadAreReportedOneByOneAndTheRestLoad) {
    content.WriteAsset("GamePieces/a", "GamePieceData", R"({"Id":"a"})");
    // The JSON stops after the Id key, so this file fails as text, while the next one parses and
    // fails on a number where Id needs a string.
    content.WriteFile("GamePieces/broken", R"({"type":"GamePieceData","data":{"Id":)");
    content.WriteAsset("GamePieces/wrong", "GamePieceData", R"({"Id":7})");
    content.WriteAsset("Unknown", "NoSuchType");
    Problems failures;
    // Passing a list makes LoadAll collect failures in it and return what did load, instead of
    // throwing.
    ContentPack pack = ContentPack::LoadAll(failures);
    // An assertion that ends the test here, since the lines below index three entries.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].File, "GamePieces/broken.json");
    EXPECT_EQ(failures[1].File, "GamePieces/wrong.json");
    EXPECT_NE(failures[1].Message.find("data.Id"), std::string::npos) << failures[1].Message;
    EXPECT_EQ(failures[2].File, "Unknown.json");
    EXPECT_NE(failures[2].Message.find("NoSuchType"), std::string::npos) << failures[2].Message;
    EXPECT_NE(pack.ByPath<GamePieceData>("GamePieces/a"), nullptr);
    EXPECT_EQ(pack.Assets().size(), 3u);  // the piece and the two sprites

    // The start-up gate stops on them with or without the checks; the plain load still throws.
    EXPECT_EQ(ContentCheck::AtStartUp(false), failures);
    EXPECT_EQ(ContentCheck::AtStartUp(true), failures);
    EXPECT_THROW(ContentPack::LoadAll(), engine::AssetError);
}

TEST_F(ContentCheckRecordsTest, TheStartUpGateRunsTheChecksOnlyWhenAskedTo) {
    // A misspelt member does not stop the file loading, so only the checks can report it.
    content.WriteAsset("GamePieces/a", "GamePieceData", R"({"Id":"a","Pirce":3})");
    EXPECT_EQ(ContentCheck::AtStartUp(false), Problems{});
    const Problems found = ContentCheck::AtStartUp(true);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].Field, "Pirce");

    // This subfolder is never created; a missing root comes back as one problem, even with the
    // checks off.
    engine::Assets::SetContentRoot(content.Root() / "nothing here");
    EXPECT_EQ(ContentCheck::AtStartUp(false).size(), 1u);
}

}  // namespace
