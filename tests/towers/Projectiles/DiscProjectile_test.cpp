// Discs: every target of the side around the disc on every tick, the authored tick radius of a
// scaled disc, the drone's explosion per collider, the frenzy saw's fragments around the circle
// on every fourth tick.
#include "src/towers/Projectiles/DiscProjectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/ExplosionOnSpawn.h"
#include "tests/towers/Weapons/FlightKindWorld.h"

namespace {

using namespace flightkinds;

class DiscTest : public FlightKindWorld {
protected:
    template <class TDisc>
    TDisc* Launch(ProjectilePool* pool, engine::Vector3 from, engine::Vector3 to, float damage, float speed) {
        auto* disc = dynamic_cast<TDisc*>(pool->Get(damage, speed, "weapons.test", DamageType::None, false));
        EXPECT_NE(disc, nullptr);
        if (!disc) return nullptr;
        disc->GetTransform()->SetPosition(from);
        disc->SetTarget(to);
        disc->GetSceneObject()->SetActive(true);
        return disc;
    }
    // A standing enemy on its side's path (along x at z = 0) at that x.
    TestEnemy StandAt(float x, bool ai = false) { return Spawn(x, 1000.0f, ai); }
};

TEST_F(DiscTest, ADiscDamagesEveryTargetOfItsSideAroundItOnEveryTick) {
    // Five enemies of the player and one of the rival around the far point; the disc hangs there.
    const engine::Vector3 far{10.0f, 0.0f, 0.0f};
    std::vector<TestEnemy> own;
    for (float dx : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}) own.push_back(StandAt(far.x + dx));
    const TestEnemy rival = StandAt(far.x, true);
    // 2 units at speed 4: at the far point after 0.5 s, the first tick's time.
    auto* disc = Launch<DiscProjectile>(PoolsManager::DiscProjectilePool(), far + engine::Vector3(-2.0f, 0, 0), far,
                                        2.0f, 4.0f);
    ASSERT_NE(disc, nullptr);
    disc->SetHangTime(5.0f);
    disc->SetTickRate(0.5f);
    EXPECT_TRUE(disc->IsTicking());
    Steps(24);  // the first tick comes one interval after the launch
    for (const TestEnemy& enemy : own) EXPECT_FLOAT_EQ(enemy.Hp(), 1000.0f);
    Steps(1);
    for (const TestEnemy& enemy : own) EXPECT_FLOAT_EQ(enemy.Hp(), 998.0f);
    Steps(50);
    for (const TestEnemy& enemy : own) EXPECT_FLOAT_EQ(enemy.Hp(), 994.0f);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
    disc->ReturnToPool();
    EXPECT_FALSE(disc->IsTicking());
}

TEST_F(DiscTest, AScaledDiscTicksOverItsAuthoredColliderRadius) {
    ProjectilePool* pool = PoolsManager::DiscProjectilePool();
    auto* disc = dynamic_cast<DiscProjectile*>(pool->Get(2.0f, 3.0f, engine::Vector3(3.0f), engine::Color::White,
                                                         engine::Color::White, "weapons.test", DamageType::None,
                                                         false));
    ASSERT_NE(disc, nullptr);
    disc->SetTarget({5.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(disc->GetRadius(), ProjectileRadius);
}

TEST_F(DiscTest, ADroneSpawnsOneExplosionPerColliderAroundItAndDealsOnlyTheirBlast) {
    const engine::Vector3 at{10.0f, 0.0f, 0.0f};
    // Three enemies within the drone's reach: two of its side, each beyond the other's blast,
    // and one of the rival's between them, whose explosion hurts nobody.
    const TestEnemy a = StandAt(at.x - 0.6f);
    const TestEnemy rival = StandAt(at.x, true);
    const TestEnemy c = StandAt(at.x + 0.6f);
    auto* drone = Launch<DiscProjectile_Drone>(PoolsManager::DiscDroneProjectilePool(), at, at + engine::Vector3(6, 0, 0),
                                               10.0f, 3.0f);
    ASSERT_NE(drone, nullptr);
    drone->SetBlastDamage(7.0f);
    drone->SetBlastRadius(0.1f);
    drone->SetSpread(0.0f);
    drone->Tick();
    int explosions = 0;
    for (Projectile* projectile : InPlay())
        if (dynamic_cast<ExplosionOnSpawn*>(projectile)) ++explosions;
    EXPECT_EQ(explosions, 3);
    Steps(1);
    // Each explosion sits on its collider's point nearest the drone and hits the targets of its
    // side there; the drone's own damage is dealt to nobody.
    EXPECT_FLOAT_EQ(a.Hp(), 993.0f);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
    EXPECT_FLOAT_EQ(c.Hp(), 993.0f);
    drone->ReturnToPool();
}

TEST_F(DiscTest, AFrenzySawThrowsItsFragmentsAroundTheCircleOnEveryFourthTick) {
    const engine::Vector3 from{10.0f, 0.0f, 10.0f};
    auto* saw = Launch<DiscProjectile_Saw_Frenzy>(PoolsManager::SawFrenzyProjectilePool(), from,
                                                  from + engine::Vector3(4, 0, 0), 2.0f, 1.0f);
    ASSERT_NE(saw, nullptr);
    saw->SetShotPerSpread(4);
    saw->SetShotDamage(5.0f);
    for (int tick = 0; tick < 3; ++tick) saw->Tick();
    EXPECT_EQ(InPlay().size(), 1u) << "no fragments before the fourth tick";
    saw->Tick();
    std::vector<BallProjectile*> fragments;
    for (Projectile* projectile : InPlay())
        if (auto* ball = dynamic_cast<BallProjectile*>(projectile)) fragments.push_back(ball);
    ASSERT_EQ(fragments.size(), 4u);
    // At -90, 0, +90 and 180 degrees from the line to the far point (+x).
    std::vector<engine::Vector3> headings;
    for (BallProjectile* fragment : fragments) {
        EXPECT_FLOAT_EQ(fragment->Damage, 5.0f);
        EXPECT_FLOAT_EQ(fragment->Speed, DiscProjectile_Saw_Frenzy::FragmentSpeed);
        headings.push_back(fragment->GetTransform()->Forward());
    }
    const engine::Vector3 expected[] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (const engine::Vector3& direction : expected) {
        const bool found = std::any_of(headings.begin(), headings.end(), [&](const engine::Vector3& heading) {
            return engine::Distance(heading, direction) < 1e-4f;
        });
        EXPECT_TRUE(found) << direction.x << " " << direction.z;
    }
    for (BallProjectile* fragment : fragments) fragment->ReturnToPool();
    for (int tick = 0; tick < 3; ++tick) saw->Tick();
    EXPECT_EQ(InPlay().size(), 1u) << "the count starts again after a burst";
}

}  // namespace
