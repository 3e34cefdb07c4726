// Tests of the design checks on card templates: the faults that would make a template choice
// search for ever or read past a template's slots, and the loader rejecting them by file and field.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Design/Upgrades/UpgradeTemplateData.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

using C = TemplateConditions;
using R = UpgradeRarity;

// The second and third slot ids are fixed at "x" and "y", so the first id alone decides which
// upgrades are offered. Two calls with the same first id and tier give the same offer even when
// their conditions differ, and a first id of "x" gives a template that repeats an upgrade.
TemplateData Template(std::string first, C conditions = C::Normal, int tier = 1) {
    TemplateData t;
    t.TemplateTier = tier;
    t.TemplateConditions = conditions;
    t.CardSlots = {{std::move(first), R::Common}, {"x", R::Rare}, {"y", R::Epic}};
    return t;
}

// Works on its own copy, so a shared template can be passed in unchanged. Stages count from 0,
// while the wave bounds count from 1, and a waveMax of 0 means no upper bound. With(t, 2, 3, 6) is
// thus open from stage 2 in the third to the sixth wave.
TemplateData With(TemplateData t, int unlockStage, int waveMin, int waveMax) {
    t.UnlockStage = unlockStage;
    t.WaveMin = waveMin;
    t.WaveMax = waveMax;
    return t;
}

// Two different offers of the same tier, both Normal. Two is the least that passes: a reroll
// leaves out the offer on screen, so each needs the other as its replacement.
const std::vector<TemplateData> Sound = {Template("a"), Template("b")};

// The claim-all list is filled with templates known to pass, so every error returned comes from
// the epic list under test. Left empty, it would add an error of its own to each result.
std::vector<std::string> ErrorsOfEpicSet(std::vector<TemplateData> epic) {
    UpgradeTemplateData data;
    data._claimAllTemplateDatas = Sound;
    data._epicCardsTemplateDatas = std::move(epic);
    return data.Validate();
}

TEST(UpgradeTemplateValidationTest, TwoNormalTemplatesOpenFromTheStartAreSound) {
    EXPECT_TRUE(ErrorsOfEpicSet(Sound).empty());
    // Later templates of other tiers and conditions do not spoil it while Normal stays reachable.
    EXPECT_TRUE(ErrorsOfEpicSet({Template("a"), Template("b"), With(Template("c", C::Normal | C::Heal, 3), 2, 3, 6),
                                 With(Template("d", C::Normal, 3), 2, 3, 6)})
                    .empty());
}

