// Render hooks: they run once per frame in the order they were added, a hook added by a hook
// runs from the next frame, and a hook removed by a hook (itself too) does not run again.
// Displayed frames: each simulates the fixed steps its time covers, whatever the cap, each
// with its render hooks; input fed before it is seen by its first simulated frame only.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using RenderHooks = testsupport::HeadlessWorld;

TEST_F(RenderHooks, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<int> ran;
    std::uint64_t second = 0, third = 0, added = 0;
    const std::uint64_t first = engine::Runtime::AddRenderHook([&] {
        ran.push_back(1);
        if (added == 0) added = engine::Runtime::AddRenderHook([&] { ran.push_back(4); });
    });
    second = engine::Runtime::AddRenderHook([&] {
        ran.push_back(2);
        engine::Runtime::RemoveRenderHook(second);  // itself, while it runs
        engine::Runtime::RemoveRenderHook(third);   // one not run yet this frame
    });
    third = engine::Runtime::AddRenderHook([&] { ran.push_back(3); });

    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ran.clear();
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    engine::Runtime::RemoveRenderHook(first);
    engine::Runtime::RemoveRenderHook(first);  // twice changes nothing
    ran.clear();
    Step();
    EXPECT_EQ(ran, (std::vector<int>{4}));
}

// What each simulated frame saw, and how many physics steps ran.
struct FrameLog : engine::Component {
    std::vector<float> deltas;
    std::vector<float> unscaledDeltas;
    std::vector<bool> pressed;
    int physicsSteps = 0;
    void Update() override {
        deltas.push_back(engine::Clock::DeltaTime());
        unscaledDeltas.push_back(engine::Clock::UnscaledDeltaTime());
        pressed.push_back(engine::Input::PointerPressed(0));
    }
    void PhysicsUpdate() override { ++physicsSteps; }
};

class DisplayedFrames : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        HeadlessWorld::TearDown();
    }

    // A fresh runtime (nothing left to simulate) holding one log, past its first frame.
    FrameLog& FreshLog() {
        runner.reset();
        engine::Runtime::Reset();
        runner = std::make_unique<engine::HeadlessRunner>();
        FrameLog* log = engine::SceneObject::Create("log")->AddComponent<FrameLog>();
        Step();
        log->deltas.clear();
        log->unscaledDeltas.clear();
        log->pressed.clear();
        log->physicsSteps = 0;
        return *log;
    }
};

TEST_F(DisplayedFrames, SimulateTheFixedStepsTheirTimeCovers) {
    constexpr float Step = engine::Clock::SimulationStep();
    struct Case {
        const char* name;
        float displayTime;
        float timeScale;
        std::vector<int> simulated;  // per displayed frame
    };
    const Case cases[] = {
        {"cap 60", 1.0f / 60.0f, 1.0f, {1, 1, 1, 1, 1, 1}},
        {"cap 30", 1.0f / 30.0f, 1.0f, {2, 2, 2}},
        {"cap 30 at double speed", 1.0f / 30.0f, 2.0f, {2, 2, 2}},
        {"cap 45: the leftover carries", 1.0f / 45.0f, 1.0f, {1, 1, 2, 1, 1, 2}},
        {"cap 120: every other displayed frame has nothing due", 1.0f / 120.0f, 1.0f, {0, 1, 0, 1}},
        {"a stall of two seconds: a third of a second at most", 2.0f, 1.0f, {20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLog& log = FreshLog();
        engine::Clock::SetTimeScale(c.timeScale);
        std::vector<std::size_t> framesAtHook;
        engine::Runtime::AddRenderHook([&] { framesAtHook.push_back(log.deltas.size()); });
        const double startTime = engine::Clock::ElapsedTime();
        const double startPhysics = engine::Clock::FixedTime();

        std::vector<int> simulated;
        std::size_t total = 0;
        for (std::size_t i = 0; i < c.simulated.size(); ++i) {
            simulated.push_back(runner->StepDisplayed(1, c.displayTime));
            total += static_cast<std::size_t>(c.simulated[i]);
        }
        EXPECT_EQ(simulated, c.simulated);
        // The game reads what the hooks find (what the camera sees): every simulated frame runs
        // them after its own calls.
        std::vector<std::size_t> expectedAtHook;
        for (std::size_t frame = 1; frame <= total; ++frame) expectedAtHook.push_back(frame);
        EXPECT_EQ(framesAtHook, expectedAtHook);
        EXPECT_EQ(log.deltas, std::vector<float>(total, Step * c.timeScale));
        EXPECT_EQ(log.unscaledDeltas, std::vector<float>(total, Step));
        const double gameTime = engine::Clock::ElapsedTime() - startTime;
        EXPECT_NEAR(gameTime, static_cast<double>(total) * Step * c.timeScale, 1e-6);
        // The physics steps due inside those frames ran, none more.
        const int physicsSteps = static_cast<int>(std::floor((engine::Clock::FixedTime() - startPhysics) / 0.02 + 0.5));
        EXPECT_EQ(log.physicsSteps, physicsSteps);
        EXPECT_LE(engine::Clock::FixedTime(), engine::Clock::ElapsedTime() + 1e-6);
        EXPECT_GT(engine::Clock::FixedTime() + engine::Clock::FixedDeltaTime(), engine::Clock::ElapsedTime() + 1e-6);
    }
}

TEST_F(DisplayedFrames, LoseNoStepOverALongMatchAtACapThatDividesTheRate) {
    // The float step is not exactly 1/60 s, nor 1/45 s a float: ten minutes of displayed frames
    // must still be ten minutes of steps.
    for (const int cap : {30, 45, 60}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        FreshLog();
        EXPECT_EQ(runner->StepDisplayed(cap * 600, 1.0f / static_cast<float>(cap)), 60 * 600);
    }
}

TEST_F(DisplayedFrames, InputFedBeforeOneIsSeenByItsFirstSimulatedFrameOnly) {
    FrameLog& log = FreshLog();
    const engine::Vector2 at{10.0f, 20.0f};

    engine::Input::PointerDown(at);
    EXPECT_EQ(runner->StepDisplayed(1, 1.0f / 30.0f), 2);
    EXPECT_EQ(log.pressed, (std::vector<bool>{true, false})) << "a press is one press, not one per frame";

    // At a cap above the step a displayed frame may simulate nothing: its press waits for the
    // next frame that runs.
    engine::Input::PointerUp(at);
    runner->StepDisplayed(1, 1.0f / 30.0f);
    log.pressed.clear();
    engine::Input::PointerDown(at);
    EXPECT_EQ(runner->StepDisplayed(1, 1.0f / 120.0f), 0);
    EXPECT_EQ(runner->StepDisplayed(2, 1.0f / 120.0f), 1);
    EXPECT_EQ(log.pressed, (std::vector<bool>{true}));
}

}  // namespace
