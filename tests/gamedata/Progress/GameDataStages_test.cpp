// Tests of the end of a campaign match: stage records per stage number with looped design
// indices, attempts, first clears, analytics reasons, the pending result and its absence in
// Preview, the cases that record nothing, and the way back to the menu.
#include "src/gamedata/Progress/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Setup/RegisterLevelAndMetaTypes.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/FadeUI.h"
#include "src/services/LevelLoader.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/FakeAnalyticsProvider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

using engine::ProfileStore;

// Object values are stored under the key text followed by a separator and the type's name, while
// plain integers such as "Game::Stage::Current" use the text alone. The type name is thus part of
// the key, and a changed spelling of it would make the saved value unreachable.
constexpr const char* PendingKey = "Game::Stage::Pending|~*~|S<PendingStageCompletedData>";
constexpr const char* StagesKey = "Game::Stage::Data|~*~|S<DictionaryWrapper<string,StageProgressionData>>";
constexpr const char* DailyValuesKey = "Game::Quests::Values::Daily|~*~|S<DictionaryWrapper<string,int>>";
constexpr const char* WeeklyValuesKey = "Game::Quests::Values::Weekly|~*~|S<DictionaryWrapper<string,int>>";
constexpr const char* LifetimeValuesKey = "Game::Quests::Values::Achievements|~*~|S<DictionaryWrapper<string,int>>";

// A stage list whose stage i has milestoneCounts[i] milestones, so that a record's Claimed
// length tells which design stage a stage number played.
std::string StagesJson(const std::vector<int>& milestoneCounts, int skipInLoop, float loopRewardFactor) {
    // For {1, 2} the list holds one stage with one milestone and one with two. Rewards and level
    // data stay empty because the tests look only at the number of milestones.
    std::string stages;
    for (int count : milestoneCounts) {
        std::string milestones;
        for (int m = 0; m < count; ++m) milestones += std::string(m ? "," : "") + R"({"Rewards":[]})";
        stages += std::string(stages.empty() ? "" : ",") + R"({"LevelData":"","Milestones":[)" + milestones + "]}";
    }
    // std::to_string writes a float with six decimals, so 1.5 appears as 1.500000, which JSON
    // reads as the same number.
    return R"({"SkipInLoop":)" + std::to_string(skipInLoop) + R"(,"LoopRewardFactor":)" +
           std::to_string(loopRewardFactor) + R"(,"StagesInformation":[)" + stages + "]}";
}

// Returns a copy, looked up by the stage number actually played and not by its design index, so
// stage 4 is read from "stages.4" even when it plays the design of stage 1.
StageProgressionData Record(int stageNumber) {
    return GameData::GetStagesData()[Stages::GetStageId(stageNumber)];
}

// Each test writes its own stage list, plays matches through ReportSessionEnd, and compares the
// saved records and the events that reached the fake provider.
class StageEndTest : public testsupport::GameDataTest {
protected:
    // Both the resource handler and the asset registry are reset, so that a list written later in
    // the same test is loaded instead of the one already found.
    static void Forget() {
        ResourceHandler<Stages>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }
    void SetUp() override {
        RegisterLevelRewardAndRivalTypes();
        Forget();
        AnalyticsManager::ResetForTests();
        // The provider is registered after the reset and before Init, so it belongs to the set
        // that Init starts.
        AnalyticsManager::RegisterProvider(analytics);
        AnalyticsManager::Init();
    }
    void TearDown() override {
        AnalyticsManager::ResetForTests();
        Forget();
    }

    // The default factor of 7 differs from the neutral 1, so a loop that is wrongly applied or
    // left out shows in the record.
    void WriteStages(const std::vector<int>& milestoneCounts, int skipInLoop = 0, float loopRewardFactor = 7.0f) {
        content.WriteAsset("Stages", "Stages", StagesJson(milestoneCounts, skipInLoop, loopRewardFactor));
        Forget();
    }
    static void Play(int stage, int wave, int totalWaves, int loops = 0, bool isGiveUp = false,
                     StageMode mode = StageMode::Normal) {
        // ReportSessionEnd takes no stage number and reads the selected one, so this has to come
        // first. It is set for every match because a win on the furthest stage moves the selection
        // on.
        GameData::SetStage_Selected(stage);
        GameData::ReportSessionEnd(wave, totalWaves, false, loops, isGiveUp, mode);
    }

