// A playing match without a stage for the towers' benchmarks: the controller with its
// statistics, the enemy registry, and enemies that stand where they are put.
#pragma once

#include <filesystem>

#include "bench/support/BenchFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProfileStore.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"

namespace benchsupport {

// Which design data the match reads: the pack's, or none (the match plays on its defaults).
enum class BenchContent { Pack, None };

// A fresh runtime with a playing match on a 0.02 s physics step.
inline void MakeStandingMatch(BenchContent content = BenchContent::Pack) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    static bool opened = false;
    if (!opened) {
        engine::ProfileStore::Open(BenchFolder::Shared().File("prefs.db"));
        if (content == BenchContent::None) {
            std::filesystem::create_directories(BenchFolder::Shared().File("content"));
            engine::Assets::SetContentRoot(BenchFolder::Shared().File("content"));
        }
        GameDataSetup::RegisterAssetTypes();
        engine::SceneTemplate::RegisterType();
        Mobile::GameManager::MarkLoadedForTests();
        opened = true;
    }
    engine::Clock::SetFixedDeltaTime(0.02f);
    auto* controller = engine::SceneObject::Create("LevelManager");
    controller->SetActive(false);
    controller->AddComponent<GameplayQuestsUpdater>();
    controller->AddComponent<StatsManager>();
    controller->AddComponent<LevelManager>();
    controller->SetActive(true);
    engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
}

// An enemy standing at a point with a sphere collider, registered with the match; the caller
// syncs the physics world once all are placed.
inline EnemyBase* MakeStandingEnemy(int layer, engine::Vector3 at, float radius, float health) {
    auto* object = engine::SceneObject::Create("Enemy");
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(at);
    auto* enemy = object->AddComponent<EnemyBase>();
    auto* life = object->AddComponent<Health>();
    auto* solver = object->AddComponent<StatusEffectsSolver>();
    object->AddComponent<engine::Collider>()->SetSphere({}, radius);
    object->AddComponent<engine::PhysicsBody>();
    solver->Setup(life);
    enemy->SetHealth(life);
    enemy->SetStatusEffectsSolver(solver);
    enemy->TakeFromPool();
    enemy->Setup(0, health, {}, 1, false, 0.0f);
    EnemiesManager::RegisterEnemy(enemy);
    return enemy;
}

}  // namespace benchsupport
