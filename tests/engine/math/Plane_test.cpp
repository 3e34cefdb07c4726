// Planes and rays: normalised parts, signed distances, sides and ray hits.
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "tests/engine/math/MathTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks planes stored as a unit normal and a distance, where dot(normal, p) + distance is the
// signed distance of p, and rays stored as an origin and a unit direction. The ray cast test joins
// the two: because the ray has normalised its direction, the value reported by the plane is a
// length in world units.
TEST(Plane, BuildingNormalisesTheNormalAndKeepsTheDistance) {
    const Plane plane(Vector3(0, 3, 4), 2.0f);
    EXPECT_TRUE(testing::Near(plane.normal, Vector3(0, 0.6f, 0.8f)));
    // Only the normal is scaled to unit length, from (0, 3, 4) to (0, 0.6, 0.8); the distance of 2
    // is not divided by 5 along with it.
    EXPECT_FLOAT_EQ(plane.distance, 2);
    EXPECT_EQ(Plane(Vector3Zero, 5.0f).normal, Vector3Zero);
    EXPECT_EQ(Plane(), Plane(Vector3Zero, 0.0f));

    const Plane throughPoint(Vector3Up, Vector3(7, 3, -2));
    // The distance is minus the dot product of normal and point: the point's height of 3 gives -3.
    EXPECT_FLOAT_EQ(throughPoint.distance, -3);
    // The order of the points decides which way the normal faces: cross(b - a, c - a) is (0, 0, 1)
    // x (1, 0, 0) = (0, 1, 0). Swapping the last two would point it down.
    const Plane fromPoints(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_TRUE(testing::Near(fromPoints.normal, Vector3Up));
    EXPECT_FLOAT_EQ(fromPoints.distance, -1);
}

TEST(Plane, DistancesAndSidesAreSignedAlongTheNormal) {
    const Plane floor(Vector3Up, Vector3(0, 1, 0));  // y = 1
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({5, 4, 5}), 3);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -2);
    EXPECT_TRUE(floor.GetSide({0, 2, 0}));
    EXPECT_FALSE(floor.GetSide({0, 0, 0}));
    EXPECT_FALSE(floor.GetSide({0, 1, 0}));  // on the plane
    EXPECT_TRUE(floor.SameSide({0, 5, 0}, {3, 2, 1}));
    EXPECT_FALSE(floor.SameSide({0, 5, 0}, {0, -5, 0}));
    EXPECT_TRUE(testing::Near(floor.ClosestPointOnPlane({3, 8, -2}), Vector3(3, 1, -2)));
    EXPECT_FLOAT_EQ(floor.Flipped().GetDistanceToPoint({5, 4, 5}), -3);
}

TEST(Plane, RaycastReportsHitsAheadBehindAndParallel) {
    const Plane floor(Vector3Up, Vector3Zero);
    float enter = -1;
    EXPECT_TRUE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -2, 0)), enter));
    // The direction (0, -2, 0) was shortened to unit length, so the hit is at 5 and not at 2.5.
    EXPECT_FLOAT_EQ(enter, 5);
    EXPECT_TRUE(floor.Raycast(Ray(Vector3(0, 4, 0), Vector3(0, -1, 1)), enter));
    EXPECT_NEAR(enter, 4 * std::sqrt(2.0f), 1e-5f);
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3Up), enter));
    // A plane behind the origin counts as a miss, yet the signed distance is still written, so
    // callers have to look at the return value before using it.
    EXPECT_FLOAT_EQ(enter, -5);
    EXPECT_FALSE(floor.Raycast(Ray(Vector3(0, 5, 0), Vector3Right), enter));
    // A parallel ray has no crossing and resets the output to 0.
    EXPECT_FLOAT_EQ(enter, 0);
}

TEST(Ray, DirectionsAreNormalisedAndPointsLieAlongThem) {
    const Ray ray(Vector3(1, 2, 3), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction, Vector3Forward);
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 2, 5.5f));
    EXPECT_EQ(Ray(Vector3One, Vector3Zero).direction, Vector3Zero);
    const Ray2D flat(Vector2(0, 0), Vector2(3, 4));
    EXPECT_TRUE(testing::Near(flat.direction, Vector2(0.6f, 0.8f)));
    EXPECT_TRUE(testing::Near(flat.GetPoint(5), Vector2(3, 4)));
    EXPECT_EQ(Ray2D(Vector2One, Vector2Zero).direction, Vector2Zero);
}

}  // namespace
}  // namespace engine
