// The game clock over the engine clock, and the ticking of the timers.
#include "src/core/BetterTimer.h"

#include <cmath>

#include "engine/core/Time.h"

float BetterTimer::DeltaTime() { return engine::Time::DeltaTime() * Timescale; }
float BetterTimer::DeltaTimeUnscaled() { return engine::Time::DeltaTime(); }
float BetterTimer::SmoothDeltaTime() { return engine::Time::SmoothDeltaTime() * Timescale; }
float BetterTimer::SmoothDeltaTimeUnscaled() { return engine::Time::SmoothDeltaTime(); }
float BetterTimer::FixedDeltaTime() { return engine::Time::FixedDeltaTime() * Timescale; }
float BetterTimer::FixedDeltaTimeUnscaled() { return engine::Time::FixedDeltaTime(); }
float BetterTimer::FixedTime() { return static_cast<float>(engine::Time::FixedTime()); }
float BetterTimer::TimeSinceStartup() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
std::uint64_t BetterTimer::FrameCount() { return engine::Time::FrameCount(); }
float BetterTimer::GlobalTimeScale() { return engine::Time::TimeScale(); }
void BetterTimer::SetGlobalTimeScale(float scale) { engine::Time::SetTimeScale(scale); }
bool BetterTimer::IsPaused() { return Timescale <= 0.0f; }
bool BetterTimer::IsGlobalPaused() { return engine::Time::TimeScale() <= 0.0f; }

void BetterTimer::BaseTimer::Tick(float tickTime) {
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

void BetterTimer::Timer::OnTick() { _onChange.Invoke(GetTime()); }

void BetterTimer::GoalTimer::OnTick() {
    Timer::OnTick();
    const int next = _goalCount + 1;
    if (GetTime() / _goal > static_cast<float>(next)) {
        _goalCount = next;
        _onGoal.Invoke(next);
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
    const bool pong = OddHalf(GetTime() / _halfTime);
    if (pong != IsPong()) {
        _pong.store(pong, std::memory_order_relaxed);
        if (!pong) {
            ++_cycles;
            _onCycleCompleted.Invoke(_cycles);
        }
    }
    _onChange.Invoke(Phase(), IsPong());
}
