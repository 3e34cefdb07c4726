// Ballistic projectiles: the arc's flight time, degenerate arcs, the frozen flight, blasts
// with their collider limits and side, slows per bomb, the hand-back after landing (with and
// without a stop relay), clouds, the skill drop, and blasts set off inside another blast.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/Particles.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/SkillProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace projectiletest {
namespace {

class BombProjectileTest : public ProjectileWorld {
protected:
    // A pool of bombs authored as a template is: the art and a short explosion below the bomb,
    // without a stop relay.
    ProjectilePool* MakeExplodingBombPool() {
        static constexpr const char* Tree = R"({
            "Name": "Bomb", "Components": [{"Type": "BombProjectile",
                "Fields": {"_art": ["art"], "_explosionEffect": "explosion"}}],
            "Children": [
                {"Name": "Art", "Id": "art"},
                {"Name": "Explosion", "Components": [{"Type": "ParticleSystem", "Id": "explosion",
                    "Fields": {"duration": 0.5, "burst": 3, "rateOverTime": 0.0,
                               "startLifetime": {"min": 0.2, "max": 0.2}}}]}]})";
        auto* pool = engine::SceneObject::Create("BombPool")->AddComponent<ProjectilePool>();
        pool->SetTemplate(PoolTemplate(engine::SceneTemplate::Read(engine::Json::Parse(Tree), "Templates/Bomb")));
        return pool;
    }

    // Steps until the projectile has landed (or the limit); the number of steps taken.
    int StepsToLanding(BallisticProjectile* projectile, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (projectile->HasLanded() || !projectile->IsInUse()) return i;
        }
        return -1;
    }
};

struct ArcCase {
    float speed;
    float expectedSeconds;  // of game time
};

TEST_F(BombProjectileTest, AnArcRisesFiveUnitsAndLastsItsFlightTimeDividedBySpeed) {
    // Level ends, peak 5 above: T = 2 sqrt(10 / 9.81), about 2.019 s.
    const float T = 2.0f * std::sqrt(10.0f / 9.81f);
    const ArcCase cases[] = {{1.0f, T}, {2.0f, T / 2.0f}};
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
        auto* bomb = Fire<BombProjectile>(pool, {0, 0, 0}, {4, 0, 0}, 1.0f, c.speed);
        EXPECT_NEAR(bomb->GetTotalTime(), 2.019f, 0.001f);
        float highest = 0.0f;
        int steps = 0;
        while (bomb->IsInUse() && steps < 500) {
            Steps(1);
            ++steps;
            if (bomb->IsInUse()) highest = std::max(highest, bomb->GetTransform()->Position().y);
        }
        // Without an effect the bomb goes back at its landing step.
        EXPECT_EQ(steps, static_cast<int>(std::ceil(c.expectedSeconds / StepTime - 1e-3f)));
        EXPECT_NEAR(highest, 5.0f, 0.05f);
    }
}

TEST_F(BombProjectileTest, AHigherLandingPointStillPeaksAboveTheHigherEnd) {
    ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
    auto* bomb = Fire<BombProjectile>(pool, {0, 0, 0}, {0, 2, 3}, 1.0f, 1.0f);
    // Up 7 to the peak, down 5 to the target.
    EXPECT_NEAR(bomb->GetTotalTime(), std::sqrt(14.0f / 9.81f) + std::sqrt(10.0f / 9.81f), 1e-4f);
    EXPECT_NEAR(bomb->GetInitialVelocity().y, std::sqrt(2.0f * 9.81f * 7.0f), 1e-3f);
}

struct DegenerateCase {
    const char* what;
    float arcHeight;
    float speed;
    engine::Vector3 target;
};

TEST_F(BombProjectileTest, FlightsWithoutSpeedOrWithoutArcLandAtTheirTargetAtOnceInsteadOfHanging) {
    const DegenerateCase cases[] = {
        {"speed 0", 5.0f, 0.0f, {3, 0, 0}},
        {"no arc, level", 0.0f, 1.0f, {3, 0, 0}},
        {"no arc, at the start point", 0.0f, 1.0f, {0, 0, 0}},
        {"negative arc", -2.0f, 1.0f, {3, 0, 0}},
    };
    for (const DegenerateCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnemy enemy = Spawn(c.target);
        ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
        auto* bomb = dynamic_cast<BombProjectile*>(pool->Get(7.0f, c.speed, "weapons.test", DamageType::None, false));
        bomb->SetArcHeight(c.arcHeight);
        bomb->GetTransform()->SetPosition({0, 0, 0});
        bomb->SetTarget(c.target);
        bomb->GetSceneObject()->SetActive(true);
        EXPECT_TRUE(std::isfinite(bomb->GetInitialVelocity().x));
        Steps(1);
        EXPECT_FALSE(bomb->IsInUse());
        EXPECT_FLOAT_EQ(1000.0f - enemy.Hp(), 7.0f);
        EnemiesManager::UnregisterEnemy(enemy.enemy);
        engine::DestroyNow(enemy.enemy->GetSceneObject());
        Steps(1);
    }
}

