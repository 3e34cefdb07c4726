// A headless world stepped in frames of an eighth of a second, so that seconds and curve
// progress add up exactly, with the game-speed factor put back after each test.
#pragma once

#include <functional>

#include "src/core/BetterTimer.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class SequencerWorld : public HeadlessWorld {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        HeadlessWorld::SetUp();
        BetterTimer::Timescale = 1.0f;
        runner->SetFrameTime(kFrame);
        Step();  // a frame time for tweens started between frames
    }
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }

    // Frames stepped until the condition holds (checked after each frame); -1 past the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 200) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (condition()) return frames;
        }
        return -1;
    }
};

}  // namespace testsupport