    testsupport::TempContent content;
    std::shared_ptr<testsupport::FakeAnalyticsProvider> analytics =
        std::make_shared<testsupport::FakeAnalyticsProvider>("fake");
};

// A win on the furthest stage, a loss and a Preview, each checked against every key of the
// store: the result touches these keys and no others.
TEST_F(StageEndTest, AWinALossAndAPreviewWriteExactlyTheirKeys) {
    WriteStages({3, 3, 3, 3}, 1, 1.5f);  // stage 4 loops once, onto design stage 1
    // Current equals selected, which makes stage 4 the furthest one and its win a first clear.
    GameData::SetStage_Current(4);
    GameData::SetStage_Selected(4);
    // Integers appear by plain key and objects by key with suffix. The list is in reading order,
    // so it is sorted below to match the order in which the store returns its keys.
    const std::vector<std::string> touched = {
        "Game::Stage::Current", "Game::Stage::NoUpgradeSessions", "Game::Stage::Selected", DailyValuesKey,
        StagesKey,              PendingKey,                      WeeklyValuesKey,         LifetimeValuesKey};

    // Win on the furthest stage: it opens the next one.
    GameData::ReportSessionEnd(20, 20, false, 1, false, StageMode::Normal);
    std::vector<std::string> expectedKeys = touched;
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(ProfileStore::Store().Keys(), expectedKeys);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::Current"), 5);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::Selected"), 5);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::NoUpgradeSessions"), 1);
    // Claimed has one false per milestone of the design stage, and the factor is 1.5 times one
    // loop.
    EXPECT_EQ(ProfileStore::GetString(StagesKey),
              R"({"data":[{"Key":"stages.4","Value":{"Wave":20,"Claimed":[false,false,false],"RewardFactor":1.5,)"
              R"("Attempts":1}}]})");
    // The pending result names stage 4, the one played, although current and selected have already
    // moved to 5.
    EXPECT_EQ(ProfileStore::GetString(PendingKey),
              R"({"IsWaiting":true,"FirstClear":true,"Stage":4,"Wave":20,"RewardFactor":1.5,"StageMode":0})");
    for (const char* key : {DailyValuesKey, WeeklyValuesKey, LifetimeValuesKey})
        EXPECT_EQ(ProfileStore::GetString(key), R"({"data":[{"Key":"ClearedStage","Value":1}]})") << key;
    EXPECT_TRUE(GameData::WasFirstClear);
    ASSERT_EQ(analytics->Lines(), (std::vector<std::string>{"LevelCompleted(4|win)"}));
    EXPECT_EQ(std::get<std::string>(analytics->Events()[0].parameters.at("Falkrim_Reason")), "Win");

    // A loss on stage 4, replayed: the best wave stays, the stage numbers stay.
    GameData::WasFirstClear = false;
    GameData::SetStage_Selected(4);
    analytics->Clear();
    GameData::ReportSessionEnd(12, 20, false, 1, false, StageMode::Normal);
    EXPECT_EQ(ProfileStore::Store().Keys(), expectedKeys);
    EXPECT_EQ(ProfileStore::GetString(PendingKey),
              R"({"IsWaiting":true,"FirstClear":false,"Stage":4,"Wave":12,"RewardFactor":1.5,"StageMode":0})");
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::Current"), 5);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::Selected"), 4);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::NoUpgradeSessions"), 2);
    // Wave 12 is below the best of 20 and the factor is still 1.5, so nothing in the record
    // improves and the attempts stay at 1. The pending result above does carry wave 12, because it
    // describes this match.
    EXPECT_EQ(Record(4), (StageProgressionData{20, {false, false, false}, 1.5f, 1}));
    EXPECT_EQ(ProfileStore::GetString(LifetimeValuesKey), R"({"data":[{"Key":"ClearedStage","Value":1}]})");
    EXPECT_FALSE(GameData::WasFirstClear);
    ASSERT_EQ(analytics->Lines(), (std::vector<std::string>{"LevelFailed(4|fail)"}));
    EXPECT_EQ(std::get<std::string>(analytics->Events()[0].parameters.at("Falkrim_Reason")), "Fail");

    // A Preview lost on stage 5: its record and the report, but no pending result and no session.
    GameData::SetStage_Selected(5);
    analytics->Clear();
    // Taken as text before the Preview, so that any change to the pending result, even in one
    // field, is noticed.
    const std::string pendingBefore = ProfileStore::GetString(PendingKey);
    GameData::ReportSessionEnd(3, 20, false, 1, false, StageMode::Preview);
    EXPECT_EQ(ProfileStore::GetString(PendingKey), pendingBefore);
    EXPECT_EQ(ProfileStore::GetInt("Game::Stage::NoUpgradeSessions"), 2);
    // Stage 5 loops onto design stage 2: 1 + (5 - 1) % 3. Its record goes into the same dictionary
    // entry of the store, so the list of keys does not grow.
    EXPECT_EQ(Record(5), (StageProgressionData{3, {false, false, false}, 1.5f, 1}));
    EXPECT_EQ(analytics->Lines(), (std::vector<std::string>{"LevelFailed(5|fail)"}));
    EXPECT_EQ(ProfileStore::Store().Keys(), expectedKeys);

    // The result waits across a restart for the menu's stage summary.
    Restart();
    const GameData::PendingStageCompletedData pending = GameData::Stage_Pending();
    EXPECT_TRUE(pending.IsWaiting);
    EXPECT_EQ(pending.Stage, 4);
    EXPECT_EQ(pending.Wave, 12);
    EXPECT_EQ(Record(4).Wave, 20);
}

