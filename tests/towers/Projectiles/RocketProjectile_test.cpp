// Rockets: the speed curve's worked steps and the sideways bulge, the explosion on the targets of
// its side, the fixed curve side, the radiation rocket's ground area, the fireworks' colours,
// rockets without speed or flight, the barrage rocket's climb and dive, the spawn explosion.
#include "src/towers/Projectiles/RocketProjectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplosionOnSpawn.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/RocketBarrageProjectile.h"
#include "tests/towers/Weapons/FlightKindWorld.h"

namespace {

using namespace flightkinds;

// Takes projectiles from the shared pools, sets them flying by hand and advances the match in
// fixed frames, then compares positions, health and pool state with values worked out beforehand.
// A launch keeps one order: fetch from the pool, position, target, activation. Blast radius and
// arc height may still follow, as long as no frame has run. Where a player's enemy and a rival's
// stand on one spot, only the side decides which of them is hurt. The last test puts several kinds
// of flight into one match and halts them together through LevelManager::Pause.
class RocketTest : public FlightKindWorld {
protected:
    // Returns null, after recording a failure, when the pool gives nothing or another type, so a
    // caller has to assert on the result before using it. EXPECT stands here because a fatal
    // ASSERT is allowed only in functions returning void.
    template <class TRocket>
    TRocket* Launch(ProjectilePool* pool, engine::Vector3 from, engine::Vector3 to, float damage, float speed,
                    bool ai = false) {
        auto* rocket = dynamic_cast<TRocket*>(pool->Get(damage, speed, "weapons.test", DamageType::Fire, ai));
        EXPECT_NE(rocket, nullptr);
        if (!rocket) return nullptr;
        // The start is in place before the target is given, because the flight is measured between
        // the two; activation comes last, when both are known.
        rocket->GetTransform()->SetPosition(from);
        rocket->SetTarget(to);
        rocket->GetSceneObject()->SetActive(true);
        return rocket;
    }
    // A zero flight time that reached a division would leave NaN or infinity in a coordinate, and
    // a single such coordinate makes this false.
    static bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(RocketTest, ARocketStartsAtHalfSpeedAndBulgesSidewaysWidestAtHalfTheFlight) {
    // 10 units at speed 10: a flight time of 1 s; steps of 0.02 s.
    auto* rocket = Launch<RocketProjectile>(PoolsManager::RocketProjectilePool(), {0, 0, 20}, {10, 0, 20}, 1.0f, 10.0f);
    ASSERT_NE(rocket, nullptr);
    rocket->SetArcHeight(2.0f);
    EXPECT_FLOAT_EQ(rocket->GetTimeToTarget(), 1.0f);
    Steps(1);  // elapsed 0.02 x 0.5 = 0.01
    // Progress is elapsed over flight time, 0.01 / 1, and 0.01 of 10 units is 0.1.
    EXPECT_NEAR(rocket->GetTransform()->Position().x, 0.1f, 1e-4f);
    Steps(1);  // + 0.02 x 0.505
    // Elapsed is now 0.01 + 0.0101 = 0.0201, which puts x at 0.201; at full speed two frames would
    // have covered 0.4.
    EXPECT_NEAR(rocket->GetTransform()->Position().x, 0.201f, 1e-4f);
    // The side is up crossed with the flight line (-z for +x), flipped for the left.
    const float side = rocket->CurvesRight() ? -1.0f : 1.0f;
    float widest = 0.0f;
    // A position is checked before the next step runs, so the frame that explodes ends the loop
    // without being measured.
    while (!rocket->HasExploded()) {
        const engine::Vector3 at = rocket->GetTransform()->Position();
        // The bulge lies along z alone, so x gives the progress directly: at x = 2.5, t is 0.25
        // and the offset is 2 x sin(pi / 4), about 1.41.
        const float t = at.x / 10.0f;
        EXPECT_NEAR(at.z - 20.0f, side * 2.0f * std::sin(std::numbers::pi_v<float> * t), 1e-3f);
        if (std::abs(at.z - 20.0f) > widest) widest = std::abs(at.z - 20.0f);
        Steps(1);
    }
    // No frame has to fall exactly on the middle. One that misses it by 0.02 of the flight still
    // reads 2 x cos(0.02 pi), about 1.996, which is inside the tolerance.
    EXPECT_NEAR(widest, 2.0f, 0.01f);
}

TEST_F(RocketTest, AnExplosionHitsTheTargetsOfItsSideInItsRadiusInTheNoneStyleThenReturns) {
    // With the blast at x = 10 and a radius of 1, the first enemy is at its centre, the second 2
    // units off and out of reach, and the third at the centre but on the other side.
    const TestEnemy inside = Spawn(10.0f);
    const TestEnemy outside = Spawn(12.0f);
    const TestEnemy rival = Spawn(10.0f, 1000.0f, true);
    auto* rocket = Launch<RocketProjectile>(PoolsManager::RocketProjectilePool(), {5, 0, 0}, {10, 0, 0}, 30.0f, 10.0f);
    ASSERT_NE(rocket, nullptr);
    rocket->SetBlastRadius(1.0f);
    rocket->SetArcHeight(0.0f);
    while (!rocket->HasExploded()) Steps(1);
    EXPECT_FLOAT_EQ(inside.Hp(), 970.0f);
    EXPECT_FLOAT_EQ(outside.Hp(), 1000.0f);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
    Steps(1);  // no explosion effect to wait for
    // The return takes one more step after the explosion, so HasExploded can still be read in the
    // loop above while the rocket is in use.
    EXPECT_FALSE(rocket->IsInUse());
}

TEST_F(RocketTest, AFixedCurveSideLastsOneFlightAndOtherwiseTheSideIsDrawnPerLaunch) {
    ProjectilePool* pool = PoolsManager::RocketProjectilePool();
    // Counts right turns among the 19 launches after the forced one, so the bounds below demand at
    // least one of each side. If both sides are equally likely, all 19 agree about once in 260,000
    // runs.
    int right = 0;
    for (int launch = 0; launch < 20; ++launch) {
        auto* rocket = dynamic_cast<RocketProjectile*>(pool->Get(1.0f, 10.0f, "weapons.test", DamageType::None, false));
        ASSERT_NE(rocket, nullptr);
        // The fixed side has to be set before SetTarget, by which point the side is settled; the
        // rocket is never activated or stepped here.
        if (launch == 0) rocket->OverRideDirection(1);
        rocket->SetTarget({5, 0, 30});
        // The else below belongs to this if: the gtest macro is built so that it does not capture
        // a following else.
        if (launch == 0) EXPECT_TRUE(rocket->CurvesRight());
        else if (rocket->CurvesRight()) ++right;
        // Handing the rocket back lets the next Get reuse the same object, which is how a fixed
        // side left over from the first launch would show.
        rocket->ReturnToPool();
    }
    EXPECT_GT(right, 0);
    EXPECT_LT(right, 19);
}

TEST_F(RocketTest, ARadiationRocketLeavesItsBurningAreaAtTheExplosionWithItsRadiusAndHangTime) {
    auto* rocket = Launch<RocketProjectile_Rad>(PoolsManager::RadRocketProjectilePool(), {5, 0, 30}, {8, 0, 30}, 4.0f,
                                                10.0f);
    ASSERT_NE(rocket, nullptr);
    rocket->SetBlastRadius(1.5f);
    // Differs from the rocket's own damage of 4, so the 3 expected on the area can only have come
    // from the tick damage.
    rocket->SetTickDamage(3.0f);
    rocket->SetHangTime(2.0f);
    rocket->SetTickRate(0.25f);
    rocket->SetTickTime(1.0f);
    while (!rocket->HasExploded()) Steps(1);
    // The area is a separate projectile that nothing hands to the test, so it is looked up by type
    // among those in play.
    TickDamageSkill* area = nullptr;
    for (Projectile* projectile : InPlay())
        if (auto* found = dynamic_cast<TickDamageSkill*>(projectile)) area = found;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetPool(), PoolsManager::FireBombProjectilePool());
    EXPECT_FLOAT_EQ(area->Damage, 3.0f);
    // The area takes its own constant speed and not the rocket's 10.
    EXPECT_FLOAT_EQ(area->Speed, RocketProjectile_Rad::GroundAreaSpeed);
    EXPECT_FLOAT_EQ(area->GetBlastRadius(), 1.5f);
    EXPECT_FLOAT_EQ(area->GetHangTime(), 2.0f);
    const engine::Vector3 at = area->GetTransform()->Position();
    // The exploded rocket still stands where it burst, which makes its position the reference for
    // the area.
    EXPECT_NEAR(engine::Distance(at, rocket->GetTransform()->Position()), 0.0f, 1e-4f);
}

TEST_F(RocketTest, FireworksStartTheirParticlesInTheColourPalingToWhiteInSteps) {
    auto* object = engine::SceneObject::Create("Fireworks");
    auto* effect = object->AddComponent<engine::ParticleSystem>();
    struct Link : FireworksProjectile {
        static void SetEffect(FireworksProjectile& rocket, engine::ParticleSystem* particles) {
            static_cast<Link&>(rocket)._explosionEffect = particles;
        }
    };
    auto* rocket = object->AddComponent<FireworksProjectile>();
    Link::SetEffect(*rocket, effect);
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    rocket->SetExplosionColor(red);
    // The gradient is optional and is dereferenced next, so the test must stop here if it was not
    // set.
    ASSERT_TRUE(effect->startColorGradient.has_value());
    const engine::Gradient& gradient = *effect->startColorGradient;
    EXPECT_EQ(gradient.Mode(), engine::GradientMode::Fixed);
    // Three tenths of the way from red to white: green and blue rise from 0 to 0.3 while red stays
    // at 1.
    const engine::Color pale{1.0f, 0.3f, 0.3f, 1.0f};
    const std::vector<engine::GradientColorKey> keys = {
        {red, 0.0f}, {red, 0.3f}, {pale, 0.6f}, {engine::Color{1, 1, 1, 1}, 1.0f}};
    ASSERT_EQ(gradient.ColorKeys().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_FLOAT_EQ(gradient.ColorKeys()[i].time, keys[i].time);
        // Red is 1 in all four keys and could not tell them apart, so only green and blue are
        // compared.
        EXPECT_NEAR(gradient.ColorKeys()[i].color.g, keys[i].color.g, 1e-5f);
        EXPECT_NEAR(gradient.ColorKeys()[i].color.b, keys[i].color.b, 1e-5f);
    }
}

TEST_F(RocketTest, RocketsWithoutSpeedOrWithoutFlightStrikeTheirTargetAtOnceInsteadOfDividingByZero) {
    const TestEnemy enemy = Spawn(20.0f);
    struct Case {
        engine::Vector3 from;
        float speed;
    };
    // The cases are 5 units at speed 0, no distance at speed 10 (a flight time of 0), and a
    // negative speed, which would give a negative flight time.
    const Case cases[] = {{{15, 0, 0}, 0.0f}, {{20, 0, 0}, 10.0f}, {{15, 0, 0}, -1.0f}};
    float expected = 1000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto* rocket = Launch<RocketProjectile>(PoolsManager::RocketProjectilePool(), c.from, {20, 0, 0}, 5.0f, c.speed);
        ASSERT_NE(rocket, nullptr);
        rocket->SetBlastRadius(0.5f);
        auto* barrage = Launch<RocketBarrageProjectile>(PoolsManager::RocketBarrageProjectilePool(), c.from, {20, 0, 0},
                                                        5.0f, c.speed);
        ASSERT_NE(barrage, nullptr);
        barrage->SetBlastRadius(0.5f);
        Steps(1);
        EXPECT_TRUE(rocket->HasExploded());
        EXPECT_TRUE(Finite(rocket->GetTransform()->Position()));
        // The barrage rocket still climbs and turns for its fixed 0.25 s, then strikes and,
        // without an explosion effect, goes back.
        Steps(20);
        EXPECT_TRUE(Finite(barrage->GetTransform()->Position()));
        // Both rockets strike for 5, so the shared enemy goes 990, 980, 970 over the three cases.
        expected -= 10.0f;
        EXPECT_FLOAT_EQ(enemy.Hp(), expected);
        EXPECT_FALSE(rocket->IsInUse());
        EXPECT_FALSE(barrage->IsInUse());
    }
}

