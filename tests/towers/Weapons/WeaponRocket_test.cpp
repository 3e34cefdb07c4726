// The rocket kinds' own rules: arc heights drawn from the spread, a target per shot (the focus,
// a random enemy, the most advanced one), no shot without an enemy in range, and the cooldown by
// the share of the burst.
#include "src/towers/Weapons/WeaponRocket.h"

#include <gtest/gtest.h>

#include <set>

#include "src/towers/Projectiles/RocketProjectile.h"
#include "tests/towers/Weapons/FlightKindWorld.h"

namespace {

using namespace flightkinds;

class WeaponRocketTest : public FlightKindWorld {
protected:
    static std::vector<RocketProjectile*> Rockets() {
        std::vector<RocketProjectile*> rockets;
        for (Projectile* projectile : InPlay())
            if (auto* rocket = dynamic_cast<RocketProjectile*>(projectile)) rockets.push_back(rocket);
        return rockets;
    }
    // A design whose bursts have that many shots 0.1 s apart.
    static std::shared_ptr<GamePieceData> Burst(int shots, float spread = 0.0f) {
        auto data = KindDesign();
        data->Stats[0].ShotsAmount = shots;
        data->Stats[0].ShotsRate = 0.1f;
        data->Stats[0].FireRate = 1.0f;
        data->Stats[0].Spread = spread;
        data->Stats[0].ArcSize = 2.0f;
        return data;
    }
};

TEST_F(WeaponRocketTest, ArcHeightsAreTheArcSizeOrDrawnBetweenSpreadAndSpreadPlusOneTimesIt) {
    for (const float spread : {0.0f, -1.0f, 2.0f}) {
        SCOPED_TRACE(spread);
        auto* weapon = Place<WeaponRocket>(Burst(1, spread), {10, 0, 2});
        std::set<float> heights;
        for (int shot = 0; shot < 8; ++shot) {
            weapon->FireTowards(weapon->GetSourcePosition(), {12, 0, 0});
            for (RocketProjectile* rocket : Rockets()) {
                heights.insert(rocket->GetArcHeight());
                if (spread > 0.0f) {
                    EXPECT_GE(rocket->GetArcHeight(), 2.0f * spread);
                    EXPECT_LE(rocket->GetArcHeight(), 2.0f * (spread + 1.0f));
                } else {
                    EXPECT_FLOAT_EQ(rocket->GetArcHeight(), 2.0f);
                }
                EXPECT_FLOAT_EQ(rocket->GetBlastRadius(), 1.2f);
                rocket->ReturnToPool();
            }
        }
        EXPECT_EQ(heights.size() > 1, spread > 0.0f) << "each rocket draws its own";
        weapon->GetSceneObject()->SetActive(false);
    }
}

TEST_F(WeaponRocketTest, EachShotOfABurstPicksARandomEnemyInRangeOrTheFocusTargetWhenItApplies) {
    const TestEnemy enemies[] = {Spawn(8.0f), Spawn(10.0f), Spawn(12.0f)};
    Place<WeaponRocket>(Burst(12), {10, 0, 2});
    std::set<float> aims;
    for (int frame = 0; frame < 60 && aims.size() < 3; ++frame) {
        Steps(1);
        for (RocketProjectile* rocket : Rockets()) aims.insert(rocket->GetTargetPoint().x);
    }
    EXPECT_EQ(aims.size(), 3u) << "the rockets of one burst went to different enemies";

    // A focus target within range draws every rocket.
    WeaponBase::SetOverrideTarget(enemies[2].health);
    Steps(200);
    for (RocketProjectile* rocket : Rockets()) rocket->ReturnToPool();
    Steps(60);
    const auto rockets = Rockets();
    ASSERT_FALSE(rockets.empty());
    for (RocketProjectile* rocket : rockets) EXPECT_FLOAT_EQ(rocket->GetTargetPoint().x, 12.0f);
    WeaponBase::SetOverrideTarget(nullptr);
}

TEST_F(WeaponRocketTest, NewYearRocketsGoToTheMostAdvancedEnemyAndAlwaysCurveRight) {
    Spawn(8.0f);
    Spawn(12.5f);
    Spawn(10.0f);
    auto* weapon = Place<WeaponRocket_Fireworks_NewYear>(Burst(6), {10, 0, 2});
    Steps(40);
    const auto rockets = Rockets();
    ASSERT_GE(rockets.size(), 2u);
    for (RocketProjectile* rocket : rockets) {
        EXPECT_FLOAT_EQ(rocket->GetTargetPoint().x, 12.5f);
        EXPECT_TRUE(rocket->CurvesRight());
    }
    weapon->GetSceneObject()->SetActive(false);
}

TEST_F(WeaponRocketTest, WithoutAVisibleEnemyInRangeARocketTowerFiresNothingEvenWhenItHasATarget) {
    const TestEnemy far = Spawn(30.0f);
    auto* weapon = Place<WeaponMortar>(Burst(3), {10, 0, 2});
    // A target beyond the range search lets the cadence fire, but no shot finds an enemy.
    for (int frame = 0; frame < 30; ++frame) {
        weapon->SetCurrentTarget(far.health);
        Steps(1);
    }
    EXPECT_TRUE(Rockets().empty());
    EXPECT_EQ(weapon->GetCurrentShotCounter(), 0) << "no shot is counted";
}

TEST_F(WeaponRocketTest, TheCooldownIsTheBurstsShareOfTheInterval) {
    struct Case {
        int shots;
        int extraShotPercent;
        float cooldown;
    };
    // With the extra shot certain, a burst of 3 counts 3 of 4 shots: 3/4 of the interval. A row
    // without shots per burst fires single shots with a finite cooldown.
    const Case cases[] = {{3, 0, 1.0f}, {3, 100, 0.75f}, {0, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots, extra shot " << c.extraShotPercent);
        if (c.extraShotPercent > 0) {
            content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                               R"({"Solvers":[{"UpgradeId":"card.extra","ModifierId":"modifier.tower-additional-projectile"}]})");
            ResourceHandler<UpgradeSolverData>::ResetForTests();
            BuyCard("card.extra", c.extraShotPercent);
        }
        const TestEnemy enemy = Spawn(11.0f);
        auto* weapon = Place<WeaponRocketBarrage>(Burst(c.shots), {10, 0, 2});
        for (int frame = 0; frame < 100 && weapon->GetCurrentFireRate() == 0.0f; ++frame) Steps(1);
        // Less the frame by which the first cooldown overshot 0 (timers are added to).
        EXPECT_NEAR(weapon->GetCurrentFireRate(), c.cooldown - StepTime, 1e-4f);
        weapon->GetSceneObject()->SetActive(false);
        enemy.enemy->GetSceneObject()->SetActive(false);
    }
}

}  // namespace
