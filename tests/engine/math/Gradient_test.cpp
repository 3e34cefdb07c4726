// Colour gradients: blended and fixed evaluation of separate colour and alpha keys.
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks that a gradient evaluates colour keys and alpha keys as two independent tracks and joins
// them in one result. The tests build a gradient from the two key lists, sample it at chosen times
// and pass the samples to a shared helper that compares channel by channel within 1e-6. They cover
// linear blending, the stepped mode, and lists that are empty or hold one key.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    // The colour keys are handed over in reverse time order, and the red one carries alpha 0.25,
    // which must not show up in any sample.
    const Gradient gradient({{Color(1, 0, 0, 0.25f), 1.0f}, {Color(0, 0, 1), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ASSERT_EQ(gradient.ColorKeys().front().time, 0.0f);  // sorted
    ExpectColor(gradient.Evaluate(0.0f), {0, 0, 1, 1}, "start");
    // A quarter of the way from blue to red gives red 0.25 and blue 0.75, while alpha falls from 1
    // to 0.75 on its own track.
    ExpectColor(gradient.Evaluate(0.25f), {0.25f, 0, 0.75f, 0.75f}, "quarter");
    ExpectColor(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f}, "half");
    ExpectColor(gradient.Evaluate(1.0f), {1, 0, 0, 0}, "end: the colour key's own alpha is not used");
    ExpectColor(gradient.Evaluate(-1.0f), {0, 0, 1, 1}, "before the keys");
    ExpectColor(gradient.Evaluate(2.0f), {1, 0, 0, 0}, "after the keys");
}

TEST(Gradient, FixedModeFillsEachStretchWithTheKeyThatEndsIt) {
    const Color c(0.2f, 0.4f, 0.6f);
    const Color mid = c + (Color::White - c) * 0.3f;
    const Gradient steps({{c, 0.0f}, {c, 0.3f}, {mid, 0.6f}, {Color::White, 1.0f}}, {{1.0f, 0.0f}},
                         GradientMode::Fixed);
    ExpectColor(steps.Evaluate(0.0f), c, "0");
    ExpectColor(steps.Evaluate(0.3f), c, "0.3");
    // 0.45 lies between the keys at 0.3 and 0.6 and takes the later one unblended; a key's own
    // time still belongs to it, so the change to white shows only after 0.6.
    ExpectColor(steps.Evaluate(0.45f), {mid.r, mid.g, mid.b, 1}, "0.45");
    ExpectColor(steps.Evaluate(0.6f), {mid.r, mid.g, mid.b, 1}, "0.6");
    ExpectColor(steps.Evaluate(0.61f), Color::White, "0.61");
    ExpectColor(steps.Evaluate(1.0f), Color::White, "1");
}

TEST(Gradient, DefaultsToOpaqueWhiteAndMissingKeysGiveNeutralValues) {
    ExpectColor(Gradient().Evaluate(0.7f), Color::White, "default");
    ExpectColor(Gradient({}, {}).Evaluate(0.5f), Color::White, "no keys");
    ExpectColor(Gradient({{Color::Red, 0.5f}}, {}).Evaluate(0.1f), Color::Red, "one colour key");
    ExpectColor(Gradient({}, {{0.5f, 0.2f}}).Evaluate(0.9f), {1, 1, 1, 0.5f}, "one alpha key");
}

}  // namespace
}  // namespace engine
