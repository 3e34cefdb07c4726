// The beam and flame weapons' frames once warm, among 30 enemies in range: a three-beam laser,
// a rail laser of three beams, a flame thrower and a rail gun, each running its physics step
// (target search and beam fan), its firing and its late step every iteration; against a plain
// baseline that casts the same rays and gathers the hits into lists built afresh. "allocs"
// counts heap allocations per frame.
// The counting allocator pairs malloc and free itself; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "bench/support/StandingMatch.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProfileStore.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Beams/WeaponLaser.h"
#include "src/towers/Beams/WeaponRailGun.h"
#include "src/towers/Beams/WeaponRailLaser.h"
#include "src/towers/Flames/WeaponFlameThrower.h"

namespace {

constexpr int EnemyLayer = 6;

void MakeMatch() { benchsupport::MakeStandingMatch(benchsupport::BenchContent::None); }

// Enemies on a 3 x 10 grid in front of the weapons at the origin, all within range 8.
std::vector<EnemyBase*> MakeEnemies() {
    std::vector<EnemyBase*> enemies;
    for (int i = 0; i < 30; ++i) {
        const engine::Vector3 at{1.0f + 0.6f * static_cast<float>(i % 10), 0.0f, 0.8f * static_cast<float>(i / 10) - 0.8f};
        auto* enemy = benchsupport::MakeStandingEnemy(EnemyLayer, at, 0.25f, 1.0e12f);
        enemy->OnVisible();
        enemies.push_back(enemy);
    }
    engine::PhysicsWorld::SyncTransforms();
    return enemies;
}

std::shared_ptr<GamePieceData> Design() {
    auto data = std::make_shared<GamePieceData>();
    data->Id = "weapons.bench";
    data->IsWeapon = true;
    GamePieceData::GamePieceStats row;
    row.Damage = row.TickDamage = row.BlastDamage = 1.0f;
    row.Range = 8.0f;
    row.FireRate = 0.1f;
    row.ShotsAmount = 3;
    row.ShotsRate = 0.02f;
    row.ShotsPerSpread = 3;
    row.TickRate = 0.02f;
    row.HangTime = 1.0e6f;
    row.BeamRate = 0.02f;
    row.BeamTime = 0.04f;
    row.Spread = 60.0f;
    data->Stats.push_back(row);
    return data;
}

template <class TWeapon>
TWeapon* MakeWeapon(const std::shared_ptr<GamePieceData>& data) {
    auto* weapon = engine::SceneObject::Create("Weapon")->AddComponent<TWeapon>();
    weapon->SetData(data);
    return weapon;
}

// One frame of a weapon as the loop runs it: the physics step, the firing, the late step.
void Frame(RangedWeapon& weapon) {
    weapon.PhysicsUpdate();
    if (weapon.CanFire()) weapon.Fire();
    weapon.AfterUpdate();
}

template <class TWeapon>
void BeamFrame(benchmark::State& state) {
    MakeMatch();
    MakeEnemies();
    TWeapon* weapon = MakeWeapon<TWeapon>(Design());
    for (int i = 0; i < 10; ++i) Frame(*weapon);  // warm
    const long before = benchsupport::Allocations();
    for (auto _ : state) Frame(*weapon);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    // 1: the match played, so the weapons fired as in a match.
    state.counters["playing"] = LevelManager::IsPlaying() ? 1 : 0;
    engine::Runtime::Reset();
}
BENCHMARK(BeamFrame<WeaponLaser>)->Name("LaserFrame");
BENCHMARK(BeamFrame<WeaponRailLaser>)->Name("RailLaserFrame");
BENCHMARK(BeamFrame<WeaponFlameThrower>)->Name("FlameFrame");
BENCHMARK(BeamFrame<WeaponRailGun>)->Name("RailGunFrame");

// The plain baseline: the three beams' rays cast toward the three nearest enemies, found by
// testing every enemy, with the targets and hits gathered into new lists each frame.
void PlainBeamFrame(benchmark::State& state) {
    MakeMatch();
    const std::vector<EnemyBase*> enemies = MakeEnemies();
    const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        std::vector<EnemyBase*> inRange;
        for (EnemyBase* enemy : enemies) {
            if (engine::Distance(origin, enemy->GetTransform()->Position()) <= 8.0f) inRange.push_back(enemy);
        }
        std::vector<Health*> hits;
        for (std::size_t i = 0; i < 3 && i < inRange.size(); ++i) {
            engine::RayHit hit;
            const engine::Vector3 towards = inRange[i]->GetTransform()->Position() - origin;
            if (engine::PhysicsWorld::CastRay(engine::Ray(origin, towards), hit, 64)) {
                hits.push_back(hit.Object()->GetComponent<Health>());
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(PlainBeamFrame);

}  // namespace
