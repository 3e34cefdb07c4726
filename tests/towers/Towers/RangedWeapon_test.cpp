// Ranged weapons: the natural target search, the focus rule, searching while the match is not
// playing, pausing and levels outside the stats.
#include "src/towers/Towers/RangedWeapon.h"

#include <gtest/gtest.h>

#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// StartMatch also leaves one enemy of each side at x = 39. Keep towers well away from it: a test
// that expects no target, or a certain one, relies on it being out of range.
class RangedWeaponTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
    }
};

TEST_F(RangedWeaponTest, ShootsTheMostAdvancedVisibleEnemyOfItsSideInRange) {
    // The tower stands 2 off the path at x = 10 with range 5: x from about 5.4 to 14.6 is in range.
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f}}), {10.0f, 0.0f, 2.0f});
    // Spawned before the more advanced enemy, so a search that simply took the first match would
    // pick the wrong one.
    const TestEnemy behind = Spawn(6.0f);
    const TestEnemy ahead = Spawn(13.0f);
    Spawn(14.0f, 1000.0f, false, false);  // further on, but not visible
    Spawn(16.0f);                         // further on, out of range
    const TestEnemy rivals = Spawn(12.5f, 1000.0f, true);  // the rival's enemy
    Steps(1);
    EXPECT_EQ(gun->CurrentTarget(), ahead.health);

    // With this enemy gone, the rival's enemy at 12.5 is further along than the one at 6.
    // Expecting the one at 6 shows that the search skips the other side.
    ahead.health->SetCurrentHealth(0.0f);  // dead: the search moves on
    Steps(1);
    EXPECT_EQ(gun->CurrentTarget(), behind.health);

    TestGun* rivalGun = Place<TestGun>(Design({Row{.range = 5.0f}}), {10.0f, 0.0f, 2.0f}, true);
    Steps(1);
    EXPECT_EQ(rivalGun->CurrentTarget(), rivals.health);
}

TEST_F(RangedWeaponTest, TheHeadTurnsItsUpAxisTowardTheTargetInTheHorizontalPlane) {
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f}}), {10.0f, 0.0f, 2.0f});
    auto* head = engine::SceneObject::Create("Head")->GetTransform();
    // The head sits 0.5 above the enemies' path, so aiming straight at the target would tilt the
    // up axis. The check that up.y is 0 shows the height is left out. For the enemy at 13 the flat
    // direction is (13 - 10, 0, 0 - 2), about (0.83, 0, -0.55) when normalized.
    head->SetPosition({10.0f, 0.5f, 2.0f});
    gun->GetGamePieceObject()->_rotationBase = head;
    struct Case {
        float distance;
        engine::Vector3 up;
    };
    // Straight ahead along the path (the forward fallback), and across it.
    const Case cases[] = {{13.0f, engine::Normalized(engine::Vector3(3.0f, 0.0f, -2.0f))},
                          {10.0f, engine::Vector3(0.0f, 0.0f, -1.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const TestEnemy enemy = Spawn(c.distance);
        Steps(1);
        const engine::Vector3 up = head->Up();
        EXPECT_NEAR(up.x, c.up.x, 1e-4f);
        EXPECT_NEAR(up.y, 0.0f, 1e-4f);
        EXPECT_NEAR(up.z, c.up.z, 1e-4f);
        // Otherwise the enemy at 13 would stay the most advanced one and the second case would
        // never aim at 10.
        enemy.enemy->GetSceneObject()->SetActive(false);
    }
}

TEST_F(RangedWeaponTest, ARangeOfZeroFindsNothing) {
    // Tower and enemy share one point, so a bare distance test of 0 <= 0 would find the enemy. A
    // range of 0 has to mean no target even then.
    TestGun* gun = Place<TestGun>(Design({Row{.range = 0.0f}}), {10.0f, 0.0f, 0.0f});
    Spawn(10.0f);
    Steps(1);
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
}

// The focus rule: the tower stands on the path's line at x = 0 with range 5; a natural target
// stands at x = 1 and the focus target at the given distance.
TEST_F(RangedWeaponTest, FocusTargetIsShotWhileAliveAndInRangeVisibleOrNot) {
    struct Case {
        const char* name;
        float focusAt;
        bool focusVisible;
        bool focusDead;
        bool rivalTower;
        bool focusShot;
    };
    // The natural search would also choose a visible focus at 4, as it is further along than the
    // enemy at 1; the hidden cases are the ones that prove the rule. The limit is inclusive at 5.0
    // and measured to the enemy's position: at 5.01 its collider of radius 0.35 still reaches into
    // the range, but it is not shot.
    const Case cases[] = {
        {"in range, visible", 4.0f, true, false, false, true},
        {"in range, hidden", 4.0f, false, false, false, true},
        {"just covered by the range", 5.0f, false, false, false, true},
        {"0.01 beyond the range", 5.01f, true, false, false, false},
        {"dead", 4.0f, true, true, false, false},
        {"a rival tower ignores it", 4.0f, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The natural target is on the tower's own side, so a search always has something to fall
        // back on. The focus target stays on the player's side even for the rival tower.
        const TestEnemy natural = Spawn(1.0f, 1000.0f, c.rivalTower);
        const TestEnemy focus = Spawn(c.focusAt, 1000.0f, false, c.focusVisible);
        if (c.focusDead) focus.health->SetCurrentHealth(0.0f);
        TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f}}), {0.0f, 0.0f, 0.0f}, c.rivalTower);
        WeaponBase::SetOverrideTarget(focus.health);
        Steps(1);
        EXPECT_EQ(gun->CurrentTarget(), c.focusShot ? focus.health : natural.health);
        // The focus target is static and shared by all weapons, so it is cleared before the next
        // case. The enemies and the gun are switched off for the same reason: a leftover enemy
        // could win the next search.
        WeaponBase::SetOverrideTarget(nullptr);
        for (auto* object : {natural.enemy->GetSceneObject(), focus.enemy->GetSceneObject(), gun->GetSceneObject()}) {
            object->SetActive(false);
        }
    }
}

