// The enemy registry's range query (the hottest query of a match: towers and enemies ask it
// several times per physics step) at 50, 100 and 200 enemies against a plain loop over the same
// enemies that builds and sorts a list of its own per query. "allocs" counts heap allocations
// per query.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Paths/Path.h"

namespace {

class BenchHealth : public engine::Component, public EnemyHealthPort {
public:
    float current = 10.0f;
    float GetCurrentHealth() const override { return current; }
    void SetMaxHealth(float health) override { current = health; }
    void SetAiTarget(bool) override {}
    void SubscribeChanged(EnemyBase*) override {}
    void UnsubscribeChanged(EnemyBase*) override {}
};

Path* MakePath(float z, float length) {
    auto* object = engine::SceneObject::Create("Path");
    for (float x : {0.0f, length}) {
        auto* node = engine::SceneObject::Create("Node");
        node->GetTransform()->SetParent(object->GetTransform());
        node->GetTransform()->SetPosition({x, 0.0f, z});
    }
    return object->AddComponent<Path>();
}

// n enemies spread over two paths of 40 and 60 along x, every tenth dead and every seventh
// untargetable, so that the filters and the order all do work.
void MakeField(int n) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::SceneObject::Create("Registry")->AddComponent<EnemiesManager>();
    Path* paths[] = {MakePath(0.0f, 40.0f), MakePath(2.0f, 60.0f)};
    for (int i = 0; i < n; ++i) {
        auto* object = engine::SceneObject::Create("Enemy");
        auto* enemy = object->AddComponent<EnemyBase>();
        auto* health = object->AddComponent<BenchHealth>();
        enemy->SetHealth(health);
        enemy->TakeFromPool();
        enemy->Setup(0, 10.0f, {}, 1, false, 1.0f);
        EnemiesManager::RegisterEnemy(enemy);
        Path* path = paths[i % 2];
        enemy->SetPath(path, {}, 1.0f);
        const float distance = static_cast<float>((i * 37) % 400) / 10.0f;
        enemy->GetTransform()->SetPosition(path->GetPointByDistance(distance));
        if (i % 10 == 3) health->current = 0.0f;
        if (i % 7 == 5) enemy->SetIgnoreTarget(true);
        enemy->IsVisible = i % 3 != 0;
    }
}

// A tower's range of 12 around the middle of the field: about half the enemies.
const engine::Vector3 Tower{20.0f, 0.0f, 1.0f};
constexpr float Range = 12.0f;

void RegistryRangeQuery(benchmark::State& state) {
    MakeField(static_cast<int>(state.range(0)));
    EnemiesManager::GetEnemiesInRange(Tower, Range, true, false);  // the result list at its size
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        const auto& found = EnemiesManager::GetEnemiesInRange(Tower, Range, true, false);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(RegistryRangeQuery)->Arg(50)->Arg(100)->Arg(200);

// The plain loop: the same filters over the same enemies into a new list, sorted by progress.
void PlainLoopRangeQuery(benchmark::State& state) {
    MakeField(static_cast<int>(state.range(0)));
    const std::vector<EnemyBase*> enemies = EnemiesManager::GetPlayerEnemies();
    const long before = benchsupport::Allocations();
    for (auto _ : state) {
        std::vector<EnemyBase*> found;
        for (EnemyBase* enemy : enemies) {
            if (!enemy->IsVisible || !enemy->IsAlive() || enemy->IgnoreTarget()) continue;
            if (!enemy->GetSceneObject()->ActiveInHierarchy()) continue;
            if (engine::Distance(Tower, enemy->GetTransform()->Position()) > Range) continue;
            found.push_back(enemy);
        }
        std::sort(found.begin(), found.end(), [](EnemyBase* a, EnemyBase* b) {
            return a->GetNormalizedCoverDistance() > b->GetNormalizedCoverDistance();
        });
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    engine::Runtime::Reset();
}
BENCHMARK(PlainLoopRangeQuery)->Arg(50)->Arg(100)->Arg(200);

}  // namespace
