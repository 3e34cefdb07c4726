// The difficulty brain: the per-wave power ranges, the health factor from the player's power,
// the sudden-death bonus, and the neutral values of a scene without a brain.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Brain/AutoBalanceManager.h"
#include "src/match/Brain/LevelBrain.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempStore.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

TEST(LevelBrainRules, WavesClimbFromTheBottomOfTheStageRangeToItsMiddle) {
    const auto [ranges, step] = LevelBrain::WaveRanges(100, 300, 10, false);
    ASSERT_EQ(ranges.size(), 10u);
    EXPECT_EQ(step, 10);
    EXPECT_EQ(ranges[0], std::make_pair(100, 110));
    EXPECT_EQ(ranges[1], std::make_pair(110, 120));
    EXPECT_EQ(ranges[9], std::make_pair(190, 200));
    // With overlap every range widens by five steps each way.
    const auto overlapping = LevelBrain::WaveRanges(100, 300, 10, true).first;
    EXPECT_EQ(overlapping[0], std::make_pair(50, 160));
    // The remainder of the integer step goes to the last wave: M = 202, step 10, remainder 2.
    const auto rest = LevelBrain::WaveRanges(100, 305, 10, false).first;
    EXPECT_EQ(rest[8], std::make_pair(180, 190));
    EXPECT_EQ(rest[9], std::make_pair(190, 202));
    // Fewer than two waves: the stage range itself, no step.
    EXPECT_EQ(LevelBrain::WaveRanges(100, 300, 1, true), std::make_pair(Ranges{{100, 300}}, 0));
    EXPECT_EQ(LevelBrain::WaveRanges(100, 300, 0, false), std::make_pair(Ranges{{100, 300}}, 0));
}

TEST(LevelBrainRules, APlayerBelowTheRangeMeetsTheHardFactorAboveItTheEasyOne) {
    struct Case {
        const char* name;
        std::pair<int, int> range;
        int power;
        float expected;
    };
    const Case cases[] = {
        {"below", {100, 110}, 90, 1.8f},      {"above", {100, 110}, 120, 0.8f},
        {"halfway", {100, 110}, 105, 1.3f},   {"at the low end", {100, 110}, 100, 1.8f},
        {"at the high end", {100, 110}, 110, 0.8f}, {"an empty range", {100, 100}, 100, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(LevelBrain::FactorInRange(c.range, c.power, 0.8f, 1.8f), c.expected, 1e-5f);
    }
}

TEST(LevelBrainRules, SuddenDeathAddsAPercentForEverySecondSpawn) {
    EXPECT_FLOAT_EQ(LevelBrain::SuddenDeathHealth(100.0f, 1, 1.0f), 100.0f);  // the first: no bonus
    EXPECT_FLOAT_EQ(LevelBrain::SuddenDeathHealth(100.0f, 2, 1.0f), 101.0f);
    EXPECT_FLOAT_EQ(LevelBrain::SuddenDeathHealth(100.0f, 3, 1.0f), 101.0f);
    EXPECT_FLOAT_EQ(LevelBrain::SuddenDeathHealth(100.0f, 10, 1.0f), 105.0f);  // the 10th: 5 %
    EXPECT_FLOAT_EQ(LevelBrain::SuddenDeathHealth(100.0f, 10, 2.0f), 110.0f);  // times the factor
}

class LevelBrainScene : public testsupport::HeadlessWorld {};

TEST_F(LevelBrainScene, WithoutABrainEveryReadingIsNeutral) {
    EXPECT_FALSE(LevelBrain::IsOn());
    EXPECT_FLOAT_EQ(LevelBrain::GetHealth(), 10.0f);
    EXPECT_FLOAT_EQ(LevelBrain::GetFactor(), 1.0f);
    EXPECT_EQ(LevelBrain::GetWavePower(), std::make_pair(0, 0));
    EXPECT_EQ(LevelBrain::GetPlayerRecordedPower(), 0);
    EXPECT_EQ(LevelBrain::GetPlayerRecordedDps(), 0);
    EXPECT_EQ(LevelBrain::GetPenaltyCounter(), 0);
    EXPECT_EQ(LevelBrain::GetAdsCount(), 0);
    EXPECT_FLOAT_EQ(AutoBalanceManager::GetDps(), 0.0f);
    LevelBrain::WatchedGameAd();  // nothing to count on
    EXPECT_EQ(LevelBrain::GetAdsCount(), 0);
}


// The brain of the real gameplay scene on a campaign stage: its wave ranges come from the
// stage's power range, its factor from the player's power in the current wave's range.
class LevelBrainMatch : public testsupport::HeadlessWorld {
protected:
    LevelBrainMatch() { testsupport::ResetMatchGlobals(); }
    ~LevelBrainMatch() override { testsupport::ResetMatchGlobals(); }
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

TEST_F(LevelBrainMatch, TheStagesPowerRangeAndThePlayersPowerSetTheHealthFactor) {
    GameData::SetStage_Selected(4);
    GameData::SetStage_Current(4);
    engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)->Clone();
    Step();
    ASSERT_TRUE(LevelBrain::IsOn());
    const auto level = LevelManager::GetLevelData();
    ASSERT_NE(level, nullptr);
    const auto [low, high] = StageDataManager::GetPowerRatingRange();
    const auto ranges = LevelBrain::WaveRanges(low, high, static_cast<int>(level->Waves.size()), false).first;
    EXPECT_EQ(LevelBrain::GetWavePower(), ranges[0]);
    EXPECT_EQ(LevelBrain::GetPlayerRecordedPower(), StageDataManager::GetPlayerPowerRating());
    EXPECT_NEAR(LevelBrain::GetFactor(),
                LevelBrain::FactorInRange(ranges[0], StageDataManager::GetPlayerPowerRating(), 0.8f, 1.8f), 1e-5f);
    EXPECT_EQ(LevelBrain::GetPlayerRecordedDps(), 5);  // no towers yet: the least recorded
    // Replaying an earlier stage meets the easy factor.
    GameData::SetStage_Current(6);
    EXPECT_FLOAT_EQ(LevelBrain::GetFactor(), 0.8f);
    // The wave flow asks the brain for the health of its spawns.
    ASSERT_NE(LevelManager::WaveCalls::BrainHealth, nullptr);
    EXPECT_GT(LevelBrain::GetHealth(), 0.0f);
}

}  // namespace
