// Per-match quest counters: summed per key, committed once to the saved quests, then empty.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

class GameplayQuestsUpdaterTest : public testsupport::HeadlessWorld {
protected:
    GameplayQuestsUpdaterTest() { GameData::ResetForTests(); }
    ~GameplayQuestsUpdaterTest() override { GameData::ResetForTests(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        updater = engine::SceneObject::Create("LevelManager")->AddComponent<GameplayQuestsUpdater>();
        updater->PrepareValues();
    }

    testsupport::TempStore store;
    GameplayQuestsUpdater* updater = nullptr;
};

TEST_F(GameplayQuestsUpdaterTest, AKeyRaisedTwiceInOneWaveIsCommittedOnceWithTheSum) {
    updater->AddQuestValue(GameplayQuestsUpdater::EnemyEliminated, 3);
    updater->AddQuestValue(GameplayQuestsUpdater::EnemyEliminated, 4);
    updater->AddQuestValue(GameplayQuestsUpdater::CompleteWave, 1);
    updater->UpdateQuests();
    EXPECT_TRUE(updater->Values().empty());

    store.Reopen();
    GameData::ResetForTests();
    for (auto* saved : {&GameData::GetDailyQuestValues(), &GameData::GetWeeklyQuestValues(),
                        &GameData::GetAchievementsQuestValues()}) {
        EXPECT_EQ(saved->Get("EnemyEliminated"), 7);
        EXPECT_EQ(saved->Get("CompleteWave"), 1);
    }

    // A second wave adds to what was saved, and an empty commit stores nothing new.
    updater->AddQuestValue(GameplayQuestsUpdater::EnemyEliminated, 1);
    updater->UpdateQuests();
    updater->UpdateQuests();
    EXPECT_EQ(GameData::GetDailyQuestValues().Get("EnemyEliminated"), 8);
    EXPECT_EQ(GameData::GetDailyQuestValues().Count(), 2);
}

TEST_F(GameplayQuestsUpdaterTest, CommittingWithNoCountersStoresNothing) {
    updater->UpdateQuests();
    EXPECT_EQ(GameData::GetDailyQuestValues().Count(), 0);
}

// Totals of damage grow without end in long play: the match's counter and the saved ones stop at
// the top of the range instead of overflowing into negatives.
TEST_F(GameplayQuestsUpdaterTest, CountersStopAtTheTopOfTheRangeInsteadOfOverflowing) {
    constexpr int Top = std::numeric_limits<int>::max();
    updater->AddQuestValue("DamageBy-test", Top - 10);
    updater->AddQuestValue("DamageBy-test", 2'000'000'000);
    ASSERT_EQ(updater->Values().size(), 1u);
    EXPECT_EQ(updater->Values()[0].second, Top);
    updater->UpdateQuests();
    updater->AddQuestValue("DamageBy-test", 110'000'000);
    updater->UpdateQuests();
    EXPECT_EQ(GameData::GetDailyQuestValues().Get("DamageBy-test"), Top);
    EXPECT_EQ(GameData::GetAchievementsQuestValues().Get("DamageBy-test"), Top);
}

}  // namespace
