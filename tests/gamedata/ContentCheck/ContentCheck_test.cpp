// Tests of the content check: its table of checks, the loader's rejection of malformed files,
// and the checks of the level, reward, meta settings and rival data, each fault named by file
// and field on an otherwise sound pack.
#include "src/gamedata/ContentCheck/ContentCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/AssetError.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"
#include "src/gamedata/Setup/RegisterUpgradeTypes.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Setup/RegisterPieceTypes.h"
#include "engine/templates/SceneTemplate.h"
#include "tests/support/TempContent.h"

namespace {

using testsupport::TempContent;

// Writes small content packs into a temporary folder, runs the checks on them and compares the
// reported problems with the expected file and field. A case starts from a pack that passes,
// overwrites or adds a file, and loads the result afresh, so the problem found can be traced to
// that change. The blessings have a smaller pack and a runner of their own. The types must be
// registered before a pack is loaded, and the TempContent must live until the checks are done. The
// last test needs no files and exercises the table of named checks itself.
std::string Levels(int counted) {
    std::string waves;
    for (int i = 0; i < counted; ++i) {
        // The comma goes before every wave but the first, so Levels(3) gives three waves of two
        // Basic enemies each and Levels(0) a valid empty list.
        waves += std::string(i ? "," : "") + R"({"Enemies":[{"Type":{"Type":"Basic"},"Amount":2,"Coins":1}]})";
    }
    return R"({"Waves":[)" + waves + "]}";
}

// A bare member without braces, to be spliced into a stage entry after its LevelData. It holds
// three milestones, which a level from Levels(3) can carry and one from Levels(2) cannot.
constexpr const char* Milestones =
    R"("Milestones":[{"Rewards":[{"Type":1,"Id":"currency.coins","Amount":20}]},{"Rewards":[{"Type":1,"Id":"currency.coins","Amount":30}]},{"Rewards":[{"Type":1,"Id":"currency.hero","Amount":5}]}])";

// The extra text goes inside the loadout entry just before its closing brace, so it must be empty
// or begin with a comma. Leaving out the shop gives a list that lacks a required feature, or one
// to which a different shop entry can be added.
std::string Features(const std::string& extraForLoadout = "", bool withShop = true) {
    // The order matters to the cases: loadout comes first and is therefore Settings[0] in the
    // expected field.
    const char* names[] = {"loadout", "characters", "pass", "quests", "roulette", "skilltree", "timevault",
                           "blessings", "rewards", "pvp", "leaderboard", "stages", "shop"};
    std::string entries;
    for (const char* name : names) {
        if (!withShop && std::string(name) == "shop") continue;
        if (!entries.empty()) entries += ",";
        entries += R"({"Id":"feature.)" + std::string(name) + R"(","BlockType":2,"GateType":1,"Value":1)" +
                   (std::string(name) == "loadout" ? extraForLoadout : "") + "}";
    }
    // The text ends in exactly "]}". The case of the blocking cycle counts on these two characters
    // when it inserts another entry.
    return R"({"Settings":[)" + entries + "]}";
}

std::string Leagues(int tiers) {
    std::string entries;
    // Tiers run from 0 without a gap and need 5 more wins each: Leagues(7) ends at tier 6 with 30
    // wins. Leagues(6) lacks that last tier, which the check reports.
    for (int t = 0; t < tiers; ++t) entries += std::string(t ? "," : "") + R"({"Tier":)" + std::to_string(t) + R"(,"WinsRequired":)" + std::to_string(5 * t) + "}";
    return R"({"Leagues":[)" + entries + "]}";
}

// A small pack that every check passes; each case below spoils one file.
void WriteSoundPack(TempContent& content) {
    content.WriteAsset("CurrenciesData", "CurrenciesData",
                       R"({"Currencies":[{"Id":"currency.coins"},{"Id":"currency.gems"},{"Id":"currency.hero"}]})", {"AutoLoad"});
    // The two towers, the hero and the skill are what the rewards and rival data further down
    // refer to. An id changed here has to be changed there too.
    content.WriteAsset("GamePieces/weapons.ball", "GamePieceData", R"({"Id":"weapons.ball","GamePieceObject":"Pieces/ball"})", {"AutoLoad"});
    content.WriteAsset("GamePieces/weapons.arrow", "GamePieceData", R"({"Id":"weapons.arrow","GamePieceObject":"Pieces/arrow"})", {"AutoLoad"});
    content.WriteAsset("Characters/hero.a", "CharacterData", R"({"Id":"hero.a","GamePieceObject":"Pieces/hero"})", {"AutoLoad"});
    content.WriteAsset("Skills/items.mine", "SkillData", R"({"Id":"items.mine"})", {"AutoLoad"});
    // All the stages below share this one level, so a case that replaces it changes the campaign,
    // PvP and demo stages together.
    content.WriteAsset("Levels/a", "LevelData", Levels(3), {"AutoLoad"});
    // SkipInLoop is 1 with two campaign stages, the highest value that passes: the cases show 2
    // and -1 being reported. Only the first stage has milestones, which is why a level that is too
    // short is reported at StagesInformation[0].
    content.WriteAsset("Stages", "Stages",
                       std::string(R"({"SkipInLoop":1,"StagesInformation":[{"LevelData":"Levels/a",)") + Milestones +
                           R"(},{"LevelData":"Levels/a"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}],"DemoStageInformation":"Levels/a"})",
                       {"AutoLoad"});
    content.WriteAsset("LevelsData", "LevelsData",
                       R"({"LevelBaseExp":10,"ExpGrowthFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.1}}})", {"AutoLoad"});
    // The lists run in step: one pass level, one free reward and one gold reward.
    content.WriteAsset("PassSettings", "PassSettings",
                       R"({"PointsPerLevel":[10],"FreeRewards":[{"Type":1,"Id":"currency.coins","Amount":5}],"GoldRewards":[{"Type":3,"Id":"weapons.ball","Amount":1}]})",
                       {"AutoLoad"});
    // The numbers in DailySelectionInfo are indices into Daily. With a single daily quest, 0 is
    // the only valid one.
    content.WriteAsset("Quests", "Quests",
                       R"({"DailySelectionInfo":[{"Quests":[0]}],"Daily":[{"Id":"q.d","QuestKey":"Battle","TargetAmount":1}],)"
                       R"("Weekly":[{"Id":"q.w","QuestKey":"Battle","TargetAmount":5,"Reward":{"Type":2,"Id":"exp","Amount":5}}]})",
                       {"AutoLoad"});
    content.WriteAsset("RouletteSettings", "RouletteSettings", R"({"Price":5,"Rewards":[{"Type":1,"Id":"currency.gems","Amount":1}]})", {"AutoLoad"});
    content.WriteAsset("SkillTreeSettings", "SkillTreeSettings",
                       R"({"DefaultLevel":{"LevelSkill":{"CurrencyId":"currency.coins"}},"Levels":[{"LevelSkill":{"CurrencyId":"currency.coins","Price":10}}]})",
                       {"AutoLoad"});
    content.WriteAsset("TimeVaultSettings", "TimeVaultSettings", R"({"MinMinutes":10,"MaxMinutes":60})", {"AutoLoad"});
    content.WriteAsset("RedeemRewardData", "RedeemRewardData",
                       R"({"Rewards":[{"Code":"HELLO","Rewards":[{"Type":3,"Id":"weapons.ball","Amount":1}]}]})", {"AutoLoad"});
    content.WriteAsset("FeaturesSettings", "FeaturesSettings", Features(), {"AutoLoad"});
    // Every id here is defined elsewhere in this pack. The order of the first loadout matters as
    // well: the cases expect weapons.ball at Loadout[0] and weapons.arrow at Loadout[1].
    content.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData",
                       R"({"AIPlayers":[{"Loadout":["weapons.ball","weapons.arrow"],"Hero":"hero.a","Skill":"items.mine"}],)"
                       R"("Sessions":[{"Personality":"ai.a","Player":{"Loadout":["weapons.arrow"]}}],"AILayouts":["Boards/a"],)"
                       R"("DefaultHero":"hero.a","DefaultSkill":"items.mine","DefaultFillWeapon":"weapons.ball"})",
                       {"AutoLoad"});
    content.WriteAsset("AIPersonality/ai.a", "AIPersonality", R"({"Id":"ai.a"})", {"AutoLoad"});
    // The rival data names this board by its path in AILayouts. It is a SceneTemplate, so that
    // type has to be registered too.
    content.WriteAsset("Boards/a", "SceneTemplate", R"({"Name":"a"})");
    content.WriteAsset("LeaderboardLeaguesData", "LeaderboardLeaguesData", Leagues(7), {"AutoLoad"});
}

