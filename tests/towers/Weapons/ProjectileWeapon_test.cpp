// Projectile weapons: burst cadence with its carried overshoot, cut-short bursts, the cooldown's
// multipliers, the sideways fans, the damage chain and a merge during a cooldown.
#include "src/towers/Weapons/ProjectileWeapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// The tests place a TestGun, which records its shots and finished bursts, and either step the
// match until it has fired or call it directly. Timing is compared in whole frames, the other
// values against numbers worked out from the design row. The fan tests build on this fixture and
// add a barrel and a ball pool; the damage chain has a fixture of its own because its match must
// start with a rival.
class ProjectileWeaponTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
    }

    // Takes indexes into the recorded shots, the earlier one first. Both shots must exist, so
    // callers check the number of shots before using it.
    static int FramesBetween(const TestGun& gun, std::size_t a, std::size_t b) {
        return static_cast<int>(gun.shots[b].frame - gun.shots[a].frame);
    }
};

TEST_F(ProjectileWeaponTest, ABurstOfThreeShotsThenTheCooldownCountsFromTheLastShot) {
    // Frames of 0.02 s: 0.1 s is 5 frames, 1 s is 50.
    TestGun* gun =
        Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 1.0f, .shotsAmount = 3, .shotsRate = 0.1f}}), {});
    Spawn(2.0f);
    // Six shots take about 71 frames after the first: 10 for each burst and up to 51 between them.
    // The limit of 300 ends the loop if the gun stops firing.
    for (int frame = 0; frame < 300 && gun->shots.size() < 6; ++frame) Steps(1);
    ASSERT_EQ(gun->shots.size(), 6u);
    EXPECT_EQ(FramesBetween(*gun, 0, 1), 5);
    EXPECT_EQ(FramesBetween(*gun, 1, 2), 5);
    // The next burst about 1 s plus one frame after the third shot, not 1 s after the first.
    const int cooldown = FramesBetween(*gun, 2, 3);
    // Counted from the first shot of the burst, the gap would be only about 40 frames, because the
    // burst itself takes 10 of the 50.
    EXPECT_GE(cooldown, 50);
    EXPECT_LE(cooldown, 51);
    EXPECT_EQ(FramesBetween(*gun, 3, 4), 5);
    // The sixth shot completes the second burst at once, so it is counted although the cooldown
    // has just begun.
    EXPECT_EQ(gun->finishedBursts, 2);
}

TEST_F(ProjectileWeaponTest, LosingTheTargetMidBurstEndsItWithAThirdOfTheCooldown) {
    TestGun* gun =
        Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 1.5f, .shotsAmount = 3, .shotsRate = 0.1f}}), {});
    const TestEnemy enemy = Spawn(2.0f);
    while (gun->shots.empty()) Steps(1);
    enemy.health->SetCurrentHealth(0.0f);
    // The second shot is due 5 frames after the first. The shortened cooldown of 0.5 s lasts 25
    // frames, so after 10 it is still running and its length can be read.
    Steps(10);  // the second shot falls due with no target
    EXPECT_EQ(gun->shots.size(), 1u);
    EXPECT_EQ(gun->finishedBursts, 1);
    // The counter starts over, so the next target meets a full burst and not the two shots left
    // from this one.
    EXPECT_EQ(gun->GetCurrentShotCounter(), 0);
    EXPECT_FLOAT_EQ(gun->GetCurrentFireRate(), 1.5f / 3.0f);
}

TEST_F(ProjectileWeaponTest, SupportRateAndRunFireRateDivideTheCooldown) {
    BuyCard("card.rate", 20);
    TestGun* gun = Place<TestGun>(Design({Row{.fireRate = 1.5f}}), {});
    gun->RateModifier = 1.25f;
    EXPECT_FLOAT_EQ(StatsManager::GetFireRateStat(false), 1.2f);
    // 1.5 s divided by 1.25 from the support and by 1.2 from the card gives 1.0 s. The two factors
    // multiply; adding the bonuses would give 1.5 / 1.45, about 1.03.
    EXPECT_FLOAT_EQ(gun->GetFireRate(), 1.0f);
    TestGun* rivalGun = Place<TestGun>(Design({Row{.fireRate = 1.5f}}), {}, true);
    EXPECT_FLOAT_EQ(rivalGun->GetFireRate(), 1.5f) << "the run's cards are the player's";
}

