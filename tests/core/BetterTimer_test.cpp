// Tests of the game clock (speed factor over the engine clock, in frames and physics steps)
// and of the plain, goal and ping-pong timers.
#include "src/core/BetterTimer.h"

#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// The tests drive the clock through Step, which runs frames of a chosen length, then read the
// scaled times back directly or through a component that samples them inside its own callbacks.
// Timers are mostly ticked by hand: Tick with no argument takes the clock's current frame time,
// Tick with a value takes that value, so exact boundaries can be reached without running frames.
// Handlers record what they receive in locals, and the checks compare those records with the
// timer's state. The speed factor is static and outlives a test, so the fixture puts it back to 1
// after each one.
class BetterTimerTest : public testsupport::HeadlessWorld {
protected:
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }
};

// Reads the clock where game code reads it: in its per-frame and physics steps.
class ClockProbe : public engine::Component {
public:
    void Update() override { frameDelta = BetterTimer::DeltaTime(); }
    // Reads the same DeltaTime() as Update but keeps it in a separate field, because its value
    // depends on the phase it is read in. The timer gets one FixedTick per physics step, so its
    // time also counts the steps.
    void PhysicsUpdate() override {
        stepDelta = BetterTimer::DeltaTime();
        fixedDelta = BetterTimer::FixedDeltaTime();
        fixedUnscaled = BetterTimer::FixedDeltaTimeUnscaled();
        timer.FixedTick();
    }
    float frameDelta = 0.0f;
    float stepDelta = 0.0f;
    float fixedDelta = 0.0f;
    float fixedUnscaled = 0.0f;
    BetterTimer::Timer timer;
};

TEST_F(BetterTimerTest, GameSpeedScalesFrameAndStepTimes) {
    auto* probe = engine::SceneObject::Create("Probe")->AddComponent<ClockProbe>();
    BetterTimer::Timescale = 2.0f;
    Step(1, 0.016f);
    EXPECT_FLOAT_EQ(probe->frameDelta, 0.032f);
    EXPECT_FLOAT_EQ(BetterTimer::DeltaTime(), 0.032f);
    EXPECT_FLOAT_EQ(BetterTimer::DeltaTimeUnscaled(), 0.016f);
    // The smoothed value depends on earlier frames, so only its ratio to the unscaled one is
    // checked.
    EXPECT_FLOAT_EQ(BetterTimer::SmoothedDeltaTime(), 2.0f * BetterTimer::SmoothDeltaTimeUnscaled());

    // The timer's own scale multiplies with the game speed: 0.016 * 2 * 0.5 = 0.016.
    BetterTimer::Timer timer;
    timer.TimeScale = 0.5f;
    timer.Tick();
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.016f);

    Step(3, 0.02f);  // three physics steps of 0.02 s
    EXPECT_FLOAT_EQ(probe->stepDelta, 0.04f);  // inside a step the frame time is the step time
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.04f);
    EXPECT_FLOAT_EQ(probe->fixedUnscaled, 0.02f);
    // The fixed time divided by 0.02 gives the number of steps run so far, each worth 0.02 * 2 =
    // 0.04. Deriving the count from the clock avoids assuming how many steps the earlier 0.016 s
    // frame ran.
    EXPECT_NEAR(probe->timer.GetTime(), 0.04f * static_cast<float>(engine::Clock::FixedTime() / 0.02), 1e-5f);
    // Unlike the deltas, the fixed time is not scaled: it equals the engine's even at speed 2.
    EXPECT_FLOAT_EQ(BetterTimer::FixedTime(), static_cast<float>(engine::Clock::FixedTime()));
    EXPECT_EQ(BetterTimer::FrameCount(), engine::Clock::FrameCount());
    EXPECT_FLOAT_EQ(BetterTimer::GlobalTimeScale(), 1.0f);
}

TEST_F(BetterTimerTest, PauseIsTheSpeedFactorAtOrBelowZero) {
    struct Case {
        float timescale;
        bool paused;
    };
    for (const Case& c : {Case{1.0f, false}, Case{0.01f, false}, Case{0.0f, true}, Case{-1.0f, true}}) {
        BetterTimer::Timescale = c.timescale;
        EXPECT_EQ(BetterTimer::IsPaused(), c.paused) << c.timescale;
    }
    // Timescale is still -1 from the last case, so this shows that a game pause does not count as
    // a global one.
    EXPECT_FALSE(BetterTimer::IsGlobalPaused());
    BetterTimer::SetGlobalTimeScale(0.0f);
    EXPECT_TRUE(BetterTimer::IsGlobalPaused());
    // The fixture's TearDown resets only Timescale itself, so the global scale is put back here.
    BetterTimer::SetGlobalTimeScale(1.0f);
}