TEST_F(RocketTest, ABarrageRocketClimbsBesideItsLauncherTurnsAndDivesAtGroundHeight) {
    const TestEnemy enemy = Spawn(10.0f);
    const TestEnemy rival = Spawn(10.0f, 1000.0f, true);
    // 10 units at speed 10: a flight time of 1 s; frames of 0.02 s.
    auto* rocket = Launch<RocketBarrageProjectile>(PoolsManager::RocketBarrageProjectilePool(), {0, 1, 0}, {10, 1, 0},
                                                   8.0f, 10.0f);
    ASSERT_NE(rocket, nullptr);
    rocket->SetBlastRadius(1.0f);
    const engine::Vector3 peak = rocket->GetArcPeak();
    EXPECT_FLOAT_EQ(peak.z, 2.0f);
    // The peak's x is checked as a range of 1.5 to either side of the launcher, not as one value.
    EXPECT_LE(std::abs(peak.x), 1.5f);
    EXPECT_FLOAT_EQ(peak.y, 1.0f);
    int frames = 0;
    bool diving = false;
    // The cap ends the loop for a rocket that never explodes; the frame count below then fails
    // instead of the test hanging.
    while (!rocket->HasExploded() && frames < 200) {
        Steps(1);
        ++frames;
        // The climb takes 0.3 s, the turn 0.25 s; the dive then runs at height 0.
        if (frames > 30 + 14) {
            // Climb and turn take 0.55 s, or 27.5 frames, so from frame 45 on the rocket is well
            // into its dive.
            EXPECT_FLOAT_EQ(rocket->GetTransform()->Position().y, 0.0f) << frames;
            diving = true;
        }
    }
    // Shows that the height check above ran at least once.
    EXPECT_TRUE(diving);
    // About 1.3 x 1 s + 0.25 s.
    EXPECT_NEAR(frames, 78, 2);
    EXPECT_FLOAT_EQ(enemy.Hp(), 992.0f);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
}

