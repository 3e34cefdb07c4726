// What every projectile shares: the pool's three ways of filling one (no look of an earlier use
// survives the basic form), the ball's status roll, and the homing ball's strict range.
#include <gtest/gtest.h>

#include "engine/render/Renderers.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "tests/towers/Projectiles/ProjectileWorld.h"

namespace projectiletest {
namespace {

// Takes balls from pools built on test prototypes and checks what a take resets, when a hit leaves
// a status, when a homing ball turns, and which health, solver and enemy an object resolves to.
// Prototypes are finished before the first Get, as the pool's objects are copies of them. The
// reuse tests return an object and take it again, relying on getting the same one back. Table rows
// share one match, so each row removes its enemy from the registry and destroys it before the next
// begins.
class ProjectileTest : public ProjectileWorld {};

TEST_F(ProjectileTest, ThePoolFillsAProjectileAndTheBasicFormClearsTheLookOfAnEarlierUse) {
    BallProjectile* prototype = nullptr;
    ProjectilePool* pool = MakePool<BallProjectile>("Ball", 0.1f, &prototype);
    // The child is hung on the prototype before the first take, so the pool's copy has a sprite of
    // its own to colour.
    auto* art = engine::SceneObject::Create("Art");
    art->GetTransform()->SetParent(prototype->GetTransform());
    art->AddComponent<engine::SpriteRenderer>();

    const engine::Color red{1, 0, 0, 1};
    Projectile* coloured = pool->Get(3.0f, 6.0f, engine::Vector3(0.8f), red, red, "weapons.a", DamageType::Fire, true);
    ASSERT_NE(coloured, nullptr);
    EXPECT_FLOAT_EQ(coloured->Damage, 3.0f);
    EXPECT_FLOAT_EQ(coloured->Speed, 6.0f);
    EXPECT_EQ(coloured->GetSourceId(), std::optional<std::string_view>("weapons.a"));
    EXPECT_EQ(coloured->GetDamageType(), DamageType::Fire);
    EXPECT_TRUE(coloured->IsAiProjectile());
    EXPECT_FALSE(coloured->GetSceneObject()->ActiveSelf());
    // Searches with the inactive included, since the projectile is still switched off. The pointer
    // stays good after the return, because the object is kept and reused.
    auto* sprite = coloured->GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->color, red);
    EXPECT_EQ(coloured->GetTransform()->LocalScale(), engine::Vector3(0.8f));
    coloured->ReturnToPool();

    Projectile* stunning = pool->Get(1.0f, 2.0f, 1.5f, 0.4f, "weapons.b", DamageType::None, false);
    // Fatal on purpose: the checks below read the sprite found on the first take, which says
    // nothing if another object came out.
    ASSERT_EQ(stunning, coloured);  // the same object again, last in first out
    // The stun form takes neither colour nor scale, so the red and the 0.8 of the first use must
    // have been put back to white and 1.
    EXPECT_EQ(sprite->color, engine::Color::White);
    EXPECT_EQ(stunning->GetTransform()->LocalScale(), engine::Vector3(1.0f));
    EXPECT_FLOAT_EQ(stunning->StunTime, 1.5f);
    EXPECT_FLOAT_EQ(stunning->StunMod, 0.4f);
    EXPECT_FALSE(stunning->IsAiProjectile());
}

// A pooled projectile spends its pierces and may carry the pierce another kind sharing the pool
// wrote on it: every take starts again from the template's values.
TEST_F(ProjectileTest, EveryTakeStartsFromTheTemplatesPierceWhateverTheLastUseLeft) {
    BallProjectile* prototype = nullptr;
    ProjectilePool* pool = MakePool<BallProjectile>("Ball", 0.1f, &prototype);
    // Written on the prototype after the pool was made but before any take, so these are the
    // values each take has to restore.
    prototype->SetPiercingTargets(2);
    prototype->SetPiercingDamageReduction(0.5f);

    Projectile* first = pool->Get(1.0f, 1.0f, "weapons.a", DamageType::None, false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetPiercingTargets(), 2);
    // Two pierces are spent, 2 to 1 to 0; both calls succeed, and only afterwards is there nothing
    // left to pierce with.
    EXPECT_TRUE(first->PeirceTarget());
    EXPECT_TRUE(first->PeirceTarget());
    EXPECT_FALSE(first->CanPeirce());
    first->ReturnToPool();

    Projectile* again = pool->Get(1.0f, 1.0f, "weapons.a", DamageType::None, false);
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->GetPiercingTargets(), 2) << "the spent pierces come back";
    // Another kind writes its own pierce on the shared pool's projectile.
    again->SetPiercingTargets(7);
    again->SetPiercingDamageReduction(0.9f);
    again->ReturnToPool();