TEST(UpgradeTemplateValidationTest, FaultsNameTheListTheTemplateAndTheField) {
    // The first template of these cases is an intact "a". The faulty "b" still counts as a second
    // offer, so no reroll error joins the expected one.
    TemplateData twoSlots = Template("b");
    twoSlots.CardSlots.pop_back();
    TemplateData negative = Template("b");
    negative.weight = -1.0f;
    TemplateData unknownRarity = Template("b");
    // The cast makes a value outside the named rarities, as a design file holding a bare number
    // could.
    unknownRarity.CardSlots[1].CardRarity = static_cast<R>(7);
    // The first id equals the fixed second slot "x", which makes the template unusable wherever
    // repeated upgrades are not allowed.
    TemplateData repeats = Template("x");

    struct Case {
        const char* name;
        std::vector<TemplateData> epic;
        std::vector<std::string> errors;
    };
    // The errors are the complete result in order, so a case also fails on a surplus message. A
    // fault that holds over many stages and waves is expected once, at the first place it occurs:
    // with WaveMax 3 on both templates, waves 1 to 3 are covered and wave 4 is named. The same
    // goes for rerolls: without any Normal template both entries fail, yet only index 0 is named.
    const Case cases[] = {
        {"an empty list", {}, {"_epicCardsTemplateDatas: no card templates"}},
        {"two slots",
         {Template("a"), twoSlots},
         {"_epicCardsTemplateDatas[1].CardSlots: a template has exactly 3 card slots, this one has 2"}},
        {"a negative weight",
         {Template("a"), negative},
         {"_epicCardsTemplateDatas[1].weight: must be a number of 0 or more"}},
        {"an unknown rarity",
         {Template("a"), unknownRarity},
         {"_epicCardsTemplateDatas[1].CardSlots[1].CardRarity: unknown rarity 7"}},
        {"everything locked at the start",
         {With(Template("a"), 2, 0, 0), With(Template("b"), 2, 0, 0)},
         {"_epicCardsTemplateDatas: no template can be offered at stage 0, wave 1 (each is locked, outside its waves "
          "or repeats an upgrade)"}},
        {"a gap after the third wave",
         {With(Template("a"), 0, 0, 3), With(Template("b"), 0, 0, 3)},
         {"_epicCardsTemplateDatas: no template can be offered at stage 0, wave 4 (each is locked, outside its waves "
          "or repeats an upgrade)"}},
        {"only repeating templates",
         {repeats, repeats},
         {"_epicCardsTemplateDatas: no template can be offered at stage 0, wave 1 (each is locked, outside its waves "
          "or repeats an upgrade)"}},
        {"a single template",
         {Template("a")},
         {"_epicCardsTemplateDatas[0]: a reroll at stage 0, wave 1 finds no other template"}},
        // A twin with another weight is still the same offer.
        {"two copies of one offer",
         {Template("a", C::Normal), Template("a", C::Normal | C::Coins)},
         {"_epicCardsTemplateDatas[0]: a reroll at stage 0, wave 1 finds no other template"}},
        {"no Normal template",
         {Template("a", C::Heal), Template("b", C::Heal | C::Skill)},
         {"_epicCardsTemplateDatas: at stage 0, wave 1 no template of the offered tiers has the condition Normal",
          "_epicCardsTemplateDatas[0]: a reroll at stage 0, wave 1 reaches no template with the condition Normal"}},
        // A reroll from tier 1 looks above tier 1 first, where only a Heal template is.
        {"a reroll into a tier without Normal",
         {Template("a"), Template("b"), Template("c", C::Heal, 2)},
         {"_epicCardsTemplateDatas[0]: a reroll at stage 0, wave 1 reaches no template with the condition Normal"}},
        // The same only from stage 5 on, where that template unlocks.
        {"a later unlock breaking rerolls",
         {Template("a"), Template("b"), With(Template("c", C::Heal, 3), 5, 0, 0)},
         {"_epicCardsTemplateDatas[0]: a reroll at stage 5, wave 1 reaches no template with the condition Normal"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorsOfEpicSet(c.epic), c.errors) << c.name;
}

// The counterpart of ErrorsOfEpicSet, which never leaves the claim-all list empty. Here that list
// is the faulty one, and the message must carry its name.
TEST(UpgradeTemplateValidationTest, BothListsAreChecked) {
    UpgradeTemplateData data;
    data._epicCardsTemplateDatas = Sound;
    EXPECT_EQ(data.Validate(), (std::vector<std::string>{"_claimAllTemplateDatas: no card templates"}));
}

// Loads go through process-wide caches, so the fixture empties them before and after each test.
// Otherwise a test could get the asset an earlier one had loaded instead of the file it has just
// written.
class UpgradeTemplateLoadTest : public ::testing::Test {
protected:
    UpgradeTemplateLoadTest() {
        RegisterUpgradeAndParameterTypes();
        Forget();
    }
    ~UpgradeTemplateLoadTest() override { Forget(); }
    static void Forget() {
        ResourceHandler<UpgradeTemplateData>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }

    // Writes one template whose slots are "u0", "u1" and so on. The count is free so that a test
    // can ask for a wrong number of slots: TemplateJson(2) gives a template with only "u0" and
    // "u1".
    static std::string TemplateJson(int slots) {
        std::string json = R"({"weight":1.0,"TemplateTier":1,"TemplateConditions":1,"CardSlots":[)";
        // The comma goes before each slot but the first, which keeps the array valid JSON for any
        // count, 0 included.
        for (int i = 0; i < slots; ++i)
            json += std::string(i ? "," : "") + R"({"UpgradeId":"u)" + std::to_string(i) + R"(","CardRarity":0})";
        return json + R"(],"UnlockStage":0,"WaveMin":0,"WaveMax":0})";
    }

    // As a member it is built before the constructor body runs and destroyed after the destructor
    // body, so the files outlive the final Forget.
    testsupport::TempContent content;
};

TEST_F(UpgradeTemplateLoadTest, TheLoaderRejectsABrokenListNamingTheFileAndTheField) {
    const std::string good = TemplateJson(3);
    std::string other = good;
    // The search text includes the quotes, hence the length of 4. Changing one slot id is enough
    // to make a second offer, which keeps the epic list free of errors and leaves the claim-all
    // list as their one source.
    other.replace(other.find("\"u0\""), 4, "\"u9\"");
    content.WriteAsset("UpgradeTemplateData", "UpgradeTemplateData",
                       "{\"_claimAllTemplateDatas\":[" + TemplateJson(2) + "],\"_epicCardsTemplateDatas\":[" + good +
                           "," + other + "]}");
    try {
        engine::Assets::Load<UpgradeTemplateData>("UpgradeTemplateData");
        // FAIL returns from the test at once, so the lookup further down runs only after the load
        // has thrown.
        FAIL() << "loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(
            message.find("UpgradeTemplateData.json: member 'data._claimAllTemplateDatas[0].CardSlots': a template "
                         "has exactly 3 card slots, this one has 2"),
            std::string::npos)
            << message;
        // The single claim-all offer also cannot be rerolled: counted, not listed.
        EXPECT_NE(message.find("(and 1 more)"), std::string::npos) << message;
    }

    // Looked up by the game, the rejected asset is logged and counts as missing.
    testsupport::LogCapture log;
    // The same broken file seen through the other entry point: the direct load throws, whereas
    // GetFile must return null and leave the reason in the log.
    EXPECT_EQ(UpgradeTemplateData::GetFile(), nullptr);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "_claimAllTemplateDatas[0].CardSlots"));
}

TEST_F(UpgradeTemplateLoadTest, ASoundListLoads) {
    const std::string good = TemplateJson(3);
    std::string other = good;
    other.replace(other.find("\"u0\""), 4, "\"u9\"");
    // One list serves both sets, since each is checked on its own and each needs two different
    // offers.
    const std::string list = "[" + good + "," + other + "]";
    content.WriteAsset("UpgradeTemplateData", "UpgradeTemplateData",
                       "{\"_claimAllTemplateDatas\":" + list + ",\"_epicCardsTemplateDatas\":" + list + "}");
    auto file = UpgradeTemplateData::GetFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->_claimAllTemplateDatas.size(), 2u);
    // Index 1 holds the altered copy, so this also shows that the templates keep their order in
    // the file.
    EXPECT_EQ(file->_epicCardsTemplateDatas[1].CardSlots[0].UpgradeId, "u9");
}

}  // namespace
