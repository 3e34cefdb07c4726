// Vector helpers: safe normalising, angles, moves and point-decimal text forms.
#include "engine/math/Vector.h"
#include "tests/engine/math/MathTestSupport.h"

#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
    EXPECT_FLOAT_EQ(Angle(Vector3Zero, Vector3Up), 0);
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 2.0f), Vector3(10, 20, 30));
    EXPECT_EQ(LerpUnclamped(Vector2(0, 0), Vector2(1, 2), 2.0f), Vector2(2, 4));
    EXPECT_TRUE(testing::Near(MoveTowards(Vector3Zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    EXPECT_EQ(MoveTowards(Vector3Zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));  // no overshoot
}

TEST(Vector, TextFormsUseTwoDecimalsAndAPointInEveryCulture) {
    testing::CurrentCultureScope culture("de-DE");
    EXPECT_EQ(ToString(Vector3(0, 0, 0)), "(0.00, 0.00, 0.00)");
    EXPECT_EQ(ToString(Vector3(1, 0.5f, -0.125f)), "(1.00, 0.50, -0.13)");
    EXPECT_EQ(ToString(Vector2(1234.5f, 0)), "(1234.50, 0.00)");
    EXPECT_EQ(ToString(Vector4(1, 2, 3, 4), "F1"), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(ToString(Vector3Int(1, -2, 3)), "(1, -2, 3)");
    EXPECT_EQ(ToString(Vector2Int(0, 7)), "(0, 7)");
}

}  // namespace
}  // namespace engine
