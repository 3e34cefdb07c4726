// A frame of a match with a kunai tower firing bursts at a standing enemy once warm (its
// target search, aiming, cadence and the projectiles it takes from its pool, in flight and
// going back), against the same frame of the match without the tower. "allocs" counts heap
// allocations per frame; "hits" the shots that reached the enemy in the whole run.
// The counting allocator pairs malloc and free itself; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProfileStore.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Weapons/WeaponKunai.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int EnemyLayer = 6;
constexpr int WarmFrames = 600;
// Each shot takes 1 of it: what is left counts the hits.
constexpr float EnemyHealth = 1.0e7f;

// A playing match: the controller, its statistics, the enemy registry, a kunai pool and an
// enemy that does not die.
std::unique_ptr<engine::HeadlessRunner> MakeMatch() {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    static bool opened = false;
    if (!opened) {
        engine::ProfileStore::Open(benchsupport::BenchFolder::Shared().File("prefs.db"));
        GameDataSetup::RegisterAssetTypes();
        engine::SceneTemplate::RegisterType();
        Mobile::GameManager::MarkLoadedForTests();
        opened = true;
    }
    auto runner = std::make_unique<engine::HeadlessRunner>(0.02f);
    engine::Clock::SetFixedDeltaTime(0.02f);
    auto* controller = engine::SceneObject::Create("LevelManager");
    controller->SetActive(false);
    controller->AddComponent<GameplayQuestsUpdater>();
    controller->AddComponent<StatsManager>();
    controller->AddComponent<LevelManager>();
    controller->SetActive(true);
    engine::SceneObject::Create("Enemies")->AddComponent<EnemiesManager>();
    engine::SceneTemplate::Read(
        engine::Json::Parse(R"({"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{"KunaiProjectilePool":"kunai"}}],
            "Children":[{"Name":"Kunai","Components":[{"Type":"ProjectilePool","Id":"kunai"}]}]})"),
        "Templates/BenchPools")
        ->Clone();
    auto* proto = engine::SceneObject::Create("KunaiPrototype");
    proto->SetActive(false);
    auto* ball = proto->AddComponent<BallProjectile>();
    proto->AddComponent<engine::Collider>()->SetSphere({}, 0.12f);
    PoolsManager::KunaiProjectilePool()->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(ball)));

    auto* object = engine::SceneObject::Create("Enemy");
    object->SetLayer(EnemyLayer);
    object->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
    auto* enemy = object->AddComponent<EnemyBase>();
    auto* health = object->AddComponent<Health>();
    auto* solver = object->AddComponent<StatusEffectsSolver>();
    object->AddComponent<engine::Collider>()->SetSphere({}, 0.35f);
    object->AddComponent<engine::PhysicsBody>();
    solver->Setup(health);
    enemy->SetHealth(health);
    enemy->SetStatusEffectsSolver(solver);
    enemy->TakeFromPool();
    enemy->Setup(0, EnemyHealth, {}, 1, false, 0.0f);
    enemy->OnVisible();
    EnemiesManager::RegisterEnemy(enemy);
    engine::PhysicsWorld::SyncTransforms();
    return runner;
}

// A kunai tower at the origin: bursts of 3 shots, 0.3 s apart, a 0.5 s cooldown.
void PlaceKunai() {
    auto data = std::make_shared<GamePieceData>();
    data->Id = "weapons.kunai";
    GamePieceData::GamePieceStats row;
    row.Damage = 1.0f;
    row.Range = 4.0f;
    row.FireRate = 0.5f;
    row.ShotsAmount = 3;
    row.ShotsRate = 0.06f;
    row.ProjectileSpeed = 14.0f;
    row.Spread = 8.0f;
    row.ShotsPerSpread = 1;
    data->Stats = {row};
    auto* object = engine::SceneObject::Create("Kunai");
    auto* piece = object->AddComponent<GamePieceObject>();
    auto* tower = object->AddComponent<WeaponKunai>();
    piece->_tower = engine::Ref<PieceTower>(tower);
    piece->InitGamePiece(data, nullptr);
}

float Hits() {
    for (Health* health : engine::FindAllOf<Health>(true)) return EnemyHealth - health->CurrentHealth();
    return 0.0f;
}

void FiringFrame(benchmark::State& state) {
    auto runner = MakeMatch();
    PlaceKunai();
    runner->Step(WarmFrames);
    const long before = allocations.load();
    for (auto _ : state) runner->Step(1);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["hits"] = Hits();
    runner.reset();
    engine::Runtime::Reset();
}
BENCHMARK(FiringFrame);

// The plain baseline: the same match frame without the tower.
void FrameWithoutTower(benchmark::State& state) {
    auto runner = MakeMatch();
    runner->Step(WarmFrames);
    const long before = allocations.load();
    for (auto _ : state) runner->Step(1);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    runner.reset();
    engine::Runtime::Reset();
}
BENCHMARK(FrameWithoutTower);

}  // namespace
