// The enemy registry: the side lists, the range query (inclusive range, only living, active,
// targetable enemies of one side, optionally visible ones, most advanced share of their own
// path first), the unsorted path-distance query, the rearmost enemy, and the one shared result
// list every query refills.
#include <gtest/gtest.h>

#include <vector>

#include "tests/match/Enemies/EnemiesWorld.h"

namespace enemytests {
namespace {

using engine::Vector3;

class EnemiesManagerTest : public EnemiesWorld {};

std::vector<EnemyBase*> Copy(const std::vector<EnemyBase*>& list) { return list; }

TEST_F(EnemiesManagerTest, TheRangeQueryKeepsOnlyLivingActiveTargetableEnemiesOfTheSideWithinTheRange) {
    // Along the short path at z = 0, asked from x = 5 with range 3.
    TestEnemy* atRange = Spawn(shortPath, 8.0f);       // exactly at the range
    TestEnemy* inside = Spawn(shortPath, 4.0f);
    TestEnemy* beyond = Spawn(shortPath, 8.01f);
    TestEnemy* dead = Spawn(shortPath, 5.0f);
    TestEnemy* inactive = Spawn(shortPath, 5.5f);
    TestEnemy* untargetable = Spawn(shortPath, 6.0f);
    TestEnemy* rival = Spawn(shortPath, 6.5f, 1.0f, true);  // the rival's list, although on this path
    HealthOf(dead)->current = 0.0f;
    inactive->GetSceneObject()->SetActive(false);
    untargetable->SetIgnoreTarget(true);
    (void)beyond;

    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({5, 0, 0}, 3.0f, false, false)),
              (std::vector<EnemyBase*>{atRange, inside}));
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({5, 0, 0}, 3.0f, false, true)), (std::vector<EnemyBase*>{rival}));
    EXPECT_EQ(EnemiesManager::Count(), 6);
    EXPECT_EQ(EnemiesManager::AICount(), 1);
}

TEST_F(EnemiesManagerTest, TheOrderIsTheShareOfTheirOwnPathCoveredNotTheDistanceAndTiesKeepRegistrationOrder) {
    // 16 of 40 is 0.4 of the long path, 6 of 20 is 0.3 of the short one; two at 0.25.
    TestEnemy* farOnLong = Spawn(longPath, 16.0f);
    TestEnemy* tieFirst = Spawn(shortPath, 5.0f);
    TestEnemy* nearOnShort = Spawn(shortPath, 6.0f);
    TestEnemy* tieSecond = Spawn(longPath, 10.0f);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({8, 0, 5}, 100.0f, false, false)),
              (std::vector<EnemyBase*>{farOnLong, nearOnShort, tieFirst, tieSecond}));
}

// The neighbour query an enemy asks each step picks what the range query would list first among
// those ahead of (or behind) it: checked against the list for every enemy of a mixed field.
TEST_F(EnemiesManagerTest, TheNeighbourQueryPicksTheRangeQuerysFirstEnemyAheadOrBehind) {
    std::vector<TestEnemy*> field;
    for (int i = 0; i < 24; ++i) field.push_back(Spawn(i % 3 == 0 ? longPath : shortPath, 0.7f * static_cast<float>(i % 13)));
    field.push_back(Spawn(shortPath, 3.0f, 1.0f, true));  // the rival's
    HealthOf(field[4])->current = 0.0f;
    field[7]->GetSceneObject()->SetActive(false);
    field[9]->SetIgnoreTarget(true);
    for (float range : {0.5f, 1.5f, 4.0f}) {
        for (TestEnemy* self : field) {
            if (!self->GetSceneObject()->ActiveInHierarchy()) continue;
            const Vector3 from = self->GetTransform()->Position();
            const bool ai = self == field.back();
            for (bool ahead : {true, false}) {
                EnemyBase* expected = nullptr;
                for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(from, range, false, ai)) {
                    const bool side = ahead ? enemy->GetCoveredDistance() > self->GetCoveredDistance()
                                            : enemy->GetCoveredDistance() < self->GetCoveredDistance();
                    if (enemy != self && side) {
                        expected = enemy;
                        break;
                    }
                }
                EXPECT_EQ(EnemiesManager::GetFirstNeighbourInRange(from, range, ai, *self, ahead), expected)
                    << "range " << range << ", ahead " << ahead << ", at " << self->GetCoveredDistance();
            }
        }
    }
}

TEST_F(EnemiesManagerTest, TheVisibilityFilterTakesSeenEnemiesAndThoseWhoseOverrideTimeRanOut) {
    TestEnemy* seen = Spawn(shortPath, 2.0f);
    TestEnemy* unseen = Spawn(shortPath, 3.0f);
    TestEnemy* overridden = Spawn(shortPath, 4.0f);
    seen->OnVisible();
    // The override time is 2 s for these; the others start later.
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)), (std::vector<EnemyBase*>{seen}));
    unseen->Setup(0, 10.0f, {}, 3, false, 100.0f);
    seen->Setup(0, 10.0f, {}, 3, false, 100.0f);
    seen->OnVisible();
    // The override time runs on game time while the match plays only.
    LevelManager::Pause(true);
    Step(150, 1.0f / 50.0f);
    EXPECT_FALSE(overridden->IsVisible);
    LevelManager::Pause(false);
    Step(110, 1.0f / 50.0f);  // 2.2 s
    EXPECT_TRUE(overridden->IsVisible);
    EXPECT_FALSE(unseen->IsVisible);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)),
              (std::vector<EnemyBase*>{overridden, seen}));
    seen->OnInvisible();
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, true, false)),
              (std::vector<EnemyBase*>{overridden}));
    EXPECT_EQ(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 10.0f, false, false).size(), 3u);
}

