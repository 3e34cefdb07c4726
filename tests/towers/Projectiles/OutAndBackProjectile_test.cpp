// Out-and-back flights: the ellipse's worked points and times, the hang at the far point, the
// flights without length or speed, the boomerang's hit on every new contact with its status
// roll, the yo-yo's string.
#include "src/towers/Projectiles/OutAndBackProjectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Lines.h"
#include "src/towers/Projectiles/BoomerangProjectile.h"
#include "src/towers/Projectiles/YoyoProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace {

using namespace projectiletest;

class OutAndBackTest : public ProjectileWorld {
protected:
    // Steps until the projectile leaves play; the number of steps it flew.
    int StepsUntilBack(const Projectile& projectile, int limit = 1000) {
        int steps = 0;
        while (projectile.IsInUse() && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 0.01f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(OutAndBackTest, TheFlightTakesDistanceOverSpeedOutAndAsLongBackPlusTheHang) {
    // Steps of 0.02 s. 6 units at speed 3: 2 s out, 2 s back.
    struct Case {
        float speed;
        float hang;
        float timeToTarget;
        int steps;
    };
    const Case cases[] = {
        {3.0f, 0.0f, 2.0f, 200},
        {3.0f, 0.5f, 2.0f, 225},
        {0.0f, 0.0f, 1.0f, 100},   // no speed: a new object's 1 s stays
        {-2.0f, 0.0f, 1.0f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " hang " << c.hang);
        ProjectilePool* pool = MakePool<BoomerangProjectile>("Boomerang" + std::to_string(c.speed) + std::to_string(c.hang), 0.0f);
        auto* projectile = pool->Get(1.0f, c.speed, "weapons.test", DamageType::None, false);
        auto* boomerang = dynamic_cast<BoomerangProjectile*>(projectile);
        ASSERT_NE(boomerang, nullptr);
        boomerang->SetHangTime(c.hang);
        boomerang->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
        boomerang->SetTarget({6.0f, 0.0f, 0.0f});
        boomerang->GetSceneObject()->SetActive(true);
        EXPECT_FLOAT_EQ(boomerang->GetTimeToTarget(), c.timeToTarget);
        EXPECT_FLOAT_EQ(boomerang->GetTotalTime(), 2.0f * c.timeToTarget);
        const int steps = StepsUntilBack(*boomerang);
        EXPECT_NEAR(steps, c.steps, 1);
        ExpectNear(boomerang->GetTransform()->Position(), {0.0f, 0.0f, 0.0f});
    }
}

TEST_F(OutAndBackTest, TheFarPointAtHalfTimeTheSideBulgeAtAQuarterAndTheHangInPlace) {
    ProjectilePool* pool = MakePool<BoomerangProjectile>("Boomerang", 0.0f);
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "arc size 0" : "arc size 1");
        auto* boomerang = dynamic_cast<BoomerangProjectile*>(pool->Get(1.0f, 3.0f, "weapons.test", DamageType::None, false));
        ASSERT_NE(boomerang, nullptr);
        boomerang->SetArcSize(straight ? 0.0f : 1.0f);
        boomerang->SetHangTime(0.4f);
        boomerang->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
        boomerang->SetTarget({6.0f, 0.0f, 0.0f});
        boomerang->GetSceneObject()->SetActive(true);
        // A quarter of the flight (1 s): halfway out, and across the line by the arc size on the
        // side the boomerang drew (the side axis is the line crossed with up: +z here).
        Steps(50);
        const float across = straight ? 0.0f : (boomerang->FliesRight() ? -1.0f : 1.0f);
        ExpectNear(boomerang->GetTransform()->Position(), {3.0f, 0.0f, across});
        // Half the flight: the target point (within a step: the hang begins with the first
        // step that finds the elapsed time past half, which float sums may put one step late),
        // where it hangs in place for 0.4 s.
        Steps(50);
        ExpectNear(boomerang->GetTransform()->Position(), {6.0f, 0.0f, 0.0f}, 0.04f);
        Steps(2);
        const engine::Vector3 hanging = boomerang->GetTransform()->Position();
        Steps(17);
        EXPECT_EQ(boomerang->GetTransform()->Position(), hanging);
        // Three quarters (after the hang): halfway back on the other half of the ellipse.
        Steps(51);
        ExpectNear(boomerang->GetTransform()->Position(), {3.0f, 0.0f, -across}, 0.1f);
        StepsUntilBack(*boomerang);
    }
}

TEST_F(OutAndBackTest, AFlightToItsOwnLaunchPointEndsAtOnceWithoutDividingByItsTime) {
    ProjectilePool* pool = MakePool<BoomerangProjectile>("Boomerang", 0.0f);
    auto* boomerang = Fire<BoomerangProjectile>(pool, {2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f}, 1.0f, 3.0f);
    ASSERT_NE(boomerang, nullptr);
    EXPECT_FLOAT_EQ(boomerang->GetTotalTime(), 0.0f);
    Steps(1);
    EXPECT_FALSE(boomerang->IsInUse());
    const engine::Vector3 at = boomerang->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    ExpectNear(at, {2.0f, 0.0f, 1.0f});
}

TEST_F(OutAndBackTest, ABoomerangHitsOnEveryNewContactOnlyTargetsOfItsSide) {
    const TestEnemy own = Spawn({3.0f, 0.0f, 0.0f});
    const TestEnemy rival = Spawn({4.5f, 0.0f, 0.0f}, 1000.0f, true);
    ProjectilePool* pool = MakePool<BoomerangProjectile>("Boomerang", 0.2f);
    auto* boomerang = Fire<BoomerangProjectile>(pool, {0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, 10.0f, 3.0f);
    ASSERT_NE(boomerang, nullptr);
    boomerang->SetArcSize(0.0f);
    StepsUntilBack(*boomerang);
    // Once on the way out, once on the way back; the rival's enemy is passed through.
    EXPECT_FLOAT_EQ(own.Hp(), 980.0f);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
}

TEST_F(OutAndBackTest, TheStatusRollOfAHitNeverAppliesAtZeroAndAlwaysAtAHundred) {
    ProjectilePool* pool = MakePool<BoomerangProjectile>("Boomerang", 0.2f);
    for (const float rate : {0.0f, 100.0f}) {
        SCOPED_TRACE(rate);
        const TestEnemy enemy = Spawn({3.0f, 0.0f, 5.0f * rate});
        auto* boomerang = Fire<BoomerangProjectile>(pool, {0.0f, 0.0f, 5.0f * rate}, {6.0f, 0.0f, 5.0f * rate},
                                                    10.0f, 3.0f);
        ASSERT_NE(boomerang, nullptr);
        boomerang->SetArcSize(0.0f);
        boomerang->SetStatusApplyRate(rate);
        boomerang->SetTickDamage(1.0f);
        boomerang->SetTickRate(0.5f);
        boomerang->SetTickTime(10.0f);
        Steps(60);  // past the first contact
        EXPECT_EQ(enemy.solver->CanAddStatus(boomerang), rate == 0.0f) << "a status from this boomerang runs";
        StepsUntilBack(*boomerang);
    }
}

TEST_F(OutAndBackTest, AYoyoDrawsItsStringFromTheLaunchPointAndCollapsesItOnReturn) {
    auto* proto = engine::SceneObject::Create("YoyoPrototype");
    proto->SetActive(false);
    auto* line = proto->AddComponent<engine::LineRenderer>();
    auto* prototype = proto->AddComponent<YoyoProjectile>();
    struct Link : YoyoProjectile {
        static void SetLine(YoyoProjectile& yoyo, engine::LineRenderer* renderer) {
            static_cast<Link&>(yoyo)._lineRenderer = renderer;
        }
    };
    Link::SetLine(*prototype, line);
    auto* pool = engine::SceneObject::Create("YoyoPool")->AddComponent<ProjectilePool>();
    pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(prototype)));
    auto* yoyo = Fire<YoyoProjectile>(pool, {0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, 1.0f, 3.0f);
    ASSERT_NE(yoyo, nullptr);
    auto* string = yoyo->GetSceneObject()->GetComponent<engine::LineRenderer>();
    ASSERT_NE(string, nullptr);
    Steps(100);  // at the far point
    ASSERT_EQ(string->PositionCount(), 2u);
    ExpectNear(string->positions[0], {0.0f, 0.0f, 0.0f});
    ExpectNear(string->positions[1], yoyo->GetTransform()->Position());
    ExpectNear(string->positions[1], {6.0f, 0.0f, 0.0f});
    yoyo->ReturnToPool();
    ExpectNear(string->positions[0], string->positions[1]);
}

}  // namespace