TEST_F(BombProjectileTest, APausedMatchFreezesABombMidAirAndItsRunningExplosion) {
    ProjectilePool* pool = MakeExplodingBombPool();
    auto* bomb = Fire<BombProjectile>(pool, {0, 0, 0}, {4, 0, 0}, 1.0f, 1.0f);
    Steps(30);
    const engine::Vector3 midAir = bomb->GetTransform()->Position();
    LevelManager::Pause(true);
    Steps(300);
    EXPECT_EQ(bomb->GetTransform()->Position(), midAir);
    LevelManager::Pause(false);
    EXPECT_GT(StepsToLanding(bomb), 0);
    auto* effect = bomb->GetSceneObject()->ComponentInChildren<engine::ParticleSystem>(true);
    Steps(2);
    LevelManager::Pause(true);
    Steps(2);
    EXPECT_TRUE(effect->IsPaused());
    Steps(300);
    EXPECT_TRUE(bomb->IsInUse());  // a paused explosion never ends
    LevelManager::Pause(false);
    Steps(2);
    EXPECT_FALSE(effect->IsPaused());
    Steps(60);
    EXPECT_FALSE(bomb->IsInUse());
}

TEST_F(BombProjectileTest, ABlastHitsAtMostTwentyCollidersAndOnlyItsOwnSide) {
    std::vector<TestEnemy> near;
    for (int i = 0; i < 25; ++i) near.push_back(Spawn({0.02f * static_cast<float>(i), 0, 0}));
    TestEnemy rival = Spawn({0, 0, 0.1f}, 1000.0f, true);
    ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
    auto* bomb = Fire<BombProjectile>(pool, {0, 0, -3}, {0, 0, 0}, 10.0f, 4.0f);
    bomb->SetBlastRadius(1.0f);
    StepsToLanding(bomb);
    int hit = 0;
    for (const TestEnemy& e : near) hit += e.Hp() < 1000.0f ? 1 : 0;
    // The rival's collider takes one of the twenty places, but is not hit.
    EXPECT_EQ(hit, 19);
    EXPECT_FLOAT_EQ(rival.Hp(), 1000.0f);
    // The nearest ones come first: the enemy at the very centre was hit.
    EXPECT_LT(near[0].Hp(), 1000.0f);
    EXPECT_FLOAT_EQ(near[24].Hp(), 1000.0f);
}

TEST_F(BombProjectileTest, EachBombGivesItsOwnSlowAndNeverTwoToOneEnemy) {
    TestEnemy enemy = Spawn({0, 0, 0});
    ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
    auto fire = [&](float stunTime) {
        auto* bomb = dynamic_cast<BombProjectile*>(pool->Get(1.0f, 4.0f, 2.0f, 0.5f, "weapons.freeze", DamageType::None, false));
        bomb->SetStunTime(stunTime);
        bomb->GetTransform()->SetPosition({0, 0, -2});
        bomb->SetTarget({0, 0, 0});
        bomb->GetSceneObject()->SetActive(true);
        return bomb;
    };
    BombProjectile* a = fire(0.0f);
    StepsToLanding(a);
    EXPECT_TRUE(enemy.solver->StatusEffects().empty());  // damage without a slow
    EXPECT_FLOAT_EQ(1000.0f - enemy.Hp(), 1.0f);
    BombProjectile* b = fire(2.0f);
    BombProjectile* c = fire(2.0f);  // a second bomb in the air at once: a second source
    StepsToLanding(b);
    StepsToLanding(c);
    EXPECT_EQ(enemy.solver->StatusEffects().size(), 2u);
    EXPECT_FLOAT_EQ(enemy.solver->GetSpeedModifier(), 0.5f);  // one slow id: the strongest counts
}

TEST_F(BombProjectileTest, ALandedEffectWithoutStopRelayStillHandsTheBombBack) {
    ProjectilePool* pool = MakeExplodingBombPool();
    auto* bomb = Fire<BombProjectile>(pool, {0, 0, -1}, {0, 0, 0}, 1.0f, 4.0f);
    bomb->SetBlastRadius(2.0f);
    StepsToLanding(bomb);
    EXPECT_TRUE(bomb->IsInUse());  // the explosion plays
    Steps(60);
    EXPECT_FALSE(bomb->IsInUse());
    // Back in the pool with its effect as it was authored.
    engine::ParticleSystem* copyEffect = bomb->GetSceneObject()->ComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(copyEffect, nullptr);
    EXPECT_EQ(copyEffect->GetTransform()->LocalScale(), engine::Vector3(1.0f));
}

