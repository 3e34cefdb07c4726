// Vector helpers: safe normalising, angles, moves and point-decimal text forms.
#include "engine/math/Vector.h"
#include "tests/engine/math/MathTestSupport.h"

#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Checks vector lengths, directions, angles, interpolation and text, first on small worked cases
// and then on random vectors with fixed seeds. Normalising treats lengths up to 1e-5 as zero, and
// the tests probe that limit from both sides. The last two tests tie the signed angle and the turn
// about up to each other and to the quaternion helpers, so a change of sign convention in one
// shows up against the others.
TEST(Vector, NormalisingGivesUnitLengthOrZeroForTinyVectors) {
    EXPECT_TRUE(testing::Near(Normalized(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)));
    EXPECT_TRUE(testing::Near(Normalized(Vector2(-5, 0)), Vector2(-1, 0)));
    EXPECT_EQ(Normalized(Vector3(0, 0, 0)), Vector3Zero);
    EXPECT_EQ(Normalized(Vector3(0.000009f, 0, 0)), Vector3Zero);  // below the threshold
    EXPECT_TRUE(testing::Near(Normalized(Vector3(0.00002f, 0, 0)), Vector3(1, 0, 0)));
    EXPECT_FLOAT_EQ(Magnitude(Vector3(0, 3, 4)), 5);
    EXPECT_FLOAT_EQ(SqrMagnitude(Vector2(3, 4)), 25);
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
}

TEST(Vector, AnglesLerpsAndMoves) {
    EXPECT_NEAR(Angle(Vector3Forward, Vector3Right), 90, 1e-4f);
    EXPECT_NEAR(Angle(Vector3Forward, Vector3Back), 180, 1e-4f);
    EXPECT_NEAR(Angle(Vector2(1, 0), Vector2(1, 1)), 45, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_FLOAT_EQ(Angle(Vector3Zero, Vector3Up), 0);
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(LerpUnclamped(Vector2(0, 0), Vector2(1, 2), 2.0f), Vector2(2, 4));
    // The third argument is the largest step: 3 of the 10 units are covered here, and a target
    // only 1 unit away is met exactly.
    EXPECT_TRUE(testing::Near(MoveTowards(Vector3Zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    EXPECT_EQ(MoveTowards(Vector3Zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));  // no overshoot
}

TEST(Vector, TextFormsUseTwoDecimalsAndAPointInEveryCulture) {
    // German number formatting writes a decimal comma, so a formatter that followed the culture
    // would give 1,00 here.
    testing::CurrentCultureScope culture("de-DE");
    EXPECT_EQ(ToString(Vector3(0, 0, 0)), "(0.00, 0.00, 0.00)");
    // -0.125 is an exact tie at two decimals and goes away from zero to -0.13, unlike the
    // half-to-even rounding of RoundHalfEven.
    EXPECT_EQ(ToString(Vector3(1, 0.5f, -0.125f)), "(1.00, 0.50, -0.13)");
    // No separator is put between thousands.
    EXPECT_EQ(ToString(Vector2(1234.5f, 0)), "(1234.50, 0.00)");
    EXPECT_EQ(ToString(Vector4(1, 2, 3, 4), "F1"), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(ToString(Vector3Int(1, -2, 3)), "(1, -2, 3)");
    EXPECT_EQ(ToString(Vector2Int(0, 7)), "(0, 7)");
}

TEST(Vector, NormalisingStopsAtTheGuardLengthAndIsUnitAboveIt) {
    EXPECT_EQ(Normalized(Vector3(0.00001f, 0, 0)), Vector3Zero);  // a length of exactly 1e-5 counts as zero
    EXPECT_EQ(Normalized(Vector2(0, -0.00001f)), Vector2Zero);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> component(-50.0f, 50.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 v(component(random), component(random), component(random));
        const Vector3 unit = Normalized(v);
        EXPECT_NEAR(Magnitude(unit), 1.0f, 1e-5f);
        EXPECT_NEAR(Angle(unit, v), 0.0f, 0.05f);
        // Even after shrinking, a typical vector of length 50 is still 0.05 long, far above the
        // guard length, so the direction must survive.
        EXPECT_TRUE(testing::Near(Normalized(v * 1e-3f), unit, 1e-4f)) << "scale does not change the direction";
    }
}

TEST(Vector, SignedAngleHasTheUnsignedSizeAndTheTurnsSign) {
    // Seen about up, the turn from forward to right is positive; turning to the left or reversing
    // the axis flips the sign.
    EXPECT_NEAR(SignedAngle(Vector3Forward, Vector3Right, Vector3Up), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector3Forward, Vector3Left, Vector3Up), -90, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector3Forward, Vector3Right, Vector3Down), -90, 1e-4f);
    EXPECT_FLOAT_EQ(SignedAngle(Vector3Zero, Vector3Right, Vector3Up), 0);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> component(-10.0f, 10.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 a(component(random), component(random), component(random));
        const Vector3 b(component(random), component(random), component(random));
        const Vector3 axis(component(random), component(random), component(random));
        const float signedAngle = SignedAngle(a, b, axis);
        // The axis only decides the sign. It need not be perpendicular to the two vectors, as
        // these random axes show.
        EXPECT_NEAR(std::abs(signedAngle), Angle(a, b), 1e-4f);
        EXPECT_NEAR(SignedAngle(b, a, axis), -signedAngle, 1e-3f) << "swapping the vectors flips the sign";
        EXPECT_NEAR(Angle(a, b), Angle(b, a), 1e-5f);
    }
}

TEST(Vector, TurningAboutUpIsAngleAxisAboutUpAndStaysInThePlane) {
    EXPECT_TRUE(testing::Near(TurnAboutUp(Vector3Forward, 90), Vector3Right));
    EXPECT_TRUE(testing::Near(TurnAboutUp(Vector3Forward, -45), Normalized(Vector3(-1, 0, 1))));
    // The height of 2 stays while the part in the ground plane turns half round, from z = 1 to z =
    // -1.
    EXPECT_TRUE(testing::Near(TurnAboutUp(Vector3(0, 2, 1), 180), Vector3(0, 2, -1)));
    std::mt19937 random(13);
    std::uniform_real_distribution<float> component(-10.0f, 10.0f);
    // Stopping short of 180 keeps the comparison with SignedAngle clear, because a half turn can
    // be read as 180 or as -180.
    std::uniform_real_distribution<float> degrees(-179.0f, 179.0f);
    for (int i = 0; i < 200; ++i) {
        const Vector3 v(component(random), component(random), component(random));
        const float a = degrees(random);
        const Vector3 turned = TurnAboutUp(v, a);
        EXPECT_TRUE(testing::Near(turned, AngleAxis(a, Vector3Up) * v, 1e-4f));
        EXPECT_NEAR(turned.y, v.y, 1e-6f);
        EXPECT_NEAR(Magnitude(turned), Magnitude(v), 1e-4f);
        // SignedAngle gives the turn angle itself only for vectors in the ground plane; with
        // height left in, the angle between v and its turned copy would be smaller.
        const Vector3 flat(v.x, 0, v.z);
        // A nearly vertical v has almost no ground part, and the direction of so short a vector is
        // too uncertain to measure.
        if (Magnitude(flat) > 0.1f) {
            EXPECT_NEAR(SignedAngle(flat, Vector3(turned.x, 0, turned.z), Vector3Up), a, 1e-2f);
        }
    }
}

}  // namespace
}  // namespace engine
