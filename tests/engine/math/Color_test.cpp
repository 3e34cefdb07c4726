// Colours: interpolation, byte conversion round trips and text forms.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks colour arithmetic and the passage between float channels and bytes against worked values.
// One test covers blending, scaling and brightness, and the other sends bytes to floats and back,
// then feeds in channels outside 0 to 1.
TEST(Color, LerpClampsAndInterpolatesEveryChannel) {
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::White, 0.25f), Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::Lerp(Color::Red, Color::Blue, 2.0f), Color::Blue);
    EXPECT_EQ(Color::Lerp(Color::Red, Color::Blue, -1.0f), Color::Red);
    EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
    // Scaling reaches alpha as well: the three-channel constructor sets it to 1, so doubling gives
    // 2.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f) * 2.0f, Color(1, 1, 1, 2));
    EXPECT_EQ(Color(), Color(0, 0, 0, 0));  // the empty record
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1);
    EXPECT_FLOAT_EQ(Color(1, 0.5f, 0.25f).MaxColorComponent(), 1);
    EXPECT_FLOAT_EQ(Color::White.Grayscale(), 1);
}

TEST(Color, BytesRoundTripAndOutOfRangeChannelsClamp) {
    for (const Rgba8 bytes : {Rgba8(0, 0, 0, 0), Rgba8(255, 128, 1, 254), Rgba8(17, 34, 51, 68)}) {
        EXPECT_EQ(Rgba8::FromColor(bytes.ToColor()), bytes) << ToString(bytes);
    }
    // Out-of-range channels stop at 0 and 255, and 0.5 * 255 = 127.5 goes up to 128.
    EXPECT_EQ(Rgba8::FromColor(Color(1.5f, -0.5f, 0.5f, 1)), Rgba8(255, 0, 128, 255));
    EXPECT_EQ(Rgba8(255, 0, 51, 255).ToColor(), Color(1, 0, 0.2f, 1));
    // Blending bytes drops the fraction, where FromColor rounds: 255 * 0.5 = 127.5 becomes 127.
    EXPECT_EQ(Rgba8::Lerp(Rgba8(0, 0, 0, 0), Rgba8(200, 100, 50, 255), 0.5f), Rgba8(100, 50, 25, 127));
    EXPECT_EQ(ToString(Rgba8(255, 0, 1, 2)), "RGBA(255, 0, 1, 2)");
    EXPECT_EQ(ToString(Color::Red), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

}  // namespace
}  // namespace engine
