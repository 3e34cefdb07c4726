// Steps the main loop without a window: for tests (deterministic frame times) and for
// the headless game (real time, capped at the target frame rate, simulated in fixed steps).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"

namespace engine {

class HeadlessRunner {
public:
    // Installs a manual real clock that moves with the stepped frames.
    explicit HeadlessRunner(float frameTime = Clock::SimulationStep());
    ~HeadlessRunner();

    float FrameTime() const { return _frameTime; }
    void SetFrameTime(float seconds) { _frameTime = seconds; }

    // Frames of the given length each (one simulated frame apiece, whatever the length).
    void Step(int frames = 1);
    void Step(int frames, float frameTime);
    // Displayed frames of the given real length, as the main loop runs them under a frame-rate
    // cap: each simulates the fixed steps its time covers. Returns the frames simulated.
    int StepDisplayed(int frames, float displayTime);
    // Steps until the predicate holds (checked before each frame); false when the limit passed.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    // Steps by game time: as many frames as needed to cover the seconds.
    void RunFor(float seconds);

    // Real-time loop for the headless game: runs until App::Quit or the frame limit
    // (negative: none), sleeping to hold the target frame rate. Returns the frames run.
    static long RunRealtime(long maxFrames);

private:
    float _frameTime;
    std::shared_ptr<ManualClock> _clock;
};

}  // namespace engine
