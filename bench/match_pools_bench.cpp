// A pooled shot's round trip (taken, activated, handed back) against what a pool saves: copying
// the shot's tree afresh and destroying it, per shot.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "src/match/Pooling/SerializedPool.h"

namespace {

constexpr int Parts = 11;

// A shot of 12 objects, as an inactive prototype.
PoolObject* MakeShot() {
    engine::SceneObject* root = engine::SceneObject::Create("Shot");
    root->SetActive(false);
    for (int i = 0; i < Parts; ++i) engine::SceneObject::Create("Part")->GetTransform()->SetParent(root->GetTransform());
    return root->AddComponent<PoolObject>();
}

void PooledRoundTrip(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    PoolObject* shot = MakeShot();
    auto* pool = engine::SceneObject::Create("Pool")->AddComponent<SerializedPool>();
    pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(shot)));
    for (auto _ : state) {
        PoolObject* taken = pool->Get();
        taken->GetSceneObject()->SetActive(true);
        taken->ReturnToPool();
        benchmark::DoNotOptimize(taken);
    }
    engine::Runtime::Reset();
}
BENCHMARK(PooledRoundTrip);

// The baseline: a fresh copy per shot, destroyed after use.
void CopyAndDestroy(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    PoolObject* shot = MakeShot();
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Clone(shot->GetSceneObject());
        copy->SetActive(true);
        benchmark::DoNotOptimize(copy);
        engine::DestroyNow(copy);
    }
    engine::Runtime::Reset();
}
BENCHMARK(CopyAndDestroy);

}  // namespace
