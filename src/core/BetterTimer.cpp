// The game clock over the engine clock, and the ticking of the timers.
#include "src/core/BetterTimer.h"

#include <cmath>

#include "engine/core/Clock.h"

// Reads the engine clock and turns its deltas into game time by multiplying them with Timescale,
// while the unscaled getters, the absolute times and the engine's own scale pass through
// unchanged. Timers advance through BaseTimer::Tick, which stores the new time first and then
// calls the virtual OnTick, so the subclasses work out their events from GetTime().
float BetterTimer::DeltaTime() { return engine::Clock::DeltaTime() * Timescale; }
float BetterTimer::DeltaTimeUnscaled() { return engine::Clock::DeltaTime(); }
float BetterTimer::SmoothedDeltaTime() { return engine::Clock::SmoothedDeltaTime() * Timescale; }
float BetterTimer::SmoothDeltaTimeUnscaled() { return engine::Clock::SmoothedDeltaTime(); }
float BetterTimer::FixedDeltaTime() { return engine::Clock::FixedDeltaTime() * Timescale; }
float BetterTimer::FixedDeltaTimeUnscaled() { return engine::Clock::FixedDeltaTime(); }
float BetterTimer::FixedTime() { return static_cast<float>(engine::Clock::FixedTime()); }
float BetterTimer::TimeSinceStartup() { return static_cast<float>(engine::Clock::RealSeconds()); }
std::uint64_t BetterTimer::FrameCount() { return engine::Clock::FrameCount(); }
float BetterTimer::GlobalTimeScale() { return engine::Clock::TimeScale(); }
void BetterTimer::SetGlobalTimeScale(float scale) { engine::Clock::SetTimeScale(scale); }
bool BetterTimer::IsPaused() { return Timescale <= 0.0f; }
bool BetterTimer::IsGlobalPaused() { return engine::Clock::TimeScale() <= 0.0f; }

void BetterTimer::BaseTimer::Tick(float tickTime) {
    // Written as a negated test so that a NaN factor also stops here; with TimeScale <= 0 it would
    // pass and leave _time NaN.
    if (!(TimeScale > 0.0f)) return;
    _time.store(_time.load(std::memory_order_relaxed) + tickTime * TimeScale, std::memory_order_relaxed);
    OnTick();
}

BetterTimer::BaseTimer::SubscriptionId BetterTimer::Timer::AddOnChange(ChangeHandler handler) {
    if (!handler) return 0;
    const SubscriptionId id = _onChange.Add(handler);
    handler(GetTime());
    return id;
}

void BetterTimer::Timer::OnTick() { _onChange.Raise(GetTime()); }

void BetterTimer::GoalTimer::OnTick() {
    Timer::OnTick();
    const int next = _goalCount + 1;
    // The comparison is strict: with a goal of 10, time 10 gives 1 > 1 and raises nothing. A jump
    // to 35 from count 0 raises 1, 2 and 3 over three ticks, then stops because 3.5 > 4 fails.
    if (GetTime() / _goal > static_cast<float>(next)) {
        _goalCount = next;
        _onGoal.Raise(next);
    }
}

namespace {

// Whether the whole part of a is odd; an infinite or undefined a counts as even.
bool OddHalf(float a) {
    if (!std::isfinite(a)) return false;
    return std::fmod(std::trunc(a), 2.0f) != 0.0f;
}

}  // namespace

float BetterTimer::PingPongTimer::Phase() const { return std::fmod(GetTime(), _halfTime) / _halfTime; }

BetterTimer::BaseTimer::SubscriptionId BetterTimer::PingPongTimer::AddOnChange(ChangeHandler handler) {
    if (!handler) return 0;
    const SubscriptionId id = _onChange.Add(handler);
    handler(Phase(), IsPong());
    return id;
}

void BetterTimer::PingPongTimer::OnTick() {
    // Only the parity of the half is compared: with _halfTime 1, a tick from 0.5 to 2.5 goes from
    // half 0 to half 2, so no flag changes and no cycle is counted.
    const bool pong = OddHalf(GetTime() / _halfTime);
    if (pong != IsPong()) {
        _pong.store(pong, std::memory_order_relaxed);
        if (!pong) {
            ++_cycles;
            _onCycleCompleted.Raise(_cycles);
        }
    }
    _onChange.Raise(Phase(), IsPong());
}
