// Per-frame cost of the object model: 10,000 components with a per-frame call and 10,000
// running routines, against a plain loop of virtual calls over the same number of objects.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int Count = 10000;

struct Ticker : engine::Component {
    float value = 0;
    void Update() override { value += 1.0f; }
};

// The baseline: the same component objects, their per-frame call made by a bare loop.
void PlainVirtualLoop(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    std::vector<engine::Component*> objects;
    for (int i = 0; i < Count; ++i) objects.push_back(engine::SceneObject::Create("t")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (auto* object : objects) object->Update();
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(PlainVirtualLoop);

void ComponentFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    for (int i = 0; i < Count; ++i) engine::SceneObject::Create("t")->AddComponent<Ticker>();
    engine::Runtime::Frame(0.001f);  // Start calls
    for (auto _ : state) {
        engine::Runtime::Frame(0.001f);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(ComponentFrame);

struct Host : engine::Component {
    float value = 0;
    engine::Routine Tick() {
        for (;;) {
            value += 1.0f;
            co_await engine::Wait::NextFrame{};
        }
    }
};

void RoutineFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    for (int i = 0; i < Count; ++i) {
        auto* host = engine::SceneObject::Create("r")->AddComponent<Host>();
        host->StartRoutine(host->Tick());
    }
    engine::Runtime::Frame(0.001f);
    for (auto _ : state) {
        engine::Runtime::Frame(0.001f);
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
}
BENCHMARK(RoutineFrame);

}  // namespace
