// Cost of one dispatcher frame that runs its full allowance of 100 tasks handed over by
// another thread's calls, against calling the same 100 functions directly.
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "src/core/Dispatcher.h"

namespace {

constexpr int Tasks = DispatcherConfig::MaxTasksPerFrame;

void DirectCalls(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> work(Tasks, [&counter] { ++counter; });
    for (auto _ : state) {
        for (auto& call : work) call();
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(DirectCalls);

void DispatcherFrameOfFullAllowance(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    Dispatcher::Instance();
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < Tasks; ++i) Dispatcher::Enqueue([&counter] { ++counter; });
        engine::Runtime::Frame(0.016f);
        benchmark::DoNotOptimize(counter);
    }
    engine::Runtime::Reset();
}
BENCHMARK(DispatcherFrameOfFullAllowance);

}  // namespace