// The win is reported and waits for the menu, but stage 1 is not the furthest (3), so no stage
// opens, the selection stays and no "ClearedStage" is counted.
TEST_F(StageEndTest, AWinOnAnEarlierStageOpensNothing) {
    WriteStages({3, 3, 3, 3, 3});
    GameData::SetStage_Current(3);
    Play(1, 10, 10);
    EXPECT_EQ(GameData::Stage_Current(), 3);
    EXPECT_EQ(GameData::Stage_Selected(), 1);
    EXPECT_FALSE(GameData::Stage_Pending().FirstClear);
    EXPECT_TRUE(GameData::Stage_Pending().IsWaiting);
    EXPECT_FALSE(GameData::WasFirstClear);
    EXPECT_FALSE(GameData::GetAchievementsQuestValues().ContainsKey("ClearedStage"));
    EXPECT_EQ(analytics->Lines(), (std::vector<std::string>{"LevelCompleted(1|win)"}));
}

TEST_F(StageEndTest, TheReportNamesTheReasonOfTheResult) {
    struct Case {
        int wave;
        bool isGiveUp;
        const char* line;
        const char* reason;
    };
    // Win or not is decided by the wave against the total alone; giving up matters only below the
    // total, as in 5 of 10.
    const Case cases[] = {
        {5, true, "LevelFailed(2|giveup)", "GiveUp"},
        {5, false, "LevelFailed(2|fail)", "Fail"},
        {10, false, "LevelCompleted(2|win)", "Win"},
        {11, true, "LevelCompleted(2|win)", "Win"},  // all waves reached: a win, whatever the flag
    };
    WriteStages({3, 3, 3, 3});
    // Kept far above stage 2 so that the wins in the table open nothing and the rows stay
    // independent of each other.
    GameData::SetStage_Current(9);
    for (const Case& c : cases) {
        analytics->Clear();
        Play(2, c.wave, 10, 0, c.isGiveUp);
        ASSERT_EQ(analytics->Lines(), (std::vector<std::string>{c.line})) << c.line;
        EXPECT_EQ(std::get<std::string>(analytics->Events()[0].parameters.at("Falkrim_Reason")), c.reason) << c.line;
    }
}

