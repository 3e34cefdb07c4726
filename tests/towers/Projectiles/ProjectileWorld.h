// A playing match for projectile tests: the controller with its run statistics, the enemy
// registry, stationary enemies of either side with real health, status solvers and colliders
// on the enemy layer, and pools of projectiles made from prototypes built in the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/Projectile.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace projectiletest {

constexpr int EnemyLayer = 6;  // mask 64
constexpr float StepTime = 0.02f;

struct TestEnemy {
    EnemyBase* enemy = nullptr;
    Health* health = nullptr;
    StatusEffectsSolver* solver = nullptr;
    float Hp() const { return health->CurrentHealth(); }
};

class ProjectileWorld : public testsupport::HeadlessWorld {
protected:
    ~ProjectileWorld() override {
        GameData::ResetForTests();
        Mobile::GameManager::ResetForTests();
        BetterTimer::Timescale = 1.0f;
    }

    void SetUp() override {
        HeadlessWorld::SetUp();
        GameData::ResetForTests();
        GameDataSetup::RegisterAssetTypes();
        Mobile::GameManager::MarkLoadedForTests();
        engine::Clock::SetFixedDeltaTime(StepTime);
        auto* controller = engine::SceneObject::Create("LevelManager");
        controller->SetActive(false);
        controller->AddComponent<GameplayQuestsUpdater>();
        controller->AddComponent<StatsManager>();
        level = controller->AddComponent<LevelManager>();
        controller->SetActive(true);
        engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
        ASSERT_TRUE(LevelManager::IsPlaying());
    }

    // A registered enemy standing at the point.
    TestEnemy Spawn(engine::Vector3 position, float health = 1000.0f, bool ai = false, float radius = 0.35f) {
        auto* object = engine::SceneObject::Create("Enemy");
        object->SetLayer(EnemyLayer);
        object->GetTransform()->SetPosition(position);
        TestEnemy made;
        made.enemy = object->AddComponent<EnemyBase>();
        made.health = object->AddComponent<Health>();
        made.solver = object->AddComponent<StatusEffectsSolver>();
        object->AddComponent<engine::Collider>()->SetSphere({}, radius);
        object->AddComponent<engine::PhysicsBody>();
        made.solver->Setup(made.health);
        made.enemy->SetHealth(made.health);
        made.enemy->SetStatusEffectsSolver(made.solver);
        made.enemy->TakeFromPool();
        made.enemy->SetAiMode(ai);
        made.enemy->Setup(0, health, engine::Color{}, 3, false, 0.0f);
        EnemiesManager::RegisterEnemy(made.enemy);
        engine::PhysicsWorld::SyncTransforms();
        return made;
    }

    // A pool whose objects are copies of an inactive prototype carrying the projectile class
    // and, unless radius is 0, a sphere collider (no body: projectiles never touch each other).
    template <class TProjectile>
    ProjectilePool* MakePool(const std::string& name, float radius = 0.1f, TProjectile** prototype = nullptr) {
        auto* proto = engine::SceneObject::Create(name + "Prototype");
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        if (radius > 0.0f) proto->AddComponent<engine::Collider>()->SetSphere({}, radius);
        if (prototype) *prototype = projectile;
        auto* pool = engine::SceneObject::Create(name + "Pool")->AddComponent<ProjectilePool>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
        return pool;
    }

    // Takes, places, aims and activates a projectile, as the firing code does.
    template <class TProjectile>
    TProjectile* Fire(ProjectilePool* pool, engine::Vector3 from, engine::Vector3 to, float damage, float speed,
                      const std::string& source = "weapons.test", bool ai = false) {
        auto* projectile = dynamic_cast<TProjectile*>(pool->Get(damage, speed, source, DamageType::None, ai));
        EXPECT_NE(projectile, nullptr);
        if (!projectile) return nullptr;
        projectile->GetTransform()->SetPosition(from);
        projectile->SetTarget(to);
        projectile->GetSceneObject()->SetActive(true);
        return projectile;
    }

    // Frames of the length of one physics step, so that every frame runs exactly one.
    void Steps(int steps) { Step(steps, StepTime); }

    testsupport::TempStore store;
    LevelManager* level = nullptr;
};

}  // namespace projectiletest
