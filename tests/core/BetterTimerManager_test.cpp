// Tests of the timer manager: its hidden object, registration rules, ticking per frame and
// per physics step, and removal deferred to the end of the frame.
#include "src/core/BetterTimerManager.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using TimerManager = BetterTimer::TimerManager;

class TimerManagerTest : public testsupport::HeadlessWorld {
protected:
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }
};

TEST_F(TimerManagerTest, RegistrationNeedsTheManagerAndATimerNotYetListed) {
    auto timer = std::make_shared<BetterTimer::Timer>();
    EXPECT_FALSE(TimerManager::AddTimer(timer, false));  // no manager yet
    EXPECT_FALSE(TimerManager::RemoveTimer(timer));

    TimerManager* manager = TimerManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(TimerManager::Instance(), manager);
    EXPECT_EQ(manager->GetSceneObject()->Name(), "TimerManager");
    EXPECT_EQ(manager->GetSceneObject()->GetObjectFlags(), engine::ObjectFlags::Hidden);

    EXPECT_FALSE(TimerManager::AddTimer(nullptr, false));
    EXPECT_TRUE(TimerManager::AddTimer(timer, false));
    EXPECT_FALSE(TimerManager::AddTimer(timer, false));
    EXPECT_FALSE(TimerManager::AddTimer(timer, true));  // already in the other list

    EXPECT_FALSE(TimerManager::RemoveTimer(nullptr));
    EXPECT_FALSE(TimerManager::RemoveTimer(std::make_shared<BetterTimer::Timer>()));
    EXPECT_TRUE(TimerManager::RemoveTimer(timer));
    EXPECT_FALSE(TimerManager::RemoveTimer(timer));  // already marked
    Step(1);
    EXPECT_TRUE(TimerManager::AddTimer(timer, true));  // it left the lists late in the frame
}

TEST_F(TimerManagerTest, TicksFrameTimersEachFrameAndFixedTimersEachPhysicsStep) {
    TimerManager::Instance();
    auto frameTimer = std::make_shared<BetterTimer::Timer>();
    auto fixedTimer = std::make_shared<BetterTimer::GoalTimer>(0.1f);
    TimerManager::AddTimer(frameTimer, false);
    TimerManager::AddTimer(fixedTimer, true);

    BetterTimer::Timescale = 2.0f;
    const double fixedBefore = engine::Clock::FixedTime();
    Step(10, 0.01f);
    const double steps = (engine::Clock::FixedTime() - fixedBefore) / engine::Clock::FixedDeltaTime();
    EXPECT_NEAR(frameTimer->GetTime(), 10 * 0.01f * 2.0f, 1e-5f);
    EXPECT_NEAR(fixedTimer->GetTime(), static_cast<float>(steps) * 0.02f * 2.0f, 1e-5f);
    EXPECT_NEAR(steps, 5.0, 1e-9);
}

TEST_F(TimerManagerTest, MarkedTimerIsNotTickedAgainAndHandlersMayChangeTheLists) {
    TimerManager::Instance();
    auto removed = std::make_shared<BetterTimer::Timer>();
    auto added = std::make_shared<BetterTimer::Timer>();
    auto driver = std::make_shared<BetterTimer::Timer>();
    int driverTicks = 0;
    driver->AddOnChange([&](float) {
        // The first call is the subscription's own; the manager's ticks follow.
        if (++driverTicks == 2) {
            TimerManager::RemoveTimer(removed);
            TimerManager::AddTimer(added, false);
        }
    });
    TimerManager::AddTimer(driver, false);
    TimerManager::AddTimer(removed, false);

    Step(1);
    EXPECT_EQ(removed->GetTime(), 0.0f);  // marked before its turn in the same pass
    EXPECT_EQ(added->GetTime(), 0.0f);    // added during the pass: ticked from the next one
    Step(1);
    EXPECT_EQ(removed->GetTime(), 0.0f);
    EXPECT_GT(added->GetTime(), 0.0f);
}

}  // namespace
