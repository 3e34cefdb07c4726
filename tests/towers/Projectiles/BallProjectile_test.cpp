// Straight projectiles flying through stationary enemies: pierces with their damage factor,
// the side and health tests, the two-second life, the pause, and the exploding ball's impact.
#include <gtest/gtest.h>

#include <vector>

#include "src/match/Pooling/PoolObject.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Projectiles/ScatterProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace projectiletest {
namespace {

class BallProjectileTest : public ProjectileWorld {};

struct PierceCase {
    int pierces;
    float reduction;
    std::vector<float> hits;  // damage taken by the enemies along the line, in order
    bool returned;            // back in its pool once past the line
};

TEST_F(BallProjectileTest, PiercesLoseTheirFactorAtEachTargetAndTheLastHitEndsTheFlight) {
    const PierceCase cases[] = {
        {2, 0.5f, {100.0f, 50.0f, 25.0f, 0.0f}, true},
        {2, 0.0f, {100.0f, 100.0f, 100.0f, 0.0f}, true},      // a factor of 0 leaves the damage
        {0, 0.5f, {100.0f, 0.0f, 0.0f, 0.0f}, true},
        {5, 1.0f, {100.0f, 100.0f, 100.0f, 100.0f}, false},  // pierces left: it flies on
    };
    for (const PierceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pierces << " pierces, factor " << c.reduction);
        std::vector<TestEnemy> line;
        for (int i = 0; i < 4; ++i) line.push_back(Spawn({0.0f, 0.0f, 2.0f + 1.5f * static_cast<float>(i)}));
        ProjectilePool* pool = MakePool<BallProjectile>("Ball");
        auto* ball = Fire<BallProjectile>(pool, {0, 0, 0}, {0, 0, 20}, 100.0f, 10.0f);
        ball->SetPiercingTargets(c.pierces);
        ball->SetPiercingDamageReduction(c.reduction);
        Steps(45);  // 9 units at 10 per second: past the line, within the life timer
        for (std::size_t i = 0; i < line.size(); ++i) EXPECT_FLOAT_EQ(1000.0f - line[i].Hp(), c.hits[i]) << "enemy " << i;
        EXPECT_EQ(!ball->IsInUse(), c.returned);
        for (TestEnemy& e : line) {
            EnemiesManager::UnregisterEnemy(e.enemy);
            engine::DestroyNow(e.enemy->GetSceneObject());
        }
        Steps(1);
    }
}

TEST_F(BallProjectileTest, BallsPassThroughTheOtherSideAndThingsWithoutHealthUntouched) {
    for (const bool rivalBall : {false, true}) {
        SCOPED_TRACE(rivalBall ? "a rival's ball" : "a player's ball");
        TestEnemy other = Spawn({0, 0, 2}, 1000.0f, !rivalBall);
        auto* post = engine::SceneObject::Create("Post");  // solid, no health
        post->SetLayer(EnemyLayer);
        post->GetTransform()->SetPosition({0, 0, 3.5f});
        post->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
        post->AddComponent<engine::PhysicsBody>();
        TestEnemy own = Spawn({0, 0, 5}, 1000.0f, rivalBall);
        ProjectilePool* pool = MakePool<BallProjectile>("Ball");
        auto* ball = Fire<BallProjectile>(pool, {0, 0, 0}, {0, 0, 20}, 40.0f, 10.0f, "weapons.test", rivalBall);
        ball->SetPiercingTargets(1);
        ball->SetPiercingDamageReduction(0.5f);
        Steps(40);
        EXPECT_FLOAT_EQ(other.Hp(), 1000.0f);
        EXPECT_FLOAT_EQ(own.Hp(), 960.0f);  // the full damage: nothing before used a pierce
        EXPECT_EQ(ball->GetPiercingTargets(), 0);
        EXPECT_FLOAT_EQ(ball->Damage, 20.0f);
        ball->ReturnToPool();
        for (TestEnemy* e : {&other, &own}) {
            EnemiesManager::UnregisterEnemy(e->enemy);
            engine::DestroyNow(e->enemy->GetSceneObject());
        }
        engine::DestroyNow(post);
        Steps(1);
    }
}

