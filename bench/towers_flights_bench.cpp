// The flights of the out-and-back projectiles and the rockets once warm: the physics step of 100
// boomerangs and of 100 rockets in flight, and the area tick of a disc among 60 enemies, each
// against a plain baseline of the same work. "allocs" counts heap allocations per call: a match's
// flights allocate nothing per frame.
// The counting allocator pairs malloc and free itself; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <filesystem>
#include <stdexcept>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "bench/support/StandingMatch.h"
#include "engine/assets/Assets.h"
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
#include "src/towers/Projectiles/BoomerangProjectile.h"
#include "src/towers/Projectiles/DiscProjectile.h"
#include "src/towers/Projectiles/RocketProjectile.h"

namespace {

constexpr int EnemyLayer = 6;
constexpr int Flights = 100;

// No design data: the match plays on its defaults, with no stage board to build.
void MakeMatch() {
    benchsupport::MakeStandingMatch(benchsupport::BenchContent::None);
    if (!LevelManager::IsPlaying()) throw std::runtime_error("the bench match does not play");
}

// Enemies with huge health on a 6 x 10 grid 0.5 apart around the origin.
void MakeEnemies() {
    for (int i = 0; i < 60; ++i) {
        benchsupport::MakeStandingEnemy(EnemyLayer,
                                        {0.5f * static_cast<float>(i % 6) - 1.25f, 0.0f,
                                         0.5f * static_cast<float>(i / 6) - 2.25f},
                                        0.3f, 1.0e30f);
    }
    engine::PhysicsWorld::SyncTransforms();
}

// Launches the flight again from its own start, as a tower fires its next shot.
template <class TProjectile>
void Launch(TProjectile* projectile, int i) {
    const auto x = static_cast<float>(i % 10) * 3.0f + 40.0f;
    const auto z = static_cast<float>(i / 10) * 3.0f;
    projectile->GetTransform()->SetPosition({x, 0.0f, z});
    projectile->SetTarget({x + 4.0f, 0.0f, z + 2.0f});
}

template <class TProjectile>
std::vector<TProjectile*> MakeFlights() {
    std::vector<TProjectile*> flights;
    for (int i = 0; i < Flights; ++i) {
        auto* projectile = engine::SceneObject::Create("Flight")->AddComponent<TProjectile>();
        projectile->TakeFromPool();
        projectile->SetSpeed(8.0f);
        Launch(projectile, i);
        flights.push_back(projectile);
    }
    return flights;
}

template <class TProjectile>
void FlightStep(benchmark::State& state) {
    MakeMatch();
    auto flights = MakeFlights<TProjectile>();
    for (TProjectile* flight : flights) flight->PhysicsUpdate();  // warm
    int step = 0;
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        for (TProjectile* flight : flights) flight->PhysicsUpdate();
        // Launched again before any flight is over.
        if (++step % 20 == 0)
            for (int i = 0; i < Flights; ++i) Launch(flights[static_cast<std::size_t>(i)], i);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK_TEMPLATE(FlightStep, BoomerangProjectile)->Name("BoomerangStep");
BENCHMARK_TEMPLATE(FlightStep, RocketProjectile)->Name("RocketStep");

// The plain baseline: the ellipse's point of each flight on bare vectors.
void PlainEllipseStep(benchmark::State& state) {
    std::vector<engine::Vector3> starts(Flights, engine::Vector3(0.0f));
    std::vector<engine::Vector3> positions(Flights, engine::Vector3(0.0f));
    std::vector<float> elapsed(Flights, 0.0f);
    const engine::Vector3 target{4.0f, 0.0f, 2.0f};
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            elapsed[i] += 0.02f;
            if (elapsed[i] > 1.0f) elapsed[i] = 0.0f;
            const engine::Vector3 along = engine::Normalized(target - starts[i]);
            const engine::Vector3 side = engine::Normalized(glm::cross(along, engine::Vector3Up));
            const float theta = std::numbers::pi_v<float> * (1.0f + 2.0f * elapsed[i]);
            positions[i] = (starts[i] + target) * 0.5f + along * (2.2f * std::cos(theta)) + side * std::sin(theta);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlainEllipseStep);

void DiscTick(benchmark::State& state) {
    MakeMatch();
    MakeEnemies();
    auto* object = engine::SceneObject::Create("Disc");
    object->AddComponent<engine::Collider>()->SetSphere({}, 1.5f);
    auto* disc = object->AddComponent<DiscProjectile>();
    disc->TakeFromPool();
    disc->SetDamage(1.0f);
    disc->SetSpeed(8.0f);
    disc->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    disc->SetTarget({4.0f, 0.0f, 0.0f});
    disc->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    disc->Tick();  // warm
    const long before = benchsupport::Allocations();
    for (auto _ : state) disc->Tick();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(DiscTick);

// The plain baseline: every enemy's distance tested, the hits gathered into a new list.
void PlainDiscTick(benchmark::State& state) {
    std::vector<engine::Vector3> enemies;
    for (int i = 0; i < 60; ++i)
        enemies.push_back({0.5f * static_cast<float>(i % 6) - 1.25f, 0.0f, 0.5f * static_cast<float>(i / 6) - 2.25f});
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        std::vector<const engine::Vector3*> hits;
        for (const engine::Vector3& enemy : enemies)
            if (hits.size() < 20 && engine::Magnitude(enemy) <= 1.8f) hits.push_back(&enemy);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlainDiscTick);

}  // namespace
