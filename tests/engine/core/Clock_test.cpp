// The real clock and the device clock: real time since start is unscaled, runs with no frames
// (a pause) and survives a change of clock without a jump; both clocks are replaceable.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/text/DateTime.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"

namespace engine {
namespace {

class RealTime : public testsupport::HeadlessWorld {};

TEST_F(RealTime, IsNotScaledAndRunsWhileNoFramesRun) {
    testsupport::ManualRealClock clock;
    const double start = Clock::RealSeconds();
    Clock::SetTimeScale(0.0f);  // the game is paused
    for (int i = 0; i < 3; ++i) {
        clock.Advance(0.25);
        Runtime::Frame(0.25f);
    }
    EXPECT_DOUBLE_EQ(Clock::ElapsedTime(), 0.0) << "game time stands still";
    EXPECT_NEAR(Clock::RealSeconds() - start, 0.75, 1e-9);
    clock.Advance(5.0);  // the application in the background: no frames at all
    EXPECT_NEAR(Clock::RealSeconds() - start, 5.75, 1e-9);
    Clock::SetTimeScale(4.0f);
    clock.Advance(0.1);
    Runtime::Frame(0.1f);
    EXPECT_NEAR(Clock::RealSeconds() - start, 5.85, 1e-9);
    EXPECT_NEAR(Clock::ElapsedTime(), 0.4, 1e-6);
}

TEST_F(RealTime, ChangingTheClockKeepsTheTimeAndGivesTheOldClockBack) {
    const double before = Clock::RealSeconds();
    auto first = std::make_shared<ManualClock>();
    first->Set(1000.0);
    auto replaced = Clock::SetRealClock(first);
    EXPECT_NE(replaced, nullptr);
    EXPECT_NEAR(Clock::RealSeconds(), before, 1e-6) << "no jump to the new clock's reading";
    first->Advance(2.0);
    auto second = std::make_shared<ManualClock>();
    EXPECT_EQ(Clock::SetRealClock(second), first);
    EXPECT_NEAR(Clock::RealSeconds(), before + 2.0, 1e-6);
    Clock::SetRealClock(replaced);
}

TEST_F(RealTime, StartsAtZeroWhenTheRuntimeIsReset) {
    testsupport::ManualRealClock clock;
    clock.Advance(30.0);
    Runtime::Reset();
    EXPECT_NEAR(Clock::RealSeconds(), 0.0, 1e-9);
    clock.Advance(1.5);
    EXPECT_NEAR(Clock::RealSeconds(), 1.5, 1e-9);
}

TEST(DeviceClock, TimeReadsTheDeviceClockThatTestsSet) {
    testsupport::FakeClock clock(DateTime(2026, 3, 1, 12, 0, 0), TimeSpan::FromHours(2));
    EXPECT_EQ(Clock::DeviceNow(), DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::DeviceUtcNow(), DateTime(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc));
    clock.Advance(TimeSpan::FromSeconds(10.3));
    EXPECT_EQ((Clock::DeviceNow() - DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local)).TotalSeconds(), 10.3);
}

}  // namespace
}  // namespace engine