// The barrel's up axis points along +x, so the fan spreads along +z.
class FanTest : public ProjectileWeaponTest {
protected:
    // The first number is the shots in a burst, the second the projectiles that leave together in
    // one shot. The two spread in different ways, so each test varies one and keeps the other at
    // 1.
    TestGun* Gun(int shotsAmount, int perShot) {
        TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 1.0f, .shotsAmount = shotsAmount,
                                                  .shotsRate = 0.1f}}),
                                      {});
        auto* barrel = engine::SceneObject::Create("Barrel")->GetTransform();
        // The barrel looks straight down with its up axis along +x. That leaves z as the sideways
        // direction, so the z of a projectile is its offset in the fan.
        barrel->SetRotation(engine::LookRotation({0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
        gun->SetBarrel(barrel);
        gun->SetBatchOffset(0.5f);
        gun->SetShotsPerSpreadForTest(perShot);
        gun->pool = MakePool<BallProjectile>("Balls");
        return gun;
    }
    // The z of every live projectile, in the order the pool handed them out.
    std::vector<float> ProjectileOffsets() {
        // The order is part of the result, since the test compares index by index to see that the
        // fan fills from the middle.
        std::vector<float> offsets;
        for (BallProjectile* ball : engine::FindAllOf<BallProjectile>(false)) {
            if (ball->GetSceneObject()->ActiveSelf()) offsets.push_back(ball->GetTransform()->Position().z);
        }
        return offsets;
    }
};

TEST_F(FanTest, ProjectilesOfOneShotSpreadFromTheCentreOutwards) {
    struct Case {
        int projectiles;
        std::vector<float> offsets;
    };
    // With a spacing of 0.5, an odd number puts one projectile in the centre and the next a full
    // spacing to either side. An even number has no centre one: the first pair sits half a spacing
    // out, at 0.25, and the next at 0.25 + 0.5 = 0.75.
    const Case cases[] = {
        {3, {0.0f, 0.5f, -0.5f}},
        {4, {0.25f, -0.25f, 0.75f, -0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectiles);
        TestGun* gun = Gun(1, c.projectiles);
        // Fired directly and read without a step, so the balls are still where they started.
        gun->FireTowards(gun->GetSourcePosition(), {3.0f, 0.0f, 0.0f});
        const std::vector<float> offsets = ProjectileOffsets();
        ASSERT_EQ(offsets.size(), c.offsets.size());
        for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], c.offsets[i], 1e-5f) << i;
        // Balls still active would be counted again: the second case would find 3 + 4 = 7 instead
        // of 4.
        for (BallProjectile* ball : engine::FindAllOf<BallProjectile>(false)) ball->ReturnToPool();
        gun->GetSceneObject()->SetActive(false);
    }
}

TEST_F(FanTest, ShotsOfABurstOfTwoGoHalfASpacingToEitherSide) {
    TestGun* gun = Gun(2, 1);
    Spawn(2.0f);
    while (gun->shots.size() < 2) Steps(1);
    EXPECT_NEAR(gun->shots[0].source.z, 0.25f, 1e-5f);
    // The target is shifted by the same amount as the source, so the shot runs parallel to the
    // centre line instead of turning towards the enemy.
    EXPECT_NEAR(gun->shots[0].target.z, 0.25f, 1e-5f);
    EXPECT_NEAR(gun->shots[1].source.z, -0.25f, 1e-5f);
}

// A PvP match whose rival deals half damage; card packs on, so Epic is worth 1.4.
class DamageChainTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        // Set before the match starts, so everything the match sets up already sees card packs as
        // on.
        GatchaSettings::OverrideCardPacksForTests(true);
        StartMatch(true, 0.5f);
    }
};

TEST_F(DamageChainTest, RarityGoesOnDirectDamageOnlyAndTheRivalHasItsFactorWithoutTheRunsCards) {
    // Damage 10, blast 4, tick 2.
    auto data = Design({Row{.damage = 10.0f, .blastDamage = 4.0f, .tickDamage = 2.0f}});
    // Both guns share this design, so any difference between their results comes from the side
    // they are on and not from their stats.
    data->Rarity = RarityType::Epic;
    TestGun* player = Place<TestGun>(data, {});
    TestGun* rivalGun = Place<TestGun>(data, {}, true);
    player->DamageModifier = 1.5f;  // a support link
    BuyCard("card.damage", 20);
    struct Case {
        const char* name;
        TestGun* gun;
        float direct, blast, tick;
    };
    // For the player, direct damage is 10 x 1.4 x 1.5 x 1.2 = 25.2, while blast and tick leave out
    // the 1.4 and give 7.2 and 3.6. For the rival the figures are 7, 2 and 1: the match factor of
    // 0.5 applies to all three, the rarity to the first alone, the card to none.
    const Case cases[] = {
        {"player", player, 10.0f * 1.4f * 1.5f * 1.2f, 4.0f * 1.5f * 1.2f, 2.0f * 1.5f * 1.2f},
        {"rival", rivalGun, 10.0f * 0.5f * 1.4f, 4.0f * 0.5f, 2.0f * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.gun->GetDamage(), c.direct);
        EXPECT_FLOAT_EQ(c.gun->GetBlastDamage(), c.blast);
        EXPECT_FLOAT_EQ(c.gun->GetTickDamage(), c.tick);
    }
}

TEST_F(ProjectileWeaponTest, AMergeDuringAHalfRunCooldownKeepsItHalfRun) {
    TestGun* gun = Place<TestGun>(Design({Row{.range = 5.0f, .fireRate = 1.0f}, Row{.range = 5.0f, .fireRate = 2.0f}}), {});
    const TestEnemy enemy = Spawn(2.0f);
    while (gun->shots.empty()) Steps(1);
    enemy.health->SetCurrentHealth(0.0f);
    while (gun->GetShotTimer() > 0.5f) Steps(1);
    // The merge must keep this share, not the seconds left. With about 0.5 s of 1 s remaining, the
    // new level's 2 s cooldown should have about 1 s to go; carrying the 0.5 s over unchanged
    // would leave a quarter.
    const float share = gun->GetShotTimer() / gun->GetCurrentFireRate();
    gun->SetLevel(1);
    EXPECT_FLOAT_EQ(gun->GetCurrentFireRate(), 2.0f);
    EXPECT_NEAR(gun->GetShotTimer() / gun->GetCurrentFireRate(), share, 1e-5f);
}

}  // namespace