TEST_F(RangedWeaponTest, ASearchThatReturnsTheFocusTargetOutOfRangeLeavesNoTarget) {
    const TestEnemy focus = Spawn(8.0f);
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f}}), {0.0f, 0.0f, 0.0f});
    // The gun's own search now returns the focus target at 8, beyond the range of 5. The weapon
    // must drop it and not accept it as a natural target.
    gun->searchOverride = true;
    gun->forcedTarget = focus.health;
    WeaponBase::SetOverrideTarget(focus.health);
    Steps(1);
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
    EXPECT_FALSE(gun->HasTarget());
}

TEST_F(RangedWeaponTest, SearchesWhileTheMatchIsNotPlayingButDoesNotFire) {
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 0.1f}}), {0.0f, 0.0f, 0.0f});
    LevelManager::Pause(true);
    // Spawned during the pause, so the target can only have been found while the match was not
    // playing.
    const TestEnemy enemy = Spawn(2.0f);
    // 30 steps are 0.6 s, six times the 0.1 s cooldown, so a gun that still fired would have done
    // so.
    Steps(30);
    EXPECT_EQ(gun->CurrentTarget(), enemy.health);
    EXPECT_TRUE(gun->shots.empty());
    LevelManager::Pause(false);
    Steps(30);
    EXPECT_FALSE(gun->shots.empty());
}

TEST_F(RangedWeaponTest, APausedTowerKeepsSearchingButNeitherFiresNorCountsDown) {
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 0.1f}}), {0.0f, 0.0f, 0.0f});
    const TestEnemy enemy = Spawn(2.0f);
    // This pauses the tower alone while the match plays on. No step has run yet, so the shot timer
    // is still at 0 and must stay there.
    gun->SetPause(true);
    gun->SetPause(true);
    gun->SetPause(false);
    gun->SetPause(true);
    EXPECT_EQ(gun->pauses, 3) << "one call per SetPause(true), none for SetPause(false)";
    Steps(30);
    EXPECT_EQ(gun->CurrentTarget(), enemy.health);
    EXPECT_TRUE(gun->shots.empty());
    EXPECT_FLOAT_EQ(gun->GetShotTimer(), 0.0f);
}

TEST_F(RangedWeaponTest, ALevelOutsideTheStatsIsStoredWithoutChangingTheValues) {
    TestGun* gun = Place<TestGun>(Design({Row{.range = 3.0f}, Row{.range = 4.0f}}), {0.0f, 0.0f, 0.0f});
    // Two rows make 0 and 1 the valid levels; -1 and 2 lie just outside. Level takes the bad
    // number, but the range stays at the first row's 3.
    for (int level : {-1, 2}) {
        gun->SetLevel(level);
        EXPECT_EQ(gun->Level, level);
        EXPECT_FLOAT_EQ(gun->Range(), 3.0f);
    }
    // A valid level still applies after the bad ones.
    gun->SetLevel(1);
    EXPECT_FLOAT_EQ(gun->Range(), 4.0f);
}

using MatchSetUpTest = TowerWorld;

TEST_F(MatchSetUpTest, TheMatchSetUpClearsTheFocusTargetOfTheWeapons) {
    // Stands for a target left from an earlier match. This test uses the plain TowerWorld because
    // RangedWeaponTest starts the match in SetUp, before a leftover could be set.
    auto* object = engine::SceneObject::Create("Leftover");
    Health* leftover = object->AddComponent<Health>();
    WeaponBase::SetOverrideTarget(leftover);
    // Confirms the target was really set, so the null below is the work of StartMatch.
    ASSERT_EQ(WeaponBase::OverrideTarget(), leftover);
    StartMatch();
    EXPECT_EQ(WeaponBase::OverrideTarget(), nullptr);
}

}  // namespace
