// The headless main loop.
#include "engine/core/HeadlessRunner.h"

#include <chrono>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Runtime.h"

namespace engine {

// Runs the runtime's frames without a window, on a manual clock for repeatable stepping or, in
// RunRealtime, against the steady clock. An instance starts its clock at the current real time,
// and each step advances it before running the frame, so the frame already sees its new time.
// RunUntil and RunFor are built on single steps.
HeadlessRunner::HeadlessRunner(float frameTime) : _frameTime(frameTime), _clock(std::make_shared<ManualClock>()) {
    _clock->Set(Clock::RealSeconds());
    Clock::SetRealClock(_clock);
    Runtime::Start();
}

HeadlessRunner::~HeadlessRunner() { Clock::SetRealClock(nullptr); }

void HeadlessRunner::Step(int frames) { Step(frames, _frameTime); }

void HeadlessRunner::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) {
        _clock->Advance(frameTime);
        Runtime::Frame(frameTime);
    }
}

int HeadlessRunner::StepDisplayed(int frames, float displayTime) {
    int simulated = 0;
    for (int i = 0; i < frames; ++i) {
        _clock->Advance(displayTime);
        simulated += Runtime::DisplayFrame(displayTime);
    }
    return simulated;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(1);
    }
    // The last frame may have fulfilled the predicate; with a limit of 0 this is the only check.
    return predicate();
}

void HeadlessRunner::RunFor(float seconds) {
    // The small margin absorbs rounding: sixty steps summing to 0.9999999 must not cause a
    // sixty-first for one second.
    double end = Clock::ElapsedTime() + seconds - 1e-6;
    while (Clock::ElapsedTime() < end) Step(1);
}

long HeadlessRunner::RunRealtime(long maxFrames) {
    using Steady = std::chrono::steady_clock;
    Runtime::Start();
    long frames = 0;
    auto last = Steady::now();
    while (!App::QuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        auto now = Steady::now();
        // The first frame simulates a step at once rather than waiting for one to pass.
        float delta = frames == 0 ? Clock::SimulationStep() : std::chrono::duration<float>(now - last).count();
        last = now;
        Runtime::DisplayFrame(delta);
        ++frames;
        int target = App::TargetFrameRate();
        if (target > 0) {
            // Measured from the frame's start, so work counts: at a target of 50, a frame that
            // took 5 ms sleeps about 15 ms.
            auto frameEnd = now + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    return frames;
}

}  // namespace engine
