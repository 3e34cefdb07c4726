// A match's projectile hot paths once warm: the physics step of 100 straight shots in flight,
// and a bomb's blast query among 60 enemies (the physics overlap into the projectile's own
// buffer, each collider looked up through the enemy registry), each against a plain baseline
// of the same work that builds its lists afresh. "allocs" counts heap allocations per call.

#include <atomic>
#include <cstdlib>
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
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/ScatterProjectile.h"

namespace {

constexpr int EnemyLayer = 6;
constexpr float BlastRadius = 1.5f;

// Exposes a blast's query for timing: the same area hit the landing runs.
class BenchBomb : public BombProjectile {
public:
    int Blast() {
        int hits = 0;
        _AreaHit(BlastRadius, MaxBlastColliders, [&hits](const Target& target) {
            benchmark::DoNotOptimize(target.health);
            ++hits;
        });
        return hits;
    }
};

void MakeMatch() { benchsupport::MakeStandingMatch(); }

// Enemies on a 6 x 10 grid 0.5 apart around the origin: a blast of 1.5 reaches about 20.
std::vector<EnemyBase*> MakeEnemies() {
    std::vector<EnemyBase*> enemies;
    for (int i = 0; i < 60; ++i) {
        const engine::Vector3 at{0.5f * static_cast<float>(i % 6) - 1.25f, 0.0f, 0.5f * static_cast<float>(i / 6) - 2.25f};
        auto* enemy = benchsupport::MakeStandingEnemy(EnemyLayer, at, 0.3f, 100.0f);
        enemies.push_back(enemy);
    }
    engine::PhysicsWorld::SyncTransforms();
    return enemies;
}

void Aim(ScatterProjectile* shot, int i) {
    shot->GetTransform()->SetPosition({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)});
    shot->SetTarget({static_cast<float>(i % 10) + 1.0f, 0.0f, static_cast<float>(i / 10) + 3.0f});
}

void ProjectileStep(benchmark::State& state) {
    MakeMatch();
    std::vector<ScatterProjectile*> shots;
    for (int i = 0; i < 100; ++i) {
        auto* object = engine::SceneObject::Create("Shot");
        auto* shot = object->AddComponent<ScatterProjectile>();
        shot->TakeFromPool();
        shot->SetSpeed(8.0f);
        Aim(shot, i);
        shots.push_back(shot);
    }
    for (ScatterProjectile* shot : shots) shot->PhysicsUpdate();  // warm
    int step = 0;
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        for (ScatterProjectile* shot : shots) shot->PhysicsUpdate();
        // Aimed again before the life timer ends, as a tower fires its next shot.
        if (++step % 90 == 0)
            for (int i = 0; i < 100; ++i) Aim(shots[static_cast<std::size_t>(i)], i);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(ProjectileStep);

// The plain baseline: the same moves on bare positions and headings.
void PlainProjectileStep(benchmark::State& state) {
    std::vector<engine::Vector3> positions(100, engine::Vector3(0.0f));
    std::vector<engine::Vector3> headings(100, engine::Normalized(engine::Vector3(1.0f, 0.0f, 3.0f)));
    std::vector<float> ages(100, 0.0f);
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            positions[i] += headings[i] * (8.0f * 0.02f);
            ages[i] += 0.02f;
            if (ages[i] > 2.0f) ages[i] = 0.0f;
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlainProjectileStep);

void BlastQuery(benchmark::State& state) {
    MakeMatch();
    MakeEnemies();
    auto* bomb = engine::SceneObject::Create("Bomb")->AddComponent<BenchBomb>();
    bomb->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    bomb->Blast();  // warm
    const long before = benchsupport::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(bomb->Blast());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["hits"] = bomb->Blast();
    engine::Runtime::Reset();
}
BENCHMARK(BlastQuery);

// The plain baseline: every registered enemy's distance tested, the hits gathered into a new list.
void PlainBlastQuery(benchmark::State& state) {
    MakeMatch();
    const std::vector<EnemyBase*> enemies = MakeEnemies();
    const engine::Vector3 center{0.0f, 0.0f, 0.0f};
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        std::vector<Health*> hits;
        for (EnemyBase* enemy : enemies) {
            if (engine::Distance(center, enemy->GetTransform()->Position()) > BlastRadius + 0.3f) continue;
            if (hits.size() < 20) hits.push_back(dynamic_cast<Health*>(enemy->GetHealth()));
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(PlainBlastQuery);

}  // namespace
