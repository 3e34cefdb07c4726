// Tests of the haptics manager: which operations the cooldown limits, the cooldown on game
// time, the player's switch, and a run without a manager.
#include "src/services/Haptics/HapticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "src/core/BetterTimer.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/SettingsManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LogRecorders.h"
#include "tests/support/TempStore.h"

namespace {

using engine::HapticPattern;

class HapticsManagerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Haptics::Set(nullptr);
        AnalyticsManager::ResetForTests();
        BetterTimer::Timescale = 1.0f;
    }
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        engine::Haptics::Set(nullptr);
        AnalyticsManager::ResetForTests();
        HeadlessWorld::TearDown();
    }

    HapticsManager* MakeManager() {
        auto* manager = engine::SceneObject::Create("haptics")->AddComponent<HapticsManager>();
        Step();  // started, so that its per-frame step runs
        return manager;
    }
    static const std::vector<engine::HapticEvent>& Played() { return engine::Haptics::Headless()->Events(); }
    static std::size_t Count(HapticPattern pattern) { return engine::Haptics::Headless()->Count(pattern); }

    testsupport::TempStore store;
    testsupport::ConsoleHandlerScope quiet{std::make_shared<testsupport::RecordingLogHandler>()};
};

struct Operation {
    const char* name;
    std::function<void()> call;
    HapticPattern pattern;
    bool rateLimited;
};

const Operation kOperations[] = {
    {"Vibrate", HapticsManager::Vibrate, HapticPattern::Vibration, true},
    {"LightImpact", HapticsManager::LightImpact, HapticPattern::LightImpact, true},
    {"MediumImpact", HapticsManager::MediumImpact, HapticPattern::MediumImpact, true},
    {"HeavyImpact", HapticsManager::HeavyImpact, HapticPattern::HeavyImpact, true},
    {"SoftImpact", HapticsManager::SoftImpact, HapticPattern::SoftImpact, true},
    {"RigidImpact", HapticsManager::RigidImpact, HapticPattern::RigidImpact, true},
    {"Selection", HapticsManager::Selection, HapticPattern::Selection, false},
    {"Success", HapticsManager::Success, HapticPattern::Success, false},
    {"Warning", HapticsManager::Warning, HapticPattern::Warning, false},
    {"Failure", HapticsManager::Failure, HapticPattern::Failure, false},
    {"Constant", [] { HapticsManager::Constant(0.5f, 0.5f, 0.2f); }, HapticPattern::Constant, false},
};

// Called twice in one frame: a rate-limited operation plays once and starts the cooldown; the
// others play each time and leave the cooldown alone.
TEST_F(HapticsManagerTest, OnlyTheImpactsAndThePlainVibrationAreRateLimited) {
    MakeManager();
    for (const Operation& op : kOperations) {
        engine::Haptics::Headless()->ClearEvents();
        Step(10);  // any earlier cooldown has run out
        ASSERT_TRUE(HapticsManager::CanVibrate()) << op.name;
        op.call();
        op.call();
        EXPECT_EQ(Played().size(), op.rateLimited ? 1u : 2u) << op.name;
        EXPECT_EQ(Count(op.pattern), Played().size()) << op.name;
        EXPECT_EQ(HapticsManager::CanVibrate(), !op.rateLimited) << op.name;
    }
}

TEST_F(HapticsManagerTest, ImpactThenSuccessInOneFrame) {
    MakeManager();
    HapticsManager::LightImpact();
    HapticsManager::LightImpact();
    HapticsManager::Success();
    EXPECT_EQ(Count(HapticPattern::LightImpact), 1u);
    EXPECT_EQ(Count(HapticPattern::Success), 1u);
    // The success did not restart the cooldown: it runs out 0.05 s after the impact.
    Step(2);  // 0.033 s
    HapticsManager::MediumImpact();
    EXPECT_EQ(Count(HapticPattern::MediumImpact), 0u);
    Step(2);  // 0.067 s
    HapticsManager::MediumImpact();
    EXPECT_EQ(Count(HapticPattern::MediumImpact), 1u);
}

TEST_F(HapticsManagerTest, CooldownStandsStillWithGameTime) {
    HapticsManager* manager = MakeManager();
    HapticsManager::HeavyImpact();
    BetterTimer::Timescale = 0.0f;
    Step(60);  // a second of real time, none of game time
    EXPECT_FLOAT_EQ(manager->RemainingCooldown(), HapticsManager::_RATE);
    HapticsManager::HeavyImpact();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 1u);

    // At double speed the 0.05 s pass in 0.025 s of real time.
    BetterTimer::Timescale = 2.0f;
    Step(1);
    HapticsManager::HeavyImpact();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 1u);
    Step(1);
    HapticsManager::HeavyImpact();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 2u);
}

TEST_F(HapticsManagerTest, SwitchedOffNothingPlaysAndTheCooldownStays) {
    HapticsManager* manager = MakeManager();
    SettingsManager::SetHaptics(false);
    for (const Operation& op : kOperations) op.call();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(HapticsManager::CanVibrate());
    EXPECT_LE(manager->RemainingCooldown(), 0.0f);

    SettingsManager::SetHaptics(true);
    HapticsManager::LightImpact();
    EXPECT_EQ(Count(HapticPattern::LightImpact), 1u);
}

TEST_F(HapticsManagerTest, WithoutManagerOnlyTheFreePatternsPlay) {
    EXPECT_FALSE(HapticsManager::CanVibrate());
    HapticsManager::Vibrated();  // nothing to restart
    for (const Operation& op : kOperations) {
        engine::Haptics::Headless()->ClearEvents();
        op.call();
        EXPECT_EQ(Played().size(), op.rateLimited ? 0u : 1u) << op.name;
    }
    // A destroyed manager counts as none.
    auto* object = engine::SceneObject::Create("haptics");
    object->AddComponent<HapticsManager>();
    EXPECT_TRUE(HapticsManager::CanVibrate());
    engine::DestroyNow(object);
    EXPECT_FALSE(HapticsManager::CanVibrate());
}

}  // namespace
