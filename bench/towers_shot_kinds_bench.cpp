// A frame of a match with one tower firing at a standing enemy once warm (target
// search, its own firing rule, the projectiles taken, in flight and going back), one benchmark
// per firing rule, against the same frame without a tower. "allocs" counts heap allocations
// per frame; "hits" the damage the enemy took in the whole run.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "bench/support/StandingMatch.h"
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
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Projectiles/ScatterProjectile.h"
#include "src/towers/Weapons/WeaponBall.h"
#include "src/towers/Weapons/WeaponColt.h"
#include "src/towers/Weapons/WeaponKunai.h"
#include "src/towers/Weapons/WeaponScatterGun.h"
#include "src/towers/Weapons/WeaponShuriken.h"
#include "src/towers/Weapons/WeaponUzi.h"

namespace {

constexpr int EnemyLayer = 6;
constexpr int WarmFrames = 600;
constexpr float EnemyHealth = 1.0e7f;

template <class TProjectile>
void Fill(ProjectilePool* pool) {
    auto* proto = engine::SceneObject::Create("Prototype");
    proto->SetActive(false);
    auto* projectile = proto->AddComponent<TProjectile>();
    proto->AddComponent<engine::Collider>()->SetSphere({}, 0.12f);
    pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
}

// A playing match: the controller, its statistics, the enemy registry, the shot kinds' pools
// and an enemy that does not die.
std::unique_ptr<engine::HeadlessRunner> MakeMatch() {
    benchsupport::MakeStandingMatch(benchsupport::BenchContent::None);
    auto runner = std::make_unique<engine::HeadlessRunner>(0.02f);
    engine::SceneTemplate::Read(
        engine::Json::Parse(R"({"Name":"Pools","Components":[{"Type":"PoolsManager","Fields":{
            "BasicBallProjectilePool":"ball","ExplosiveBallProjectilePool":"explosive",
            "ScatterProjectilePool":"scatter","ShurikenProjectilePool":"shuriken","KunaiProjectilePool":"kunai"}}],
            "Children":[{"Name":"Ball","Components":[{"Type":"ProjectilePool","Id":"ball"}]},
                        {"Name":"Explosive","Components":[{"Type":"ProjectilePool","Id":"explosive"}]},
                        {"Name":"Scatter","Components":[{"Type":"ProjectilePool","Id":"scatter"}]},
                        {"Name":"Shuriken","Components":[{"Type":"ProjectilePool","Id":"shuriken"}]},
                        {"Name":"Kunai","Components":[{"Type":"ProjectilePool","Id":"kunai"}]}]})"),
        "Templates/BenchPools")
        ->Clone();
    Fill<BallProjectile>(PoolsManager::BasicBallProjectilePool());
    Fill<ExplodingBallProjectile>(PoolsManager::ExplosiveBallProjectilePool());
    Fill<ScatterProjectile>(PoolsManager::ScatterProjectilePool());
    Fill<BombProjectile>(PoolsManager::ShurikenProjectilePool());
    Fill<BallProjectile>(PoolsManager::KunaiProjectilePool());

    benchsupport::MakeStandingEnemy(EnemyLayer, {2.0f, 0.0f, 0.0f}, 0.35f, EnemyHealth)->OnVisible();
    engine::PhysicsWorld::SyncTransforms();
    return runner;
}

// A tower of that kind at the origin: bursts of 3 shots 0.06 s apart, a 0.5 s cooldown, fans
// of 5 for the scatter gun, three colours for the zebra.
template <class TKind>
void PlaceTower() {
    auto data = std::make_shared<GamePieceData>();
    data->Id = "weapons.bench";
    GamePieceData::GamePieceStats row;
    row.Damage = 1.0f;
    row.BlastDamage = 1.0f;
    row.BlastRadius = 0.5f;
    row.Range = 4.0f;
    row.FireRate = 0.5f;
    row.ShotsAmount = 3;
    row.ShotsRate = 0.06f;
    row.ProjectileSpeed = 14.0f;
    // Degrees of the guns' turns; world units of the stars' offset about the target.
    row.Spread = std::is_base_of_v<WeaponShuriken, TKind> ? 0.5f : 20.0f;
    row.ShotsPerSpread = 5;
    row.ArcSize = 1.0f;
    row.PiercingTargets = 1;
    data->Stats = {row};
    data->ProjectileColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    data->TrailColors = data->ProjectileColors;
    auto* object = engine::SceneObject::Create("Tower");
    auto* piece = object->AddComponent<GamePieceObject>();
    auto* tower = object->AddComponent<TKind>();
    piece->_tower = engine::Ref<PieceTower>(tower);
    piece->InitGamePiece(data, nullptr);
}

float Hits() {
    for (Health* health : engine::FindAllOf<Health>(true)) return EnemyHealth - health->CurrentHealth();
    return 0.0f;
}

void Measure(benchmark::State& state, void (*place)()) {
    auto runner = MakeMatch();
    if (place) place();
    runner->Step(WarmFrames);
    const long before = benchsupport::Allocations();
    for (auto _ : state) runner->Step(1);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["hits"] = Hits();
    runner.reset();
    engine::Runtime::Reset();
}

template <class TKind>
void KindFrame(benchmark::State& state) {
    Measure(state, &PlaceTower<TKind>);
}
BENCHMARK(KindFrame<WeaponKunai>);
BENCHMARK(KindFrame<WeaponScatterGun>);
BENCHMARK(KindFrame<WeaponLine_Zebra>);
BENCHMARK(KindFrame<WeaponColt>);
BENCHMARK(KindFrame<WeaponUzi>);
BENCHMARK(KindFrame<WeaponShuriken>);

// The plain baseline: the same match frame without the tower.
void FrameWithoutTower(benchmark::State& state) { Measure(state, nullptr); }
BENCHMARK(FrameWithoutTower);

}  // namespace
