// Tests of the haptics package: each operation reaches the backend as its pattern, the headless
// record and log line, replacing the backend, and the shapes a device is given.
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Console.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::HapticEvent;
using engine::HapticPattern;
using engine::Haptics;

// Playing goes through static functions on Haptics, so the backend is state that outlives a test.
// Resetting on both sides gives each test an empty headless backend and leaves none of its own
// behind for tests elsewhere.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Haptics::Set(nullptr); }
    void TearDown() override { Haptics::Set(nullptr); }
};

TEST_F(HapticsTest, EveryOperationIsRecordedAndLoggedAsItsPattern) {
    struct Case {
        std::function<void()> play;
        HapticPattern pattern;
        const char* line;
    };
    // The argument-free operations convert to std::function directly, while Constant needs a
    // lambda to bind its three values. Vibrate is the one whose pattern has another name,
    // Vibration. The values 0.5, 0.25 and 0.125 are exact in binary, so their printed form is
    // short.
    const Case cases[] = {
        {Haptics::Selection, HapticPattern::Selection, "[Haptics] Selection"},
        {Haptics::Success, HapticPattern::Success, "[Haptics] Success"},
        {Haptics::Warning, HapticPattern::Warning, "[Haptics] Warning"},
        {Haptics::Failure, HapticPattern::Failure, "[Haptics] Failure"},
        {Haptics::LightImpact, HapticPattern::LightImpact, "[Haptics] LightImpact"},
        {Haptics::MediumImpact, HapticPattern::MediumImpact, "[Haptics] MediumImpact"},
        {Haptics::HeavyImpact, HapticPattern::HeavyImpact, "[Haptics] HeavyImpact"},
        {Haptics::RigidImpact, HapticPattern::RigidImpact, "[Haptics] RigidImpact"},
        {Haptics::SoftImpact, HapticPattern::SoftImpact, "[Haptics] SoftImpact"},
        {Haptics::Vibrate, HapticPattern::Vibration, "[Haptics] Vibration"},
        {[] { Haptics::Constant(0.5f, 0.25f, 0.125f); }, HapticPattern::Constant,
         "[Haptics] Constant amplitude 0.5 frequency 0.25 duration 0.125"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, not once per case. Without this reset the second
        // case would find two events and fail the size check.
        Haptics::Set(nullptr);
        // Created after the reset and before the call, and gone at the end of the iteration, so
        // the entries belong to this one operation.
        testsupport::LogCapture capture;
        c.play();
        // An ASSERT because the next line dereferences the pointer; a failure leaves the test and
        // skips the remaining cases.
        ASSERT_NE(Haptics::Headless(), nullptr);
        const auto& events = Haptics::Headless()->Events();
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].pattern, c.pattern) << c.line;
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].type, engine::ConsoleLevel::Log) << c.line;
        EXPECT_EQ(entries[0].condition, c.line);
    }
}

TEST_F(HapticsTest, ConstantKeepsItsValuesAndTheRecordCounts) {
    Haptics::Constant(0.75f, 0.5f, 2.0f);
    Haptics::LightImpact();
    Haptics::LightImpact();
    const auto* record = Haptics::Headless();
    ASSERT_NE(record, nullptr);
    // Constant was played first, so it sits at index 0 with its values as given; the two light
    // impacts follow it.
    EXPECT_EQ(record->Events()[0], (HapticEvent{HapticPattern::Constant, 0.75f, 0.5f, 2.0f}));
    EXPECT_EQ(record->Count(HapticPattern::LightImpact), 2u);
    EXPECT_EQ(record->Count(HapticPattern::Success), 0u);
}

// A backend of the test's own takes every pattern; none puts a fresh headless one back.
TEST_F(HapticsTest, ReplacedBackendReceivesThePatterns) {
    class Recorder : public engine::IHapticsBackend {
    public:
        // Keeps the pattern and drops the numbers, which is enough to compare the order of calls.
        void Play(const HapticEvent& event) override { played.push_back(event.pattern); }
        std::vector<HapticPattern> played;
    };
    auto recorder = std::make_shared<Recorder>();
    // The test keeps its own shared pointer, so the recorder can still be read whatever the
    // backend is later set to.
    Haptics::Set(recorder);
    // Headless() gives null while another backend is installed, so callers have to check it before
    // use.
    EXPECT_EQ(Haptics::Headless(), nullptr);
    Haptics::HeavyImpact();
    Haptics::Failure();
    EXPECT_EQ(recorder->played, (std::vector<HapticPattern>{HapticPattern::HeavyImpact, HapticPattern::Failure}));

    Haptics::Set(nullptr);
    ASSERT_NE(Haptics::Headless(), nullptr);
    // The two earlier patterns went to the recorder, so the new record starts empty.
    EXPECT_TRUE(Haptics::Headless()->Events().empty());
}

TEST_F(HapticsTest, ShapesAreDeviceSafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        HapticEvent in;
        HapticEvent out;
    };
    // Values in range pass unchanged; 3 is cut to 1 and negatives rise to 0. NaN must become 0,
    // which a plain comparison-based clamp can let through.
    const Case cases[] = {
        {{HapticPattern::Constant, 0.4f, 0.6f, 0.2f}, {HapticPattern::Constant, 0.4f, 0.6f, 0.2f}},
        {{HapticPattern::Constant, 3.0f, -1.0f, -5.0f}, {HapticPattern::Constant, 1.0f, 0.0f, 0.0f}},
        {{HapticPattern::Constant, nan, nan, nan}, {HapticPattern::Constant, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::HapticShape(c.in), c.out);

    // Every preset and the plain vibration play something within the device's range.
    for (int i = 0; i <= static_cast<int>(HapticPattern::Vibration); ++i) {
        // The loop relies on Vibration being the last enumerator: a pattern added after it would
        // not be visited.
        const auto pattern = static_cast<HapticPattern>(i);
        // Constant takes its shape from the event's own numbers, so the zeros below would give
        // amplitude 0 and fail the check.
        if (pattern == HapticPattern::Constant) continue;
        const HapticEvent shape = engine::HapticShape({pattern, 0.0f, 0.0f, 0.0f});
        EXPECT_GT(shape.amplitude, 0.0f) << engine::HapticPatternName(pattern);
        EXPECT_LE(shape.amplitude, 1.0f) << engine::HapticPatternName(pattern);
        EXPECT_GT(shape.duration, 0.0f) << engine::HapticPatternName(pattern);
    }
    // Heavier impacts are stronger.
    auto strength = [](HapticPattern p) { return engine::HapticShape({p, 0, 0, 0}).amplitude; };
    EXPECT_LT(strength(HapticPattern::LightImpact), strength(HapticPattern::MediumImpact));
    EXPECT_LT(strength(HapticPattern::MediumImpact), strength(HapticPattern::HeavyImpact));
}

}  // namespace