    const engine::Color white{1, 1, 1, 1};
    // Taken through the colour form this time, so the restoring is shown for both ways of filling:
    // 7 goes back to 2 and 0.9 to 0.5.
    Projectile* coloured = pool->Get(1.0f, 1.0f, engine::Vector3(1.0f), white, white, "weapons.b", DamageType::None, false);
    ASSERT_EQ(coloured, first);
    EXPECT_EQ(coloured->GetPiercingTargets(), 2);
    EXPECT_FLOAT_EQ(coloured->GetPiercingDamageReduction(), 0.5f);
}

struct RollCase {
    float rate;
    bool applied;
};

TEST_F(ProjectileTest, ABallGivesItsDamageOverTimeAtARateOf100AndNeverAt0) {
    for (const RollCase c : {RollCase{100.0f, true}, RollCase{0.0f, false}}) {
        SCOPED_TRACE(c.rate);
        TestEnemy enemy = Spawn({0, 0, 1});
        ProjectilePool* pool = MakePool<BallProjectile>("Ball");
        auto* ball = Fire<BallProjectile>(pool, {0, 0, 0}, {0, 0, 5}, 2.0f, 10.0f, "weapons.kunai.venom");
        // The status values are set after the ball is active but before any step, so they are in
        // place when the contact comes.
        ball->SetStatusApplyRate(c.rate);
        ball->SetTickDamage(3.0f);
        ball->SetTickRate(0.5f);
        ball->SetTickTime(2.0f);
        // At speed 10 the ball moves 0.2 per step and touches the enemy, 1 unit away, after a few
        // steps. The whole run lasts 0.2 s, less than the 0.5 s tick interval, so the loss is the
        // direct hit's 2 alone.
        Steps(10);
        EXPECT_FLOAT_EQ(1000.0f - enemy.Hp(), 2.0f);
        ASSERT_EQ(enemy.solver->StatusEffects().size(), c.applied ? 1u : 0u);
        if (c.applied) {
            auto* tick = dynamic_cast<StatusEffect_TickDamage*>(enemy.solver->StatusEffects()[0].Get());
            ASSERT_NE(tick, nullptr);
            EXPECT_FLOAT_EQ(tick->GetDamage(), 3.0f);
            // The status takes the ball's source id as its own id, which ties it to the weapon
            // that fired.
            EXPECT_EQ(tick->GetStatusId(), "weapons.kunai.venom");
            EXPECT_FLOAT_EQ(tick->GetStatusTime(), 2.0f);
        }
        // Leaves the registry before being destroyed, so that the registry does not keep a dead
        // enemy. The next row spawns at the same spot.
        EnemiesManager::UnregisterEnemy(enemy.enemy);
        engine::DestroyNow(enemy.enemy->GetSceneObject());
        Steps(1);
    }
}

struct HomingCase {
    float distance;
    bool turns;
};

TEST_F(ProjectileTest, AHomingBallTurnsOnlyTowardAnEnemyStrictlyInsideItsRange) {
    for (const HomingCase c : {HomingCase{1.0f, false}, HomingCase{0.9f, true}}) {
        SCOPED_TRACE(c.distance);
        // Radii of 0.05 keep ball and enemy apart at both distances, so no hit can end the ball
        // before its direction is read.
        TestEnemy enemy = Spawn({c.distance, 0, 0}, 1000.0f, false, 0.05f);
        enemy.enemy->IsVisible = true;
        ProjectilePool* pool = MakePool<BallProjectileHoming>("Homing", 0.05f);
        // Speed 0: the ball stays where it measures from.
        auto* ball = Fire<BallProjectileHoming>(pool, {0, 0, 0}, {0, 0, 5}, 1.0f, 0.0f);
        // The rows stand on either side of the limit: an enemy at exactly 1.0 is out of range, one
        // at 0.9 is in.
        ball->homingRange = 1.0f;
        Steps(1);
        const float angle = engine::SignedAngle(engine::Vector3Forward, ball->GetTransform()->Forward(), engine::Vector3Up);
        // The ball faces +z and the enemy stands at +x, so a positive angle is a turn toward it.
        // One step need not complete the turn; more than 1 degree is enough.
        if (c.turns) EXPECT_GT(angle, 1.0f);
        else EXPECT_NEAR(angle, 0.0f, 1e-3f);
        // At speed 0 the ball would never reach its target point, so it is sent back by hand.
        ball->ReturnToPool();
        EnemiesManager::UnregisterEnemy(enemy.enemy);
        engine::DestroyNow(enemy.enemy->GetSceneObject());
        Steps(1);
    }
}