TEST_F(BombProjectileTest, APoisonCloudDamagesOnlyThroughItsEffectsAndReachesLateComers) {
    TestEnemy early = Spawn({0, 0, 0});
    ProjectilePool* pool = MakePool<PoisonBombProjectile>("Poison", 0.0f);
    auto* cloud = Fire<PoisonBombProjectile>(pool, {0, 0, -2}, {0, 0, 0}, 3.0f, 4.0f);
    cloud->SetBlastRadius(1.0f);
    cloud->SetTickRate(0.5f);
    cloud->SetTickTime(2.0f);
    cloud->SetHangTime(3.0f);  // no effect: the hang time ends the cloud
    StepsToLanding(cloud);
    Steps(1);
    EXPECT_FLOAT_EQ(early.Hp(), 1000.0f);  // no direct damage
    ASSERT_EQ(early.solver->StatusEffects().size(), 1u);
    auto* tick = dynamic_cast<StatusEffect_TickDamage*>(early.solver->StatusEffects()[0].Get());
    ASSERT_NE(tick, nullptr);
    EXPECT_FLOAT_EQ(tick->GetDamage(), 3.0f);
    TestEnemy late = Spawn({0.3f, 0, 0});
    Steps(26);  // past the next damage tick
    EXPECT_EQ(late.solver->StatusEffects().size(), 1u);
    Steps(150);
    EXPECT_FALSE(cloud->IsInUse());
}

TEST_F(BombProjectileTest, ACloudReachesAtMostTenColliders) {
    std::vector<TestEnemy> crowd;
    for (int i = 0; i < 14; ++i) crowd.push_back(Spawn({0.03f * static_cast<float>(i), 0, 0}));
    ProjectilePool* pool = MakePool<PoisonBombProjectile>("Poison", 0.0f);
    auto* cloud = Fire<PoisonBombProjectile>(pool, {0, 0, -2}, {0, 0, 0}, 3.0f, 4.0f);
    cloud->SetHangTime(1.0f);
    cloud->SetTickTime(2.0f);
    StepsToLanding(cloud);
    Steps(1);
    int reached = 0;
    for (const TestEnemy& e : crowd) reached += e.solver->StatusEffects().empty() ? 0 : 1;
    EXPECT_EQ(reached, 10);
}

std::vector<SkillProjectile::SkillDrop>& Drops() {
    static std::vector<SkillProjectile::SkillDrop> drops;
    return drops;
}

TEST_F(BombProjectileTest, ASkillProjectileDropsItsSkillWhereItLandsAndGoesBackToItsPool) {
    Drops().clear();
    SkillProjectile::SetSkillDropper([](const SkillProjectile::SkillDrop& drop) { Drops().push_back(drop); });
    auto skill = std::make_shared<SkillData>();
    ProjectilePool* pool = MakePool<SkillProjectile>("Mine", 0.0f);
    auto* mine = dynamic_cast<SkillProjectile*>(pool->Get(40.0f, 3.0f, "items.mine", DamageType::None, true));
    mine->SetSkill(skill);
    mine->SetBlastRadius(1.5f);
    mine->GetTransform()->SetPosition({0, 0, 0});
    mine->SetTarget({2, 0, 1});
    mine->GetSceneObject()->SetActive(true);
    StepsToLanding(mine);
    SkillProjectile::SetSkillDropper(nullptr);
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0].point, engine::Vector3(2, 0, 1));
    EXPECT_FLOAT_EQ(Drops()[0].damage, 40.0f);
    EXPECT_FLOAT_EQ(Drops()[0].blastRadius, 1.5f);
    EXPECT_TRUE(Drops()[0].aiMode);
    EXPECT_FALSE(mine->IsInUse());
    EXPECT_EQ(pool->CountInactive(), 1);
}

