// A clean headless engine for one test: the runtime is reset before and after, and a
// runner steps frames of a fixed time.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Input.h"

namespace testsupport {

class HeadlessWorld : public ::testing::Test {
protected:
    // Input too: a pointer left pressed or a frame's edges kept by one test would reach the next.
    HeadlessWorld() { Reset(); }
    ~HeadlessWorld() override { Reset(); }
    static void Reset() {
        engine::Runtime::Reset();
        engine::Input::Reset();
    }

    void SetUp() override { runner = std::make_unique<engine::HeadlessRunner>(1.0f / 60.0f); }
    void TearDown() override { runner.reset(); }

    void Step(int frames = 1) { runner->Step(frames); }
    void Step(int frames, float frameTime) { runner->Step(frames, frameTime); }

    std::unique_ptr<engine::HeadlessRunner> runner;
};

// Collects console entries while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<engine::LogMessage> Entries() const;
    bool Contains(engine::ConsoleLevel type, const std::string& fragment) const;

private:
    engine::Console::SubscriptionId _id;
    mutable std::mutex _mutex;
    std::vector<engine::LogMessage> _entries;
};

}  // namespace testsupport