// Runs the three groups of checks directly instead of through ContentCheck::Run, so checks that
// others have put in the table cannot add problems. LoadAll takes no path: it reads the pack that
// the caller's TempContent has put in place.
std::vector<ContentProblem> CheckOwnTypes() {
    const ContentPack pack = ContentPack::LoadAll();
    // The ids are gathered once from the loaded pack and shared by the three checks, which add to
    // one report.
    const ContentIds ids = ContentIds::From(pack);
    ContentReport report;
    CheckLevelContent(pack, ids, report);
    CheckMetaContent(pack, ids, report);
    CheckRivalContent(pack, ids, report);
    return report.Problems();
}

class ContentChecks : public ::testing::Test {
protected:
    // Registration has to come before any LoadAll, since the files name their types as text. Doing
    // it in the constructor covers each test of the fixture.
    ContentChecks() {
        RegisterLevelRewardAndRivalTypes();
        RegisterPieceSkillAndHeroTypes();
        engine::SceneTemplate::RegisterType();
    }
};

// The other cases rest on this one: a problem already present in the unspoiled pack could match an
// expected file and field and let a case pass for the wrong reason.
TEST_F(ContentChecks, SoundPackHasNoProblems) {
    TempContent content;
    WriteSoundPack(content);
    const auto problems = CheckOwnTypes();
    EXPECT_TRUE(problems.empty()) << ContentCheck::Describe(problems);
}