TEST_F(StageEndTest, TheMatchSnapshotFillsTheReportWithoutReplacingTheReason) {
    WriteStages({3});
    // The source receives the parameters already filled by the report and returns them extended.
    // try_emplace leaves an existing key alone, so the "Snapshot" reason is dropped while the wave
    // is added; an assignment with [] would overwrite the reason.
    GameData::SetMatchSnapshotSource([](AnalyticsParameters extra) {
        extra.try_emplace("Falkrim_Reason", std::string("Snapshot"));
        extra.try_emplace("Falkrim_CurrentWave", 4);
        return extra;
    });
    Play(0, 4, 10);
    // at(0) throws if no event was sent, where [0] on an empty list would be undefined.
    const AnalyticsParameters sent = analytics->Events().at(0).parameters;
    EXPECT_EQ(std::get<std::string>(sent.at("Falkrim_Reason")), "Fail");
    EXPECT_EQ(std::get<std::int32_t>(sent.at("Falkrim_CurrentWave")), 4);
}

// Two kinds of reason lead to the same outcome: no stage to play, or a match that ended before
// wave 1.
TEST_F(StageEndTest, NothingIsRecordedWithoutStagesOrBeforeTheFirstWave) {
    struct Case {
        const char* name;
        const char* stages;  // nullptr: no asset at all
        int wave;
    };
    const Case cases[] = {
        {"no stages asset", nullptr, 5},
        {"empty stage list", R"({"StagesInformation":[]})", 5},
        {"wave 0", R"({"StagesInformation":[{"Milestones":[]}]})", 0},
        {"negative wave", R"({"StagesInformation":[{"Milestones":[]}]})", -1},
    };
    for (const Case& c : cases) {
        if (c.stages) {
            content.WriteAsset("Stages", "Stages", c.stages);
        } else {
            content.Remove("Stages");
        }
        // Cached stages, the store and the state in memory are all cleared for each row. A session
        // count left by the row before would otherwise make the 1 below a 2.
        Forget();
        ProfileStore::DeleteAll();
        GameData::ResetForTests();
        analytics->Clear();

        GameData::ReportSessionEnd(c.wave, 10, false, 0, false, StageMode::Normal);
        EXPECT_TRUE(ProfileStore::Store().Keys().empty()) << c.name;
        EXPECT_TRUE(analytics->Lines().empty()) << c.name;

        // Going back still counts the session, and only that.
        GameData::ReportSessionEnd(c.wave, 10, true, 0, false, StageMode::Normal);
        EXPECT_EQ(ProfileStore::Store().Keys(), (std::vector<std::string>{"Game::Stage::NoUpgradeSessions"})) << c.name;
        EXPECT_EQ(GameData::NoUpgradeSessions(), 1) << c.name;
        EXPECT_TRUE(analytics->Lines().empty()) << c.name;
    }
}

// An attempt is counted once per match if the best wave rises or the factor changes, not once per
// change and not for a match that improves neither.
TEST_F(StageEndTest, AttemptsRiseWhenTheBestWaveOrTheRewardFactorChanges) {
    struct Step {
        int wave;
        int loops;
        StageProgressionData after;
    };
    // Loop factor 7: one loop gives 7, two give 14.
    const Step steps[] = {
        {4, 0, {4, {false, false, false}, 1.0f, 1}},    // a first match creates the record, best wave up
        {4, 0, {4, {false, false, false}, 1.0f, 1}},    // the same again changes nothing
        {2, 0, {4, {false, false, false}, 1.0f, 1}},    // a lower wave neither
        {4, 1, {4, {false, false, false}, 7.0f, 2}},    // only the factor changed
        {6, 1, {6, {false, false, false}, 7.0f, 3}},    // only the wave rose
        {9, 2, {9, {false, false, false}, 14.0f, 4}},   // both: still one attempt
    };
    WriteStages({3, 3}, 0, 7.0f);
    GameData::SetStage_Current(5);
    for (const Step& step : steps) {
        Play(1, step.wave, 10, step.loops);
        EXPECT_EQ(Record(1), step.after) << "wave " << step.wave << " loops " << step.loops;
        // The record and the pending result must agree on the factor, since both describe the
        // loops just played.
        EXPECT_FLOAT_EQ(GameData::Stage_Pending().RewardFactor, step.after.RewardFactor);
    }
}