TEST_F(BallProjectileTest, AShotThatHitsNothingLeavesAfterTwoSecondsOfPlayAndFreezesWhilePaused) {
    ProjectilePool* pool = MakePool<ScatterProjectile>("Scatter");
    auto* shot = Fire<ScatterProjectile>(pool, {0, 0, 0}, {5, 0, 0}, 1.0f, 1.0f);
    Steps(50);  // one second
    EXPECT_NEAR(shot->GetTransform()->Position().x, 1.0f, 1e-4f);
    LevelManager::Pause(true);
    Steps(200);  // four seconds of pause: neither moving nor ageing
    EXPECT_TRUE(shot->IsInUse());
    EXPECT_NEAR(shot->GetTransform()->Position().x, 1.0f, 1e-4f);
    LevelManager::Pause(false);
    Steps(50);
    EXPECT_TRUE(shot->IsInUse());  // exactly two seconds: not yet past them
    Steps(1);
    EXPECT_FALSE(shot->IsInUse());
}

TEST_F(BallProjectileTest, AStraightShotAimedAtItsOwnSpotKeepsItsHeadingInsteadOfTurningToNothing) {
    ProjectilePool* pool = MakePool<ScatterProjectile>("Scatter");
    auto* shot = Fire<ScatterProjectile>(pool, {1, 0, 1}, {1, 3, 1}, 1.0f, 1.0f);
    Steps(5);
    const engine::Vector3 p = shot->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

struct ExplodingCase {
    float blastDamage;
    int pierces;
    std::vector<float> nearHits;  // direct hit target, then its neighbour in the blast
    bool returnedAtFirstImpact;
};

TEST_F(BallProjectileTest, AnExplodingBallBlastsOnceAfterItsPiercesOrNeverWithoutBlastDamage) {
    const ExplodingCase cases[] = {
        {0.0f, 3, {10.0f, 0.0f}, true},   // a plain ball: first impact, back to the pool
        {5.0f, 0, {15.0f, 5.0f}, false},  // direct hit plus blast on both
        {5.0f, 1, {10.0f, 0.0f}, false},  // the first impact uses the pierce
    };
    for (const ExplodingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "blast " << c.blastDamage << ", pierces " << c.pierces);
        TestEnemy first = Spawn({0, 0, 2});
        TestEnemy beside = Spawn({0.9f, 0, 2});
        ProjectilePool* pool = MakePool<ExplodingBallProjectile>("Exploding");
        auto* ball = Fire<ExplodingBallProjectile>(pool, {0, 0, 0}, {0, 0, 20}, 10.0f, 10.0f);
        ball->SetBlastDamage(c.blastDamage);
        ball->SetBlastRadius(1.5f);
        ball->SetPiercingTargets(c.pierces);
        Steps(12);  // to z = 2.4: the first enemy touched once
        EXPECT_FLOAT_EQ(1000.0f - first.Hp(), c.nearHits[0]);
        EXPECT_FLOAT_EQ(1000.0f - beside.Hp(), c.nearHits[1]);
        EXPECT_EQ(!ball->IsInUse(), c.returnedAtFirstImpact);
        if (ball->IsInUse()) ball->ReturnToPool();
        for (TestEnemy* e : {&first, &beside}) {
            EnemiesManager::UnregisterEnemy(e->enemy);
            engine::DestroyNow(e->enemy->GetSceneObject());
        }
        Steps(1);
    }
}

TEST_F(BallProjectileTest, ASecondImpactOfAnExplodedBallDealsItsDirectHitButNoSecondBlast) {
    TestEnemy first = Spawn({0, 0, 2});
    TestEnemy second = Spawn({0, 0, 5});
    TestEnemy bystander = Spawn({1.0f, 0, 5});
    ProjectilePool* pool = MakePool<ExplodingBallProjectile>("Exploding");
    auto* ball = Fire<ExplodingBallProjectile>(pool, {0, 0, 0}, {0, 0, 20}, 10.0f, 10.0f);
    ball->SetBlastDamage(5.0f);
    ball->SetBlastRadius(1.2f);
    Steps(60);
    EXPECT_FLOAT_EQ(1000.0f - first.Hp(), 15.0f);
    EXPECT_FLOAT_EQ(1000.0f - second.Hp(), 10.0f);
    EXPECT_FLOAT_EQ(bystander.Hp(), 1000.0f);
    EXPECT_TRUE(ball->HasExploded());
}

}  // namespace
}  // namespace projectiletest