TEST_F(BetterTimerTest, OwnScaleZeroStopsTheTimerButGlobalPauseStillRaisesEvents) {
    // Gives the clock a frame time above zero; otherwise the argumentless Tick below would leave
    // the time at 0 whatever the scale.
    Step(1, 0.1f);
    BetterTimer::Timer stopped;
    int stoppedEvents = 0;
    stopped.AddOnChange([&](float) { ++stoppedEvents; });  // the first call is the subscription's
    stopped.TimeScale = 0.0f;
    stopped.Tick();
    // A scale of zero also swallows an explicit delta, and neither tick raises an event.
    stopped.Tick(5.0f);
    EXPECT_EQ(stopped.GetTime(), 0.0f);
    EXPECT_EQ(stoppedEvents, 1);

    BetterTimer::Timescale = 0.0f;
    BetterTimer::Timer paused;
    std::vector<float> times;
    paused.AddOnChange([&](float time) { times.push_back(time); });
    paused.Tick();
    paused.Tick();
    // One zero comes from subscribing and two from the ticks: time stands still, yet handlers are
    // still called.
    EXPECT_EQ(times, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(BetterTimerTest, SubscribingCallsOnlyTheNewHandlerWithTheCurrentValue) {
    BetterTimer::Timer timer;
    std::vector<std::string> calls;
    timer.AddOnChange([&](float time) { calls.push_back("first " + std::to_string(time)); });
    timer.OverrideTime(3.2f);  // no event
    auto second = timer.AddOnChange([&](float time) { calls.push_back("second " + std::to_string(time)); });
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0.000000", "second 3.200000"}));

    EXPECT_TRUE(timer.RemoveOnChange(second));  // calls nothing
    EXPECT_FALSE(timer.RemoveOnChange(second));
    // 3.2 + 0.5 = 3.7 reaches only the first handler, which makes three calls in all.
    timer.Tick(0.5f);
    EXPECT_EQ(calls.back(), "first 3.700000");
    EXPECT_EQ(calls.size(), 3u);

    BetterTimer::PingPongTimer pingPong(2.0f);
    pingPong.Tick(1.0f);
    // 3 / 2 = 1.5: the odd whole part sets the flag and the fraction 0.5 is the phase the new
    // handler receives.
    pingPong.Tick(2.0f);  // time 3: the second half of the first period
    float phase = -1.0f;
    bool pong = false;
    pingPong.AddOnChange([&](float p, bool flag) {
        phase = p;
        pong = flag;
    });
    EXPECT_FLOAT_EQ(phase, 0.5f);
    EXPECT_TRUE(pong);

    BetterTimer::GoalTimer goal(1.0f);
    int goals = 0;
    int cycles = 0;
    // Unlike change handlers, goal and cycle handlers are not called when they subscribe.
    goal.AddOnGoal([&](int) { ++goals; });
    pingPong.AddOnCycleCompleted([&](int) { ++cycles; });
    EXPECT_EQ(goals, 0);
    EXPECT_EQ(cycles, 0);
}

TEST_F(BetterTimerTest, SubscribingFromAnotherThreadWhileTheOwnerTicks) {
    BetterTimer::Timer timer;
    // Atomic because ticks on the owner's thread may call the handler while the other thread is
    // subscribing.
    std::atomic<int> calls{0};
    std::thread subscriber([&] {
        for (int i = 0; i < 200; ++i) {
            auto id = timer.AddOnChange([&](float) { ++calls; });
            timer.RemoveOnChange(id);
        }
    });
    for (int i = 0; i < 2000; ++i) timer.Tick(0.001f);
    subscriber.join();
    EXPECT_GE(calls.load(), 200);  // at least every subscription's own first call
    // 2000 ticks of 0.001 make 2; the tolerance covers the rounding summed up over them.
    EXPECT_NEAR(timer.GetTime(), 2.0f, 1e-3f);
}

TEST_F(BetterTimerTest, GoalTimerCountsOneGoalPerTickAfterEachMultipleIsPassed) {
    BetterTimer::GoalTimer timer(1.0f);
    std::vector<int> goals;
    timer.AddOnGoal([&](int count) { goals.push_back(count); });

    timer.Tick(1.0f);  // exactly at the goal: not yet passed
    EXPECT_TRUE(goals.empty());
    // Moves the time back without touching the goal count, which is still 0.
    timer.OverrideTime(0.9f);
    timer.Tick(1.6f);  // 0.9 -> 2.5 jumps two multiples: one goal counted
    EXPECT_EQ(goals, (std::vector<int>{1}));
    timer.Tick(0.001f);  // the next tick catches up
    EXPECT_EQ(goals, (std::vector<int>{1, 2}));
    // 2.502 is below the third multiple, so nothing is raised.
    timer.Tick(0.001f);
    EXPECT_EQ(goals.size(), 2u);

    // Reset keeps the count: the next goal needs the time past three goals again.
    timer.ResetTimer();
    EXPECT_EQ(timer.GetTime(), 0.0f);
    EXPECT_EQ(timer.GoalCount(), 2);
    // With two goals counted, the next one needs more than 3 * 1.0: 2.9 is short of it, 3.1
    // passes.
    timer.Tick(2.9f);
    EXPECT_EQ(goals.size(), 2u);
    timer.Tick(0.2f);
    EXPECT_EQ(goals, (std::vector<int>{1, 2, 3}));

    // The time stays at about 3.1, so with the count back at 0 even a tick of zero length finds
    // the first multiple passed and raises goal 1.
    timer.SetGoalCount(0);
    timer.Tick(0.0f);
    EXPECT_EQ(goals.back(), 1);
}

TEST_F(BetterTimerTest, PingPongFlagsOddHalvesAndCountsFullCycles) {
    BetterTimer::PingPongTimer timer(0.5f);
    std::vector<int> cycles;
    timer.AddOnCycleCompleted([&](int count) { cycles.push_back(count); });
    float phase = 0.0f;
    bool pong = false;
    timer.AddOnChange([&](float p, bool flag) {
        phase = p;
        pong = flag;
    });

    // The cycles field is the total number of cycle events after the tick, not those raised by
    // that tick.
    struct Case {
        float time;
        bool pong;
        float phase;
        std::size_t cycles;
    };
    const Case cases[] = {
        {0.25f, false, 0.5f, 0}, {0.5f, true, 0.0f, 0},   {0.75f, true, 0.5f, 0}, {1.0f, false, 0.0f, 1},
        {1.25f, false, 0.5f, 1}, {1.5f, true, 0.0f, 1},   {2.0f, false, 0.0f, 2},
    };
    for (const Case& c : cases) {
        // Ticks by the difference to land on the case's time. All times are multiples of 0.25,
        // which floats hold exactly, so the boundaries at 0.5, 1.0, 1.5 and 2.0 are hit without
        // rounding. At 1.0 the ratio 1.0 / 0.5 = 2 turns even again, which completes the first
        // cycle.
        timer.Tick(c.time - timer.GetTime());
        SCOPED_TRACE(c.time);
        EXPECT_EQ(pong, c.pong);
        EXPECT_EQ(timer.IsPong(), c.pong);
        EXPECT_NEAR(phase, c.phase, 1e-5f);
        EXPECT_EQ(cycles.size(), c.cycles);
    }
    EXPECT_EQ(cycles, (std::vector<int>{1, 2}));
    EXPECT_EQ(timer.Cycles(), 2);

    // From 2.0 to 3.0 the ratio goes from 4 to 6, both even. A cycle is counted when a tick sees
    // the flag fall from odd to even, so a long tick can step over one.
    timer.Tick(1.0f);  // a whole period keeps the parity: no cycle
    EXPECT_EQ(timer.Cycles(), 2);
    EXPECT_FALSE(timer.IsPong());

    BetterTimer::PingPongTimer degenerate(0.0f);  // an infinite ratio counts as even
    degenerate.Tick(1.0f);
    EXPECT_FALSE(degenerate.IsPong());
    EXPECT_EQ(degenerate.Cycles(), 0);
}

}  // namespace
