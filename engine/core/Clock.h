// The engine's frame clock. The runtime writes it once per frame and per physics step;
// read during a physics step, the frame time equals the step time. The main loop simulates
// frames of a fixed length, whatever the frame-rate cap, so a frame's time is that length.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class DateTime;

// Source of real time; injectable so that tests and the headless runner step deterministically.
class IRealClock {
public:
    virtual ~IRealClock() = default;
    virtual double Seconds() const = 0;  // monotonic seconds
};

class SteadyClock final : public IRealClock {
public:
    double Seconds() const override;
};

// A clock that moves only when told to.
class ManualClock final : public IRealClock {
public:
    double Seconds() const override { return _seconds; }
    void Advance(double seconds) { _seconds += seconds; }
    void Set(double seconds) { _seconds = seconds; }

private:
    double _seconds = 0.0;
};

class Clock {
public:
    static float DeltaTime();            // scaled frame time (the step time inside a physics step)
    static float UnscaledDeltaTime();
    static float SmoothedDeltaTime();      // scaled, smoothed over recent frames
    static float FixedDeltaTime();       // physics-step time
    // The unscaled length of every frame the main loop simulates; a displayed frame runs as
    // many of them as its real time covers.
    static constexpr int SimulationRate() { return 60; }  // frames per second
    static constexpr float SimulationStep() { return 1.0f / static_cast<float>(SimulationRate()); }
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();     // frame time is clamped to this before stepping
    static void SetMaximumDeltaTime(float seconds);
    static float TimeScale();            // the engine's own scale (the game keeps it at 1)
    static void SetTimeScale(float scale);

    static double ElapsedTime();         // game seconds since start, at the start of this frame
    static double UnscaledTime();
    static double FixedTime();           // game time of the latest physics step
    // Real seconds since the runtime started, read from the real clock: not scaled, and still
    // running while the game is paused or no frames run (the rival's tower locks count on it).
    static double RealSeconds();
    static std::uint64_t FrameCount();
    static bool InPhysicsStep();

    // Game time for other threads, published at the start of every frame.
    static double PublishedTime();

    // Replaces the real clock (none: the steady clock) without a jump in RealSeconds;
    // returns the clock it replaced, so that a test can put it back.
    static std::shared_ptr<IRealClock> SetRealClock(std::shared_ptr<IRealClock> clock);
    static IRealClock& RealClock();

    // The device's wall clock, for what the design ties to it (the lost-connection countdown)
    // and never for match logic; tests replace it with DateTime::SetClockForTests.
    static DateTime DeviceNow();     // local time
    static DateTime DeviceUtcNow();

private:
    friend class Runtime;
    static void _Reset();
    static void _BeginFrame(float unscaledDelta);
    static void _BeginFixedStep();
    static void _EndFixedStep();
    static bool _FixedStepDue();
};

}  // namespace engine