TEST_F(StageEndTest, TheLoopFactorIsTheRewardFactorTimesTheLoops) {
    struct Case {
        int loops;
        float factor;
    };
    // Zero and negative loops fall back to 1, so a factor of 0 or below cannot arise from them;
    // from one loop on it is 7 times the loops.
    const Case cases[] = {{0, 1.0f}, {-3, 1.0f}, {1, 7.0f}, {2, 14.0f}};
    WriteStages({3});
    for (const Case& c : cases) {
        GameData::SetStage_Current(0);
        Play(0, 1, 10, c.loops);
        EXPECT_FLOAT_EQ(GameData::Stage_Pending().RewardFactor, c.factor) << c.loops;
        EXPECT_FLOAT_EQ(Record(0).RewardFactor, c.factor) << c.loops;
    }
}

// Inside the list a number is its own index. Past it the index is skip + (stage - skip) % (count -
// skip), here 3 + (stage - 3) % 7: stage 16 gives 3 + 6 = 9 and stage 17 gives 3 + 0 = 3.
TEST_F(StageEndTest, StageNumbersPastTheListLoopFromSkipInLoopButKeepTheirOwnRecords) {
    // Stage i has i + 1 milestones: the Claimed length names the design stage.
    WriteStages({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3);
    struct Case {
        int stage;
        int designIndex;
    };
    const Case cases[] = {{9, 9}, {10, 3}, {11, 4}, {16, 9}, {17, 3}, {24, 3}};
    GameData::SetStage_Current(100);
    for (const Case& c : cases) {
        EXPECT_EQ(GameData::GetStageDesignIndex(c.stage, 10, 3), c.designIndex) << c.stage;
        Play(c.stage, 2, 10, 1);
        EXPECT_EQ(Record(c.stage).Claimed.size(), static_cast<std::size_t>(c.designIndex + 1)) << c.stage;
    }
    // Stages 10, 17 and 24 all play design stage 3 and still have a record each. The keys come
    // back in the order of play, which is the order of the rows above.
    EXPECT_EQ(GameData::GetStagesData().GetKeys(),
              (std::vector<std::string>{"stages.9", "stages.10", "stages.11", "stages.16", "stages.17", "stages.24"}));
}

// -1 means there is no design stage, and a caller has to test for it before indexing the list.
TEST_F(StageEndTest, StageDataThatBreakTheLoopRuleGiveNoDesignIndex) {
    struct Case {
        int stage;
        int count;
        int skip;
        int index;
    };
    // A skip equal to the count would divide by zero in the remainder, and a skip of -1 would give
    // -1 + 11 % 11 = -1. INT_MAX shows that the subtraction does not overflow: (INT_MAX - 3) % 7
    // is 5, so the index is 8.
    const Case cases[] = {
        {3, 10, 10, 3},     // inside the list the number is its own index, whatever the rule
        {10, 10, 10, -1},   // nothing left to loop over
        {12, 10, 11, -1},
        {10, 10, -1, -1},   // would lower the number below the start of the list
        {0, 0, 0, -1},      // no stages
        {-1, 10, 3, -1},
        {INT_MAX, 10, 3, 3 + (INT_MAX - 3) % 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameData::GetStageDesignIndex(c.stage, c.count, c.skip), c.index)
            << c.stage << " of " << c.count << " skipping " << c.skip;
}

// A stage without a design index is not dropped: the match gets its record and waits for the menu,
// with an empty Claimed list because no milestones are known.
TEST_F(StageEndTest, ALoopedStageWithABrokenLoopRuleIsStillRecordedAndLogged) {
    testsupport::LogCapture log;
    // Two stages with a skip of 2 leave nothing to loop over, so stage 5 has no index.
    WriteStages({3, 3}, 2);
    GameData::SetStage_Current(10);
    Play(5, 4, 10, 1);
    EXPECT_EQ(Record(5), (StageProgressionData{4, {}, 7.0f, 1}));
    EXPECT_TRUE(GameData::Stage_Pending().IsWaiting);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "SkipInLoop"));
}