TEST_F(RocketTest, ASpawnExplosionHitsItsSideWithItsBlastDamageOnItsFirstStepInPlay) {
    const TestEnemy enemy = Spawn(10.0f);
    const TestEnemy rival = Spawn(10.0f, 1000.0f, true);
    auto* explosion = dynamic_cast<ExplosionOnSpawn*>(
        PoolsManager::ExplosionOnSpawnPool()->Get(50.0f, 3.0f, "weapons.test", DamageType::Fire, false));
    ASSERT_NE(explosion, nullptr);
    explosion->SetBlastRadius(0.5f);
    explosion->SetBlastDamage(6.0f);
    explosion->GetTransform()->SetPosition({10, 0, 0});
    // The target lies 10 units from the enemy, so a hit shows that the blast is centred on the
    // explosion's own position.
    explosion->SetTarget({0, 0, 0});
    explosion->GetSceneObject()->SetActive(true);
    Steps(1);
    EXPECT_FLOAT_EQ(enemy.Hp(), 994.0f) << "the blast damage, not the projectile's damage";
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(enemy.Hp(), 994.0f) << "once";
    EXPECT_FALSE(explosion->IsInUse());
}

}  // namespace

namespace {

using namespace flightkinds;

class FrozenFlightsTest : public FlightKindWorld {};

// Gives a projectile an explosion effect of its own, as its template does.
template <class TRocket>
struct EffectLink : TRocket {
    static engine::ParticleSystem* Give(TRocket& rocket) {
        auto* child = engine::SceneObject::Create("Explosion");
        child->GetTransform()->SetParent(rocket.GetTransform(), false);
        auto* effect = child->AddComponent<engine::ParticleSystem>();
        // One second keeps the effect playing well past the moment of the pause; a rocket without
        // an effect would already be back in its pool.
        effect->duration = 1.0f;
        static_cast<EffectLink&>(rocket)._explosionEffect = effect;
        return effect;
    }
};

TEST_F(FrozenFlightsTest, APausedMatchFreezesEveryFlightTickAndExplosionAndPlayResumesThem) {
    const TestEnemy enemy = Spawn(20.0f);
    auto take = [](ProjectilePool* pool, float speed) {
        Projectile* projectile = pool->Get(1.0f, speed, "weapons.test", DamageType::None, false);
        EXPECT_NE(projectile, nullptr);
        return projectile;
    };
    auto launch = [](Projectile* projectile, engine::Vector3 from, engine::Vector3 to) {
        projectile->GetTransform()->SetPosition(from);
        projectile->SetTarget(to);
        projectile->GetSceneObject()->SetActive(true);
    };
    Projectile* boomerang = take(PoolsManager::BoomerangProjectilePool(), 2.0f);
    launch(boomerang, {0, 0, 30}, {6, 0, 30});
    auto* disc = dynamic_cast<DiscProjectile*>(take(PoolsManager::DiscProjectilePool(), 0.5f));
    ASSERT_NE(disc, nullptr);
    // Taking and launching are separate steps so that the tick rate here, and the rocket's effect
    // below, are in place before activation.
    disc->SetTickRate(0.1f);
    launch(disc, {19.5f, 0, 0}, {20.5f, 0, 0});
    auto* rocket = dynamic_cast<RocketProjectile*>(take(PoolsManager::RocketProjectilePool(), 10.0f));
    ASSERT_NE(rocket, nullptr);
    engine::ParticleSystem* explosion = EffectLink<RocketProjectile>::Give(*rocket);
    // One unit at speed 10 is a 0.1 s flight. Even at half speed throughout it would be over in 10
    // frames, before the 12 below.
    launch(rocket, {0, 0, 40}, {1, 0, 40});
    Projectile* barrage = take(PoolsManager::RocketBarrageProjectilePool(), 2.0f);
    launch(barrage, {0, 0, 50}, {6, 0, 50});
    Steps(12);  // the rocket has exploded, its effect plays
    ASSERT_TRUE(rocket->HasExploded());
    ASSERT_TRUE(explosion->IsPlaying());

    LevelManager::Pause(true);
    const engine::Vector3 at[] = {boomerang->GetTransform()->Position(), disc->GetTransform()->Position(),
                                  barrage->GetTransform()->Position()};
    const float hp = enemy.Hp();
    // 50 frames are a full second, as long as the effect lasts: had it kept running, it would have
    // ended and the rocket would have gone back.
    Steps(50);
    EXPECT_EQ(boomerang->GetTransform()->Position(), at[0]);
    EXPECT_EQ(disc->GetTransform()->Position(), at[1]);
    EXPECT_EQ(barrage->GetTransform()->Position(), at[2]);
    EXPECT_FLOAT_EQ(enemy.Hp(), hp) << "no disc tick while paused";
    EXPECT_TRUE(explosion->IsPaused());
    EXPECT_TRUE(rocket->IsInUse());

    LevelManager::Pause(false);
    Steps(2);
    EXPECT_NE(boomerang->GetTransform()->Position(), at[0]);
    EXPECT_NE(barrage->GetTransform()->Position(), at[2]);
    EXPECT_FALSE(explosion->IsPaused());
    Steps(10);
    EXPECT_LT(enemy.Hp(), hp);
    // Once its explosion has run its course the rocket goes back.
    Steps(150);
    EXPECT_FALSE(rocket->IsInUse());
}

}  // namespace