TEST_F(EnemiesManagerTest, EveryQueryRefillsTheOneSharedResultListWithoutGrowingIt) {
    TestEnemy* a = Spawn(shortPath, 2.0f);
    TestEnemy* b = Spawn(shortPath, 12.0f);
    const std::vector<EnemyBase*>& first = EnemiesManager::GetEnemiesInRange({2, 0, 0}, 1.0f, false, false);
    ASSERT_EQ(Copy(first), (std::vector<EnemyBase*>{a}));
    const EnemyBase* const* storage = first.data();
    const auto capacity = first.capacity();
    EXPECT_GE(capacity, EnemiesManager::ResultCapacity);
    const std::vector<EnemyBase*>& second = EnemiesManager::GetEnemiesInDistance(12.0f, 0.5f, shortPath);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Copy(first), (std::vector<EnemyBase*>{b})) << "the earlier result was replaced";
    EnemiesManager::GetEnemiesInRange({0, 0, 0}, 50.0f, false, false);
    EXPECT_EQ(first.data(), storage);
    EXPECT_EQ(first.capacity(), capacity);
    EXPECT_TRUE(EnemiesManager::GetEnemiesInRange({0, 0, 0}, 50.0f, false, true).empty());
}

TEST_F(EnemiesManagerTest, ThePathDistanceQueryIsUnsortedUnfilteredAndOfThatPathOnly) {
    TestEnemy* ahead = Spawn(shortPath, 7.0f);
    TestEnemy* dying = Spawn(shortPath, 5.0f);
    TestEnemy* untargetable = Spawn(shortPath, 3.0f);
    Spawn(shortPath, 2.9f);  // just beyond
    Spawn(longPath, 5.0f);   // another path
    Spawn(rivalPath, 5.0f, 1.0f, true);
    HealthOf(dying)->current = 0.0f;
    untargetable->SetIgnoreTarget(true);
    EXPECT_EQ(Copy(EnemiesManager::GetEnemiesInDistance(5.0f, 2.0f, shortPath)),
              (std::vector<EnemyBase*>{ahead, dying, untargetable}));
    EXPECT_EQ(EnemiesManager::GetEnemiesInDistance(5.0f, 0.0f, rivalPath).size(), 1u) << "the rival's list for its path";
    EXPECT_TRUE(EnemiesManager::GetEnemiesInDistance(5.0f, 2.0f, nullptr).empty());
}

TEST_F(EnemiesManagerTest, TheRearmostEnemyIgnoresOtherPathsAndKeepsTheFirstRegisteredOnATie) {
    EXPECT_EQ(EnemiesManager::GetLastEnemy(shortPath), nullptr);
    Spawn(longPath, 0.5f);  // first in the list, on another path
    TestEnemy* first = Spawn(shortPath, 3.0f);
    Spawn(shortPath, 3.0f);
    Spawn(shortPath, 8.0f);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(shortPath), first);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(rivalPath), nullptr);
    EXPECT_EQ(EnemiesManager::GetLastEnemy(nullptr), nullptr);
}

TEST_F(EnemiesManagerTest, RegistrationFollowsTheSideAndUnregisteringAnAbsentEnemyChangesNothing) {
    TestEnemy* player = Spawn(shortPath, 1.0f);
    TestEnemy* rival = Spawn(rivalPath, 1.0f, 1.0f, true);
    TestEnemy* other = Spawn(shortPath, 2.0f);
    EnemiesManager::RegisterEnemy(player);  // twice is once
    EXPECT_EQ(EnemiesManager::GetAllEnemies(), (std::vector<EnemyBase*>{player, other, rival}));
    EXPECT_EQ(EnemiesManager::GetEnemyBySceneObject(rival->GetSceneObject(), true), rival);
    EXPECT_EQ(EnemiesManager::GetEnemyBySceneObject(rival->GetSceneObject(), false), nullptr);
    EXPECT_EQ(EnemiesManager::GetHealthBySceneObject(rival->GetSceneObject(), true), HealthOf(rival));
    EXPECT_EQ(EnemiesManager::GetHealthBySceneObject(nullptr, true), nullptr);
    EnemiesManager::UnregisterEnemy(player);
    EnemiesManager::UnregisterEnemy(player);
    EXPECT_EQ(EnemiesManager::GetAllEnemies(), (std::vector<EnemyBase*>{other, rival}));
    // A destroyed enemy leaves no dangling entry behind.
    engine::DestroyNow(other->GetSceneObject());
    EXPECT_EQ(EnemiesManager::GetPlayerEnemies().size(), 0u);
}

}  // namespace
}  // namespace enemytests
