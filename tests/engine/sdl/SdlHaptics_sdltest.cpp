// The SDL front end's haptics: the window installs the SDL backend, which without a device
// records each pattern as asked; stopping the window hands back the headless backend.
#include "engine/sdl/SdlHapticsBackend.h"

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/sdl/SdlPlatform.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::HapticPattern;

// Starting the platform swaps the current haptics backend, two patterns are then played through
// the static interface, and stopping swaps it back; the test looks at the current backend after
// each switch.
class SdlHaptics : public testsupport::HeadlessWorld {};

TEST_F(SdlHaptics, TheWindowPlaysPatternsThroughTheSdlBackend) {
    engine::SdlOptions options;
    options.logicalWidth = options.windowWidth = 90;
    options.logicalHeight = options.windowHeight = 160;
    options.software = true;
    ASSERT_TRUE(engine::SdlPlatform::Start(options));
    auto* backend = dynamic_cast<engine::SdlHapticsBackend*>(&engine::Haptics::Current());
    ASSERT_NE(backend, nullptr) << "the window installs the SDL backend";

    engine::Haptics::LightImpact();
    engine::Haptics::Constant(2.0f, 0.5f, -1.0f);
    // The recorded events can be checked only on a machine without a haptic device; with one, this
    // block is skipped and only the switching is tested.
    if (!backend->HasDevice()) {
        const auto& played = backend->Fallback().Events();
        ASSERT_EQ(played.size(), 2u) << "without a device every pattern is recorded";
        EXPECT_EQ(played[0].pattern, HapticPattern::LightImpact);
        EXPECT_EQ(played[1].pattern, HapticPattern::Constant);
        // Clamping happens in HapticShape and not on recording: the event keeps 2.0, and the shape
        // worked out from it has 1.0.
        EXPECT_EQ(played[1].amplitude, 2.0f) << "the request is recorded as asked";
        EXPECT_EQ(engine::HapticShape(played[1]).amplitude, 1.0f) << "a device would get it clamped";
    }

    engine::SdlPlatform::Stop();
    EXPECT_EQ(dynamic_cast<engine::SdlHapticsBackend*>(&engine::Haptics::Current()), nullptr);
    EXPECT_NE(engine::Haptics::Headless(), nullptr) << "the headless backend is back";
}

}  // namespace
