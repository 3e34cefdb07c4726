// Per-frame cost of game-time timers as projectiles and tiles tick them: 10,000 timers with
// and without a change handler, against plain objects of the timer's layout ticked directly.
#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "src/core/BetterTimer.h"

namespace {

constexpr int Count = 10000;

// The baseline: one heap object per timer, of a timer's size, with a virtual table and the scale
// and time first as in a timer, so that only the timer's own work differs, not the memory walk.
struct PlainTimer {
    virtual ~PlainTimer() = default;
    float timeScale = 1.0f;
    float time = 0.0f;
    std::byte rest[sizeof(BetterTimer::Timer) - sizeof(void*) - 2 * sizeof(float)];

    void Tick(float tickTime) {
        if (timeScale > 0.0f) time += tickTime * timeScale;
    }
};
static_assert(sizeof(PlainTimer) == sizeof(BetterTimer::Timer));

void PlainAccumulation(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainTimer>> timers;
    for (int i = 0; i < Count; ++i) timers.push_back(std::make_unique<PlainTimer>());
    for (auto _ : state) {
        for (auto& timer : timers) timer->Tick(0.016f);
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
