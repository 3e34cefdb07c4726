// Boxes: centre and extents against corners, closed containment, growth and ray hits.
#include "engine/math/Bounds.h"
#include "engine/math/IntBounds.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, SizeIsTwiceTheExtentsAndCornersRoundTrip) {
    // The constructor takes the full size, not the extents: 4, 6, 8 is stored as 2, 3, 4, and the
    // corner on x is 1 - 2 = -1.
    const Bounds box(Vector3(1, 2, 3), Vector3(4, 6, 8));
    EXPECT_EQ(box.extents, Vector3(2, 3, 4));
    EXPECT_EQ(box.Size(), Vector3(4, 6, 8));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 5, 7));
    EXPECT_EQ(Bounds::FromMinMax(box.Min(), box.Max()), box);
    EXPECT_EQ(Bounds(box.center, box.Size()), box);
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    // Spans -1 to 1 on each axis, so a coordinate of exactly 1 lies on a face and counts as
    // inside.
    const Bounds box(Vector3Zero, Vector3(2, 2, 2));
    EXPECT_TRUE(box.Contains({1, 1, 1}));
    EXPECT_TRUE(box.Contains({0, -1, 0}));
    EXPECT_FALSE(box.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // sharing a face
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(testing::Near(box.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1)));
    // The nearest face is at x = 1, three away, and the result is squared: 9.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 0, 0}), 9);
    EXPECT_FLOAT_EQ(box.SqrDistance({0.5f, 0, 0}), 0);
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
    // A box of size zero still holds its centre point, so the origin stays inside as it grows and
    // Min keeps 0 on x and z.
    Bounds box(Vector3Zero, Vector3Zero);
    box.Encapsulate(Vector3(2, -4, 1));
    EXPECT_EQ(box.Min(), Vector3(0, -4, 0));
    EXPECT_EQ(box.Max(), Vector3(2, 0, 1));
    box.Encapsulate(Bounds(Vector3(5, 5, 5), Vector3(2, 2, 2)));
    EXPECT_EQ(box.Max(), Vector3(6, 6, 6));
    EXPECT_EQ(box.Min(), Vector3(0, -4, 0));
    // The amount is added to the size, so each face moves by half of it: 6 becomes 7 and -4
    // becomes -5.
    box.Expand(2);
    EXPECT_EQ(box.Min(), Vector3(-1, -5, -1));
    EXPECT_EQ(box.Max(), Vector3(7, 7, 7));
}

TEST(Bounds, RaysHitTheNearestFaceAheadOfThem) {
    const Bounds box(Vector3Zero, Vector3(2, 2, 2));
    float distance = -1;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3Right), distance));
    EXPECT_FLOAT_EQ(distance, 4);
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3Zero, Vector3Up), distance));
    EXPECT_FLOAT_EQ(distance, 0);  // starting inside
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3Left), distance));  // pointing away
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(-5, 2, 0), Vector3Right), distance));  // passing above
    // The ray enters at (-1, -1), a true distance of sqrt(8). Measured in multiples of the
    // direction (1, 1, 0) it would be 2, so the length has to be normalised.
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-3, -3, 0), Vector3(1, 1, 0)), distance));
    EXPECT_NEAR(distance, std::sqrt(8.0f), 1e-5f);
}

// Unlike Bounds, the upper side is excluded: from 1 with size 2, x covers cells 1 and 2 but not 3.
// The centre may fall on a half, as 3 + 1/2 = 3.5 on z.
TEST(IntBounds, HoldsTheCellsFromPositionUpToPositionPlusSize) {
    const IntBounds box({1, 2, 3}, {2, 2, 1});
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_TRUE(box.Contains({2, 3, 3}));
    EXPECT_FALSE(box.Contains({3, 2, 3}));
    EXPECT_FALSE(box.Contains({1, 2, 4}));
    EXPECT_EQ(box.Max(), Vector3Int(3, 4, 4));
    EXPECT_EQ(box.Center(), Vector3(2, 3, 3.5f));
    // A negative size extends downwards from the position, so Min is 3 - 2 = 1 on x.
    EXPECT_EQ(IntBounds({3, 3, 3}, {-2, -1, -1}).Min(), Vector3Int(1, 2, 2));
}

}  // namespace
}  // namespace engine
