// BetterTimer: the game clock with its speed factor, and the small timers that owners tick on
// it each frame or physics step (plain, goal and ping-pong).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/core/AtomicEvent.h"

class BetterTimer {
public:
    // The game-speed factor: everything on game time speeds up or stops with it, while the
    // engine's own time scale stays at 1 for real-time features.
    static inline float Timescale = 1.0f;

    static float DeltaTime();            // engine frame time x Timescale (step time inside a physics step)
    static float DeltaTimeUnscaled();
    static float SmoothedDeltaTime();
    static float SmoothDeltaTimeUnscaled();
    static float FixedDeltaTime();
    static float FixedDeltaTimeUnscaled();
    static float FixedTime();            // engine time of the latest physics step
    static float TimeSinceStartup();     // real seconds, no scale applies
    static std::uint64_t FrameCount();
    static float GlobalTimeScale();      // the engine's own scale
    static void SetGlobalTimeScale(float scale);
    static bool IsPaused();              // Timescale <= 0
    static bool IsGlobalPaused();        // the engine's scale <= 0

    class BaseTimer;
    class Timer;
    class GoalTimer;
    class PingPongTimer;
    class TimerManager;
};

// Ticking belongs to the owner's thread; subscribing is safe from any thread, so the time is
// kept where a subscriber's first call can read it without a race.
class BetterTimer::BaseTimer {
public:
    using SubscriptionId = std::uint64_t;

    // The timer's own speed factor; 0 or below pauses it.
    float TimeScale = 1.0f;

    BaseTimer() = default;
    BaseTimer(const BaseTimer&) = delete;
    BaseTimer& operator=(const BaseTimer&) = delete;
    virtual ~BaseTimer() = default;

    void Tick() { Tick(BetterTimer::DeltaTime()); }
    void FixedTick() { Tick(BetterTimer::FixedDeltaTime()); }
    // Adds tickTime x TimeScale and raises the timer's events; nothing while TimeScale <= 0.
    void Tick(float tickTime);

    float GetTime() const { return _time.load(std::memory_order_relaxed); }
    // Counters and flags of the subclasses stay.
    void ResetTimer() { _time.store(0.0f, std::memory_order_relaxed); }
    // Raises no event.
    void OverrideTime(float newTime) { _time.store(newTime, std::memory_order_relaxed); }

protected:
    // After every accepted tick.
    virtual void OnTick() {}

private:
    std::atomic<float> _time{0.0f};
};

class BetterTimer::Timer : public BetterTimer::BaseTimer {
public:
    using ChangeHandler = std::function<void(float time)>;

    // The new handler alone is called at once with the current time.
    SubscriptionId AddOnChange(ChangeHandler handler);
    bool RemoveOnChange(SubscriptionId id) { return _onChange.Remove(id); }

protected:
    void OnTick() override;

private:
    engine::AtomicEvent<float> _onChange;
};

// Counts each passed multiple of the goal, one per tick: a tick that jumps over several
// counts one and the next ticks catch up.
class BetterTimer::GoalTimer : public BetterTimer::Timer {
public:
    using GoalHandler = std::function<void(int goalCount)>;

    explicit GoalTimer(float goal) : _goal(goal) {}

    float Goal() const { return _goal; }
    int GoalCount() const { return _goalCount; }
    void SetGoalCount(int goalCount) { _goalCount = goalCount; }

    // Calls nothing on subscription.
    SubscriptionId AddOnGoal(GoalHandler handler) { return _onGoal.Add(std::move(handler)); }
    bool RemoveOnGoal(SubscriptionId id) { return _onGoal.Remove(id); }

protected:
    void OnTick() override;

private:
    float _goal;
    int _goalCount = 0;
    engine::AtomicEvent<int> _onGoal;
};

// Swings a phase from 0 towards 1 in each half period; the pong flag marks the odd halves, and
// every return to an even half completes a cycle.
class BetterTimer::PingPongTimer : public BetterTimer::BaseTimer {
public:
    using ChangeHandler = std::function<void(float phase, bool pong)>;
    using CycleHandler = std::function<void(int cycles)>;

    explicit PingPongTimer(float halfTime) : _halfTime(halfTime) {}

    float HalfTime() const { return _halfTime; }
    bool IsPong() const { return _pong.load(std::memory_order_relaxed); }
    int Cycles() const { return _cycles; }
    void SetCycles(int cycles) { _cycles = cycles; }
    // Back to the start of its first half: time, pong flag and cycles, as a new timer.
    void Restart() {
        ResetTimer();
        _pong.store(false, std::memory_order_relaxed);
        _cycles = 0;
    }
    // The fraction of the current half period (the remainder keeps the sign of the time).
    float Phase() const;

    // The new handler alone is called at once with the current phase and pong flag.
    SubscriptionId AddOnChange(ChangeHandler handler);
    bool RemoveOnChange(SubscriptionId id) { return _onChange.Remove(id); }
    // Calls nothing on subscription.
    SubscriptionId AddOnCycleCompleted(CycleHandler handler) { return _onCycleCompleted.Add(std::move(handler)); }
    bool RemoveOnCycleCompleted(SubscriptionId id) { return _onCycleCompleted.Remove(id); }

protected:
    void OnTick() override;

private:
    float _halfTime;
    std::atomic<bool> _pong{false};
    int _cycles = 0;
    engine::AtomicEvent<float, bool> _onChange;
    engine::AtomicEvent<int> _onCycleCompleted;
};