TEST_F(ContentChecks, EachFaultNamesItsFileAndField) {
    // The file is given relative to the content folder, with its extension. The field is the path
    // of the member inside the file, with list positions counted from zero, and is empty when the
    // problem is the file as a whole.
    struct Case {
        const char* name;
        // Runs after the sound pack is written. Writing to a path already in use replaces that
        // file; writing to a new one, such as StagesCopy, leaves the first file in place and gives
        // the pack a second asset of the type.
        std::function<void(TempContent&)> spoil;
        const char* file;
        const char* field;
    } cases[] = {
        {"SkipInLoop at the stage count",
         [](TempContent& c) { c.WriteAsset("Stages", "Stages", R"({"SkipInLoop":2,"StagesInformation":[{"LevelData":"Levels/a"},{"LevelData":"Levels/a"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "Stages.json", "SkipInLoop"},
        {"negative SkipInLoop",
         [](TempContent& c) { c.WriteAsset("Stages", "Stages", R"({"SkipInLoop":-1,"StagesInformation":[{"LevelData":"Levels/a"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "Stages.json", "SkipInLoop"},
        {"no campaign stages",
         [](TempContent& c) { c.WriteAsset("Stages", "Stages", R"({"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "Stages.json", "StagesInformation"},
        {"a stage's level is missing",
         [](TempContent& c) { c.WriteAsset("Stages", "Stages", R"({"StagesInformation":[{"LevelData":"Levels/a"},{"LevelData":"Levels/zz"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "Stages.json", "StagesInformation[1].LevelData"},
        {"no PvP stages",
         [](TempContent& c) { c.WriteAsset("Stages", "Stages", R"({"StagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "Stages.json", "MultiplayerStagesInformation"},
        {"milestones on a level of two counted waves",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", Levels(2), {"AutoLoad"}); },
         "Stages.json", "StagesInformation[0].LevelData"},
        {"a wave without enemy groups",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", R"({"Waves":[{"Enemies":[{"Type":{"Type":"Basic"},"Amount":2}]},{"Enemies":[]}]})", {"AutoLoad"}); },
         "Levels/a.json", "Waves[1].Enemies"},
        {"enemies that do not move",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", R"({"MovementSpeed":0,"Waves":[{"Enemies":[{"Type":{"Type":"Basic"},"Amount":2}]}]})", {"AutoLoad"}); },
         "Levels/a.json", "MovementSpeed"},
        {"a group of no enemies",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", R"({"Waves":[{"Enemies":[{"Type":{"Type":"Basic"},"Amount":0}]}]})", {"AutoLoad"}); },
         "Levels/a.json", "Waves[0].Enemies[0].Amount"},
        {"a difficulty class outside the classes",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", R"({"Waves":[{"Enemies":[{"Type":{"Type":"Basic"},"Amount":1,"Difficulty":7}]}]})", {"AutoLoad"}); },
         "Levels/a.json", "Waves[0].Enemies[0].Difficulty"},
        {"a wave line naming an enemy variation the template map lacks",
         [](TempContent& c) {
             // The sound pack has no template map, so this case brings one. It knows only the
             // plain Basic enemy.
             c.WriteAsset("EnemiesTemplateMap", "EnemiesTemplateMap", R"({"Data":[{"Type":{"Type":"Basic"},"Template":"Templates/Enemies/Basic"}]})", {"AutoLoad"});
             // The first group is plain Basic and is found in the map; the second asks for the
             // variation Blue and is not. The problem is therefore expected at Enemies[1].
             c.WriteAsset("Levels/a", "LevelData", R"({"Waves":[{"Enemies":[{"Type":{"Type":"Basic"},"Amount":1},{"Type":{"Type":"Basic","Variation":"Blue"},"Amount":1}]}]})", {"AutoLoad"});
         },
         "Levels/a.json", "Waves[0].Enemies[1].Type"},
        {"a group without an enemy kind",
         [](TempContent& c) { c.WriteAsset("Levels/a", "LevelData", R"({"Waves":[{"Enemies":[{"Amount":1}]}]})", {"AutoLoad"}); },
         "Levels/a.json", "Waves[0].Enemies[0].Type.Type"},
        {"a pass level of no points",
         [](TempContent& c) { c.WriteAsset("PassSettings", "PassSettings", R"({"PointsPerLevel":[0],"FreeRewards":[{"Type":2,"Id":"exp","Amount":1}],"GoldRewards":[{"Type":2,"Id":"exp","Amount":1}]})", {"AutoLoad"}); },
         "PassSettings.json", "PointsPerLevel[0]"},
        {"a pass without levels",
         [](TempContent& c) { c.WriteAsset("PassSettings", "PassSettings", "{}", {"AutoLoad"}); },
         "PassSettings.json", "PointsPerLevel"},
        {"an unknown currency",
         [](TempContent& c) { c.WriteAsset("PassSettings", "PassSettings", R"({"PointsPerLevel":[5],"FreeRewards":[{"Type":1,"Id":"currency.stars","Amount":1}],"GoldRewards":[{"Type":2,"Id":"exp","Amount":1}]})", {"AutoLoad"}); },
         "PassSettings.json", "FreeRewards[0].Id"},
        {"levels that come to need no experience",
         [](TempContent& c) { c.WriteAsset("LevelsData", "LevelsData", R"({"LevelBaseExp":10,"ExpGrowthFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":0.5}}})", {"AutoLoad"}); },
         "LevelsData.json", "ExpGrowthFormula"},
        {"a card of an unknown tower",
         [](TempContent& c) { c.WriteAsset("RedeemRewardData", "RedeemRewardData", R"({"Rewards":[{"Code":"X","Rewards":[{"Type":3,"Id":"weapons.none","Amount":1}]}]})", {"AutoLoad"}); },
         "RedeemRewardData.json", "Rewards[0].Rewards[0].Id"},
        {"gift codes that differ only in case",
         [](TempContent& c) { c.WriteAsset("RedeemRewardData", "RedeemRewardData", R"({"Rewards":[{"Code":"Gift","Rewards":[{"Type":2,"Amount":1}]},{"Code":"GIFT","Rewards":[{"Type":2,"Amount":1}]}]})", {"AutoLoad"}); },
         "RedeemRewardData.json", "Rewards[1].Code"},
        {"a cycle of blocking features",
         [](TempContent& c) {
             // The usual shop entry is left out, because a second one with the same id is about to
             // be added, and loadout is made to wait for the shop.
             std::string features = Features(R"(,"BlockingFeatureId":"feature.shop")", false);
             // Inserts before the final "]}", hence size() - 2, and brings its own leading comma.
             // The new shop entry waits for loadout, which closes the circle; it is reported at
             // loadout, the first entry.
             features.insert(features.size() - 2, R"(,{"Id":"feature.shop","BlockType":2,"BlockingFeatureId":"feature.loadout"})");
             c.WriteAsset("FeaturesSettings", "FeaturesSettings", features, {"AutoLoad"});
         },
         "FeaturesSettings.json", "Settings[0].BlockingFeatureId"},
        {"a feature the program asks for is missing",
         [](TempContent& c) { c.WriteAsset("FeaturesSettings", "FeaturesSettings", Features("", false), {"AutoLoad"}); },
         "FeaturesSettings.json", "Settings"},
        {"two quests share an id",
         [](TempContent& c) { c.WriteAsset("Quests", "Quests", R"({"Daily":[{"Id":"q","QuestKey":"Battle","TargetAmount":1}],"Weekly":[{"Id":"q","QuestKey":"Battle","TargetAmount":1}]})", {"AutoLoad"}); },
         "Quests.json", "Weekly[0].Id"},
        {"a daily selection outside the daily quests",
         [](TempContent& c) { c.WriteAsset("Quests", "Quests", R"({"DailySelectionInfo":[{"Quests":[0,3]}],"Daily":[{"Id":"q","QuestKey":"Battle","TargetAmount":1}]})", {"AutoLoad"}); },
         "Quests.json", "DailySelectionInfo[0].Quests[1]"},
        {"a wheel without sectors",
         [](TempContent& c) { c.WriteAsset("RouletteSettings", "RouletteSettings", "{}", {"AutoLoad"}); },
         "RouletteSettings.json", "Rewards"},
        {"a skill bought with an unknown currency",
         [](TempContent& c) { c.WriteAsset("SkillTreeSettings", "SkillTreeSettings", R"({"DefaultLevel":{"LevelSkill":{"CurrencyId":"currency.coins"}},"Levels":[{"LevelSkill":{"CurrencyId":"currency.stars"}}]})", {"AutoLoad"}); },
         "SkillTreeSettings.json", "Levels[0].LevelSkill.CurrencyId"},
        {"an empty pool of rival loadouts",
         [](TempContent& c) { c.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData", R"({"AIPlayers":[],"AILayouts":["Boards/a"]})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "AIPlayers"},
        {"a rival tower whose steps cost nothing",
         [](TempContent& c) { c.WriteAsset("GamePieces/weapons.arrow", "GamePieceData", R"({"Id":"weapons.arrow","GamePieceObject":"Pieces/arrow","BaseUpgradeCost":0})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "AIPlayers[0].Loadout[1]"},
        {"a rival tower without a template object",
         [](TempContent& c) { c.WriteAsset("GamePieces/weapons.ball", "GamePieceData", R"({"Id":"weapons.ball"})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "AIPlayers[0].Loadout[0]"},
        {"a rival loadout naming a tower twice",
         [](TempContent& c) { c.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData", R"({"AIPlayers":[{"Loadout":["weapons.ball","weapons.ball"]}],"AILayouts":["Boards/a"]})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "AIPlayers[0].Loadout[1]"},
        {"a scripted rival with an unknown personality",
         [](TempContent& c) { c.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData", R"({"AIPlayers":[{"Loadout":["weapons.ball"]}],"Sessions":[{"Personality":"ai.zz","Player":{"Loadout":["weapons.ball"]}}],"AILayouts":["Boards/a"]})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "Sessions[0].Personality"},
        {"random rivals without any layout",
         [](TempContent& c) { c.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData", R"({"AIPlayers":[{"Loadout":["weapons.ball"]}]})", {"AutoLoad"}); },
         "MultiplayerPlayersData/PVPData.json", "AILayouts"},
        {"a personality id without its prefix",
         [](TempContent& c) { c.WriteAsset("AIPersonality/ai.a", "AIPersonality", R"({"Id":"steady"})", {"AutoLoad"}); },
         "AIPersonality/ai.a.json", "Id"},
        {"a league tier missing",
         [](TempContent& c) { c.WriteAsset("LeaderboardLeaguesData", "LeaderboardLeaguesData", Leagues(6), {"AutoLoad"}); },
         "LeaderboardLeaguesData.json", "Leagues"},
        {"a second stage list the game would never read",
         [](TempContent& c) { c.WriteAsset("StagesCopy", "Stages", R"({"StagesInformation":[{"LevelData":"Levels/a"}],"MultiplayerStagesInformation":[{"LevelData":"Levels/a"}]})", {"AutoLoad"}); },
         "StagesCopy.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pack for each case keeps the change of one case out of the next.
        TempContent content;
        WriteSoundPack(content);
        c.spoil(content);
        const auto problems = CheckOwnTypes();
        // One matching problem is enough. A spoiled file may lead to further problems elsewhere,
        // and these do not fail the case; a match with an empty message does not count.
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.File == c.file && p.Field == c.field && !p.Message.empty();
        });
        // On failure the full list of problems is printed, so a field path that has merely changed
        // its spelling is easy to tell from a check that found nothing.
        EXPECT_TRUE(named) << "expected a problem at " << c.file << ": " << c.field << "; found:\n"
                           << ContentCheck::Describe(problems);
    }
}

TEST_F(ContentChecks, LoaderRejectsAMalformedFileNamingFileAndField) {
    TempContent content;
    WriteSoundPack(content);
    // Coins is a number, so the text "plenty" cannot be read. The file has no AutoLoad label, yet
    // the load must still fail: LoadAll reads unlabelled files as well.
    content.WriteAsset("Levels/broken", "LevelData", R"({"Waves":[{"Enemies":[{"Coins":"plenty"}]}]})");
    try {
        ContentPack::LoadAll();
        // Reached only if LoadAll returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "a malformed file must stop the load";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        // Only the file and the field path are looked for, so the rest of the message can be
        // reworded freely.
        EXPECT_NE(message.find("Levels/broken"), std::string::npos) << message;
        EXPECT_NE(message.find("Waves[0].Enemies[0].Coins"), std::string::npos) << message;
    }
}

// The blessings on their own: the player parameters they map to, the list and its solver.
void WriteBlessingPack(TempContent& content) {
    // blessing.self is listed as a modifier on purpose: it has no solver entry and is accepted
    // through its own id. modifier.a is there for the cases to map to.
    content.WriteAsset("PlayerParametersData", "PlayerParametersData",
                       R"({"Modifiers":[{"Id":"modifier.a"},{"Id":"modifier.b"},{"Id":"blessing.self"}]})", {"AutoLoad"});
    content.WriteAsset("BlessingsSettings", "BlessingsSettings",
                       R"({"RunsPerLevel":5,"Blessings":[{"Id":"blessing.a","MaxLevel":2},{"Id":"blessing.self"}]})", {"AutoLoad"});
    // Only blessing.a has a solver entry. The cases that replace the settings keep blessing.a in
    // their list, so this entry still refers to a listed blessing.
    content.WriteAsset("BlessingsSolverData", "BlessingsSolverData",
                       R"({"Solvers":[{"BlessingId":"blessing.a","ModifierId":"modifier.b"}]})", {"AutoLoad"});
}

// Runs the blessing check alone, because the pack from WriteBlessingPack has no stages, rewards or
// rival data for the other checks to look at.
std::vector<ContentProblem> CheckBlessings() {
    const ContentPack pack = ContentPack::LoadAll();
    ContentReport report;
    CheckBlessingContent(pack, ContentIds::From(pack), report);
    return report.Problems();
}

TEST_F(ContentChecks, BlessingFaultsNameTheirFileAndField) {
    // Adds the types that the fixture's constructor does not register by name; it has to run
    // before the first LoadAll below.
    RegisterUpgradeAndParameterTypes();
    {
        TempContent content;
        WriteBlessingPack(content);
        const auto problems = CheckBlessings();
        // A blessing without a solver entry whose own id is a modifier is sound.
        EXPECT_TRUE(problems.empty()) << ContentCheck::Describe(problems);
    }
    // Makes a spoiling step out of a blessing list. RunsPerLevel stays at a valid 5, so that only
    // the list can be at fault. The step keeps just the pointer to the text, which works because
    // the cases pass string literals.
    const auto settings = [](const char* blessings) {
        return [blessings](TempContent& c) {
            c.WriteAsset("BlessingsSettings", "BlessingsSettings", std::string(R"({"RunsPerLevel":5,"Blessings":)") + blessings + "}",
                         {"AutoLoad"});
        };
    };
    // The same for the solver entries; the settings file keeps the list from the sound pack.
    const auto solver = [](const char* solvers) {
        return [solvers](TempContent& c) {
            c.WriteAsset("BlessingsSolverData", "BlessingsSolverData", std::string(R"({"Solvers":)") + solvers + "}", {"AutoLoad"});
        };
    };
    // For ids given twice, the later entry is the one reported: blessing.a at positions 0 and 2 is
    // expected at Blessings[2].Id, and a repeated solver entry at Solvers[1].BlessingId.
    struct Case {
        const char* name;
        std::function<void(TempContent&)> spoil;
        const char* file;
        const char* field;
    } cases[] = {
        {"a solver entry naming an unknown modifier",
         solver(R"([{"BlessingId":"blessing.a","ModifierId":"modifier.zz"}])"), "BlessingsSolverData.json", "Solvers[0].ModifierId"},
        {"a solver entry naming no modifier",
         solver(R"([{"BlessingId":"blessing.a","ModifierId":""}])"), "BlessingsSolverData.json", "Solvers[0].ModifierId"},
        {"a solver entry for no blessing",
         solver(R"([{"BlessingId":"blessing.a","ModifierId":"modifier.a"},{"BlessingId":"blessing.zz","ModifierId":"modifier.a"}])"),
         "BlessingsSolverData.json", "Solvers[1].BlessingId"},
        {"a second entry for one blessing",
         solver(R"([{"BlessingId":"blessing.a","ModifierId":"modifier.a"},{"BlessingId":"blessing.a","ModifierId":"modifier.b"}])"),
         "BlessingsSolverData.json", "Solvers[1].BlessingId"},
        {"a blessing id given twice", settings(R"([{"Id":"blessing.a"},{"Id":"blessing.self"},{"Id":"blessing.a"}])"),
         "BlessingsSettings.json", "Blessings[2].Id"},
        {"an empty blessing id", settings(R"([{"Id":"blessing.a"},{"Id":""}])"), "BlessingsSettings.json", "Blessings[1].Id"},
        {"a blessing that maps to no modifier", settings(R"([{"Id":"blessing.a"},{"Id":"blessing.lost"}])"),
         "BlessingsSettings.json", "Blessings[1].Id"},
        {"no progress target",
         [](TempContent& c) { c.WriteAsset("BlessingsSettings", "BlessingsSettings", R"({"Blessings":[{"Id":"blessing.a"}]})", {"AutoLoad"}); },
         "BlessingsSettings.json", "RunsPerLevel"},
        {"a second blessing list the game would never read",
         [](TempContent& c) { c.WriteAsset("Spare/Blessings", "BlessingsSettings", R"({"RunsPerLevel":1})", {"AutoLoad"}); },
         "Spare/Blessings.json", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempContent content;
        WriteBlessingPack(content);
        // Has to follow WriteBlessingPack, which would otherwise write the sound files over the
        // spoiled ones.
        c.spoil(content);
        const auto problems = CheckBlessings();
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.File == c.file && p.Field == c.field && !p.Message.empty();
        });
        EXPECT_TRUE(named) << "expected a problem at " << c.file << ": " << c.field << "; found:\n"
                           << ContentCheck::Describe(problems);
    }
}

// Uses no fixture and no files: the pack is empty, and the checks added here report fixed problems
// whatever they are given.
TEST(ContentCheck, ChecksRunInOrderAndANameIsAddedOnce) {
    std::vector<std::string> ran;
    ContentCheck::AddCheck("test: first", [&](const ContentPack&, ContentReport& report) {
        // Must never be recorded, since this function is replaced under its name before Run is
        // called.
        ran.push_back("first, old");
        report.Add("a.json", "X", "old");
    });
    ContentCheck::AddCheck("test: second", [&](const ContentPack&, ContentReport& report) {
        ran.push_back("second");
        report.Add("b.json", "", "no field");
    });
    // The same name again replaces the function but keeps its place in the table. That is why
    // "first" is expected to run before "second" although it was added after it.
    ContentCheck::AddCheck("test: first", [&](const ContentPack&, ContentReport& report) {
        ran.push_back("first");
        // Index and Member put the field path together from the inside out: "Waves" and 2 give
        // "Waves[2]", and "Enemies" makes it "Waves[2].Enemies".
        report.Add("a.json", ContentReport::Member(ContentReport::Index("Waves", 2), "Enemies"), "must hold a group");
    });
    // Runs the whole table, including any checks that other groups have added, so the result has
    // to be filtered by file name before it is counted.
    const auto problems = ContentCheck::Run(ContentPack{});
    // The other groups' checks find nothing in an empty pack worth these names.
    std::vector<ContentProblem> ours;
    for (const auto& p : problems) {
        if (p.File == "a.json" || p.File == "b.json") ours.push_back(p);
    }
    // An assertion that stops the test, since the next lines index both entries. A count of 2 also
    // shows that the replaced check did not report a third problem.
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].ToString(), "a.json: Waves[2].Enemies: must hold a group");
    // With an empty field, the field and its separator are left out of the text.
    EXPECT_EQ(ours[1].ToString(), "b.json: no field");
    const auto first = std::find(ran.begin(), ran.end(), "first");
    const auto second = std::find(ran.begin(), ran.end(), "second");
    // If "first" had never run, its position would be the end and the comparison would fail. That
    // "second" ran is already known from its problem in ours.
    EXPECT_LT(first, second);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "first, old"), 0);
    // Leave the table as the game's groups filled it.
    ContentCheck::AddCheck("test: first", [](const ContentPack&, ContentReport&) {});
    // The table outlives this test, while the functions added above hold a reference to the local
    // list ran. Replacing them under their names drops that reference; the two names stay in the
    // table with checks that do nothing.
    ContentCheck::AddCheck("test: second", [](const ContentPack&, ContentReport&) {});
}

}  // namespace