TEST_F(BombProjectileTest, ABlastWhoseKillSetsOffAnotherBlastKeepsItsOwnResults) {
    // The first bomb's nearest enemy dies, and its death lands a second bomb elsewhere at once
    // (an exploding enemy); the first blast still reaches the rest of its enemies, once each.
    TestEnemy victim = Spawn({0, 0, 0}, 5.0f);
    TestEnemy a1 = Spawn({0.4f, 0, 0});
    TestEnemy a2 = Spawn({0.6f, 0, 0});
    TestEnemy b1 = Spawn({10.0f, 0, 0});
    TestEnemy b2 = Spawn({10.4f, 0, 0});
    ProjectilePool* pool = MakePool<BombProjectile>("Bomb", 0.0f);
    auto* second = dynamic_cast<BombProjectile*>(pool->Get(7.0f, 1.0f, "enemies.explosive", DamageType::None, false));
    second->GetTransform()->SetPosition({10, 0, 0});
    second->GetSceneObject()->SetActive(false);
    victim.health->SubscribeDeath([second] { second->HitTarget(); });
    auto* first = Fire<BombProjectile>(pool, {0, 0, -1}, {0, 0, 0}, 10.0f, 4.0f);
    StepsToLanding(first);
    EXPECT_FLOAT_EQ(1000.0f - a1.Hp(), 10.0f);
    EXPECT_FLOAT_EQ(1000.0f - a2.Hp(), 10.0f);
    EXPECT_FLOAT_EQ(1000.0f - b1.Hp(), 7.0f);
    EXPECT_FLOAT_EQ(1000.0f - b2.Hp(), 7.0f);
}

}  // namespace
}  // namespace projectiletest

namespace projectiletest {
namespace {

TEST_F(BombProjectileTest, TheBlastKindsLandTheirOwnEffects) {
    // A coin bomb raises the coins of an enemy but not of a boss; a slowing trap without
    // damage slows without hurting; a burning bomb hurts and leaves damage over time.
    TestEnemy plain = Spawn({0, 0, 0});
    TestEnemy boss = Spawn({0.2f, 0, 0});
    boss.enemy->SetAsBoss();
    ProjectilePool* coins = MakePool<CoinsBombProjectile>("Coins", 0.0f);
    auto* coinBomb = Fire<CoinsBombProjectile>(coins, {0, 0, -1}, {0, 0, 0}, 1.0f, 4.0f);
    coinBomb->SetCoinsMultiplier(2.0f);
    StepsToLanding(coinBomb);
    EXPECT_EQ(plain.enemy->GetCoins(), 6);
    EXPECT_EQ(boss.enemy->GetCoins(), 3);
    EXPECT_FLOAT_EQ(1000.0f - plain.Hp(), 1.0f);

    ProjectilePool* slows = MakePool<SlowProjectile>("Slow", 0.0f);
    auto* trap = dynamic_cast<SlowProjectile*>(slows->Get(0.0f, 4.0f, 3.0f, 0.25f, "items.trap", DamageType::None, false));
    trap->GetTransform()->SetPosition({0, 0, -1});
    trap->SetTarget({0, 0, 0});
    trap->GetSceneObject()->SetActive(true);
    StepsToLanding(trap);
    EXPECT_FLOAT_EQ(1000.0f - plain.Hp(), 1.0f);  // no damage from the trap
    EXPECT_FLOAT_EQ(plain.solver->GetSpeedModifier(), 0.25f);

    ProjectilePool* burning = MakePool<TickDamageBombProjectile>("Burning", 0.0f);
    auto* fire = Fire<TickDamageBombProjectile>(burning, {0, 0, -1}, {0, 0, 0}, 5.0f, 4.0f);
    fire->SetTickDamage(2.0f);
    fire->SetTickRate(0.5f);
    fire->SetTickTime(3.0f);
    StepsToLanding(fire);
    EXPECT_FLOAT_EQ(1000.0f - plain.Hp(), 6.0f);
    bool burns = false;
    for (const auto& ref : plain.solver->StatusEffects())
        if (auto* tick = dynamic_cast<StatusEffect_TickDamage*>(ref.Get())) burns = tick->GetDamage() == 2.0f;
    EXPECT_TRUE(burns);
    EXPECT_FALSE(fire->IsInUse());  // without an effect, back at once
}

TEST_F(BombProjectileTest, ABurningAreaTicksAtOnceThenEveryIntervalAndLeavesAfterItsHangTime) {
    TestEnemy enemy = Spawn({0, 0, 0});
    ProjectilePool* pool = MakePool<TickDamageSkill>("Ground", 0.0f);
    auto* ground = Fire<TickDamageSkill>(pool, {0, 0, -1}, {0, 0, 0}, 4.0f, 4.0f);
    ground->SetTickRate(0.5f);
    ground->SetTickTime(0.2f);  // short effects: each tick of the area gives a new one
    ground->SetHangTime(1.0f);
    StepsToLanding(ground);
    Steps(1);
    EXPECT_EQ(enemy.solver->StatusEffects().size(), 1u);
    Steps(48);  // just under a second on the ground
    EXPECT_TRUE(ground->IsInUse());
    Steps(4);
    EXPECT_FALSE(ground->IsInUse());
}

}  // namespace
}  // namespace projectiletest
