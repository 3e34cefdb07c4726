// Per-frame cost of game-time timers as projectiles and tiles tick them: 10,000 timers with
// and without a change handler, against a bare float accumulation.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "src/core/BetterTimer.h"

namespace {

constexpr int Count = 10000;

void PlainAccumulation(benchmark::State& state) {
    std::vector<float> times(Count, 0.0f);
    for (auto _ : state) {
        for (float& time : times) time += 0.016f;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainAccumulation);

void TimersWithoutHandlers(benchmark::State& state) {
    std::vector<std::unique_ptr<BetterTimer::Timer>> timers;
    for (int i = 0; i < Count; ++i) timers.push_back(std::make_unique<BetterTimer::Timer>());
    for (auto _ : state) {
        for (auto& timer : timers) timer->Tick(0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TimersWithoutHandlers);

void PingPongTimersWithOneHandler(benchmark::State& state) {
    std::vector<std::unique_ptr<BetterTimer::PingPongTimer>> timers;
    float sink = 0.0f;
    for (int i = 0; i < Count; ++i) {
        timers.push_back(std::make_unique<BetterTimer::PingPongTimer>(0.5f));
        timers.back()->AddOnChange([&sink](float phase, bool) { sink += phase; });
    }
    for (auto _ : state) {
        for (auto& timer : timers) timer->Tick(0.016f);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(PingPongTimersWithOneHandler);

void PlainTimersWithOneHandler(benchmark::State& state) {
    std::vector<std::unique_ptr<BetterTimer::Timer>> timers;
    float sink = 0.0f;
    for (int i = 0; i < Count; ++i) {
        timers.push_back(std::make_unique<BetterTimer::Timer>());
        timers.back()->AddOnChange([&sink](float time) { sink += time; });
    }
    for (auto _ : state) {
        for (auto& timer : timers) timer->Tick(0.016f);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(PlainTimersWithOneHandler);

}  // namespace