// Parts of other classes than the match's own: a derived health and solver, and a health port
// that is no Health at all (the object's own Health then stands in).
struct ArmouredHealth : Health {};
// Adds no behaviour, just another dynamic type, so a lookup that compared exact classes would miss
// it.
struct WatchfulSolver : StatusEffectsSolver {};
// Satisfies the enemy's health port without deriving from Health, so casting the port to Health
// gives null. The empty bodies let the enemy's setup run against it.
struct ForeignHealth : engine::Component, EnemyHealthPort {
    float GetCurrentHealth() const override { return 1.0f; }
    void SetMaxHealth(float) override {}
    void SetAiTarget(bool) override {}
    void SubscribeChanged(EnemyBase*) override {}
    void UnsubscribeChanged(EnemyBase*) override {}
};

// The target of a collider's object is what casting the registered enemy's parts gives, whatever
// their exact class; of an enemy the registry of the projectile's side does not hold, the
// object's own health and solver.
TEST_F(ProjectileTest, TargetsAreTheEnemysPartsWhateverTheirClass) {
    enum class Parts { Own, Derived, ForeignHealthPort };
    struct Case {
        const char* name;
        Parts parts;
        bool aiProjectile;
    };
    const Case cases[] = {
        {"own parts", Parts::Own, false},
        {"derived parts", Parts::Derived, false},
        {"a port that is no health", Parts::ForeignHealthPort, false},
        {"an enemy of the other side", Parts::Own, true},
    };
    ProjectilePool* pool = MakePool<BallProjectile>("Ball");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = engine::SceneObject::Create("Enemy");
        auto* enemy = object->AddComponent<EnemyBase>();
        Health* health = c.parts == Parts::Derived ? object->AddComponent<ArmouredHealth>() : object->AddComponent<Health>();
        StatusEffectsSolver* solver = c.parts == Parts::Derived ? object->AddComponent<WatchfulSolver>()
                                                                : object->AddComponent<StatusEffectsSolver>();
        solver->Setup(health);
        EnemyHealthPort* port = health;
        // The real Health stays on the object and the solver stays bound to it; only the enemy's
        // port is swapped, which leaves the object's own Health to be found.
        if (c.parts == Parts::ForeignHealthPort) port = object->AddComponent<ForeignHealth>();
        enemy->SetHealth(port);
        enemy->SetStatusEffectsSolver(solver);
        enemy->TakeFromPool();
        enemy->Setup(0, 100.0f, engine::Color{}, 3, false, 0.0f);
        EnemiesManager::RegisterEnemy(enemy);

        auto* projectile = Fire<BallProjectile>(pool, {0, 0, 0}, {0, 0, 5}, 1.0f, 0.0f, "weapons.test", c.aiProjectile);
        // Asked directly with the object, so no collider or physics step is needed; the ball has
        // speed 0 and stays put.
        const Projectile::Target target = projectile->FindTarget(object);
        // True when the registry route gives the answer. In the third row the enemy is registered,
        // but its port is no Health; in the fourth the projectile looks in the other side's
        // registry.
        const bool registered = !c.aiProjectile && c.parts != Parts::ForeignHealthPort;
        EXPECT_EQ(target.health, registered ? dynamic_cast<Health*>(enemy->GetHealth()) : health);
        EXPECT_EQ(target.solver, solver);
        // Without the registry route, the enemy is whichever one the object's own Health refers
        // to.
        EXPECT_EQ(target.enemy, registered ? enemy : health->GetEnemyBase());
        // Side depends on the projectile alone here: the foreign port row falls back to the
        // object's parts and still counts as the same side.
        EXPECT_EQ(target.sameSide, !c.aiProjectile);
        projectile->ReturnToPool();
        EnemiesManager::UnregisterEnemy(enemy);
        engine::DestroyNow(object);
    }
}

}  // namespace
}  // namespace projectiletest