// A record may exist before the first match. Its factor of 0 becomes 1 and the attempt is counted,
// but its four claimed flags stay although the stage has only three milestones; cutting or
// rebuilding the list could lose a claimed reward.
TEST_F(StageEndTest, RecordsMadeByTheMenuAreCompletedNotShortened) {
    WriteStages({3});
    // The menu's milestone view made this record: factor 0, and a milestone claimed.
    GameData::GetStagesData()[Stages::GetStageId(0)] = StageProgressionData{0, {true, false, false, false}, 0.0f, 0};
    Play(0, 3, 10);
    EXPECT_EQ(Record(0), (StageProgressionData{3, {true, false, false, false}, 1.0f, 1}));
}

// ---- The way back to the menu ----

class StageEndMenuTest : public testsupport::HeadlessWorld {
protected:
    // Stages and scenes are set up before the base class builds the world, and the runtime starts
    // only after that, since starting runs the boot scene registered here.
    void SetUp() override {
        RegisterLevelRewardAndRivalTypes();
        ResourceHandler<Stages>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
        GameData::ResetForTests();
        content.WriteAsset("Stages", "Stages", StagesJson({3}, 0, 7.0f));
        // The boot scene supplies the loader and the fade cover that the way back needs. The
        // loader's first argument, 1, is the scene the tests expect as the menu.
        engine::Scenes::Register(0, "Boot", [](engine::Scene&) {
            auto* boot = engine::SceneObject::Create("boot");
            boot->AddComponent<LevelLoader>(1, 0.0f, "", "");
            boot->AddComponent<FadeUI>(FadeUI::FadeType::Alpha, 0.25f)
                ->SetImage(engine::SceneObject::CreateWithTransform<engine::RectNode>("cover image")
                               ->AddComponent<engine::Image>());
        });
        for (int scene : {1, 2}) engine::Scenes::Register(scene, "Level " + std::to_string(scene), [](engine::Scene&) {});
        HeadlessWorld::SetUp();
        engine::Runtime::Start();
        // Moves on to scene 2, which plays the part of the match. A fatal failure in SetUp keeps
        // the test body from running, so no test starts from the wrong scene.
        auto load = engine::Scenes::LoadAsync(2);
        ASSERT_TRUE(runner->RunUntil([&] { return load->IsDone(); }, 20));
    }
    void TearDown() override {
        // The world goes first, so that its objects are gone before the state and the cached
        // stages they may use are reset.
        HeadlessWorld::TearDown();
        GameData::ResetForTests();
        ResourceHandler<Stages>::ResetForTests();
        DesignAssetRegistry::ResetForTests();
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
    testsupport::FakeClock clock{engine::DateTime(2024, 3, 15, 14, 30, 45, 0, engine::DateTimeKind::Local)};
};

// The third argument asks for the menu. Loading has begun by the time the call returns, but the
// scene change needs further frames, so the test steps until the loader is done and only then
// looks at the scenes.
TEST_F(StageEndMenuTest, GoingBackLoadsTheMenuAndLeavesTheCoverOn) {
    GameData::SetStage_Selected(0);
    GameData::ReportSessionEnd(4, 10, true, 0, false, StageMode::Normal);
    EXPECT_TRUE(LevelLoader::IsLoading());
    ASSERT_TRUE(runner->RunUntil([] { return !LevelLoader::IsLoading(); }, 400));
    EXPECT_TRUE(engine::Scenes::IsLoaded(1));
    EXPECT_FALSE(engine::Scenes::IsLoaded(2));
    EXPECT_TRUE(FadeUI::IsOn()) << "the menu lifts the cover itself";
    EXPECT_TRUE(GameData::Stage_Pending().IsWaiting);
}

TEST_F(StageEndMenuTest, TheResultScreensOwnCallStaysInTheMatch) {
    GameData::SetStage_Selected(0);
    GameData::ReportSessionEnd(4, 10, false, 0, false, StageMode::Normal);
    EXPECT_FALSE(LevelLoader::IsLoading());
    // Ten more steps give a load that was started late the chance to show itself; the match scene
    // must still be there afterwards.
    Step(10);
    EXPECT_TRUE(engine::Scenes::IsLoaded(2));
}

}  // namespace
