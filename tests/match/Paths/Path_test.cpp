// Paths: lengths, points at distances, nearest points with the earlier segment winning ties,
// sample points in range, a stale waypoint cache, and the spline form sampled at 101 shares.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/spline/SplineContainer.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/SplinePath.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Compares axis by axis, so the tolerance bounds each coordinate on its own and not the
// straight-line distance between the points. The checks are non-fatal: a wrong point reports every
// axis that is off, and the test goes on. A failure is reported at these lines rather than at the
// caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathTest : public testsupport::HeadlessWorld {
protected:
    // A path through waypoints made as children before the path wakes.
    Path* MakePath(const std::vector<Vector3>& points) {
        SceneObject* object = SceneObject::Create("path");
        for (const Vector3& point : points) {
            SceneObject* waypoint = SceneObject::Create("waypoint");
            // Parented while the path object still stands at the origin, so a waypoint's local and
            // world positions are the same numbers.
            waypoint->GetTransform()->SetParent(object->GetTransform());
            waypoint->GetTransform()->SetPosition(point);
        }
        return object->AddComponent<Path>();
    }
};

TEST_F(PathTest, PointsByDistanceWalkTheSegmentsAndHoldTheEnds) {
    // Two segments of lengths 3 and 1.
    Path* path = MakePath({{0, 0, 0}, {3, 0, 0}, {3, 0, 1}});
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 4.0f);
    // Half of the total 4 is 2 units, still on the first segment of length 3.
    ExpectNear(path->GetPointByNormalizedDistance(0.5f), {2, 0, 0});

    struct Case {
        float distance;
        Vector3 point;
    };
    // Covers before the start, both ends, the joint and past the end. For 3.5 the first segment
    // uses up 3 units and the remaining 0.5 runs along the second, giving (3, 0, 0.5).
    const Case cases[] = {
        {-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {1.5f, {1.5f, 0, 0}}, {3.0f, {3, 0, 0}},
        {3.5f, {3, 0, 0.5f}}, {4.0f, {3, 0, 1}}, {10.0f, {3, 0, 1}},
    };
    for (const Case& c : cases) {
        // Names the distance in a failure message, since the helper's own line is the same for
        // each case.
        SCOPED_TRACE(c.distance);
        ExpectNear(path->GetPointByDistance(c.distance), c.point);
    }
    // Shares outside 0 to 1 are held to the ends, just as distances are.
    ExpectNear(path->GetPointByNormalizedDistance(-2.0f), {0, 0, 0});
    ExpectNear(path->GetPointByNormalizedDistance(7.0f), {3, 0, 1});
}

TEST_F(PathTest, TheLengthIsComputedOnceWhileWaypointPositionsAreReadAtEachQuery) {
    Path* path = MakePath({{0, 0, 0}, {2, 0, 0}});
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 2.0f);
    // Moves the end waypoint after the length has been asked for. The real length is now 5 but the
    // reported one stays 2, while the walk by distance already ends at x = 5. Code that mixes the
    // two must allow for them disagreeing.
    path->GetTransform()->GetChild(1)->SetPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 2.0f);
    ExpectNear(path->GetPointByDistance(100.0f), {5, 0, 0});
}

TEST_F(PathTest, OfEquallyNearSegmentsTheEarlierWins) {
    // A U: the point (2, 0, 1) is 1 away from the first and the last segment.
    Path* path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2}});
    const Vector3 middle{2, 0, 1};
    // The last segment's foot would be (2, 0, 2), at 4 + 2 + 2 = 8 along the path, so a tie going
    // to the later segment would change the distance as well as the point.
    ExpectNear(path->GetClosestPoint(middle), {2, 0, 0});
    ExpectNear(path->GetClosestPointDirection(middle), {4, 0, 0});  // the segment itself, not a unit vector
    EXPECT_FLOAT_EQ(path->GetDistanceByPoint(middle), 2.0f);
    EXPECT_FLOAT_EQ(path->GetNormalizedDistanceByPoint(middle), 0.2f);  // of 10

    // Nearer the middle segment: its foot, after the 4 units of the first.
    const Vector3 right{4.5f, 0, 1.5f};
    // The middle segment is 0.5 away, the last one about 0.71 at its corner (4, 0, 2). The
    // distance along is 4 + 1.5 = 5.5.
    ExpectNear(path->GetClosestPoint(right), {4, 0, 1.5f});
    ExpectNear(path->GetClosestPointDirection(right), {0, 0, 2});
    EXPECT_FLOAT_EQ(path->GetDistanceByPoint(right), 5.5f);
}

TEST_F(PathTest, PointsInRangeAreTheSamplesBetweenTheEndsInPathOrder) {
    Path* straight = MakePath({{0, 0, 0}, {2, 0, 0}});
    // A range of 10 reaches the whole path, so what is missing from the result was never a sample.
    // Samples lie 0.6 apart: 0.6, 1.2 and 1.8, with 2.4 past the end.
    const std::vector<Vector3> all = straight->GetPointsInRange({1, 0, 0}, 10.0f);
    ASSERT_EQ(all.size(), 3u);
    ExpectNear(all[0], {0.6f, 0, 0});
    ExpectNear(all[1], {1.2f, 0, 0});
    ExpectNear(all[2], {1.8f, 0, 0});
    // Only within range (at most range away), the ends never.
    const std::vector<Vector3> near = straight->GetPointsInRange({0, 0, 0}, 1.0f);
    ASSERT_EQ(near.size(), 1u);
    ExpectNear(near[0], {0.6f, 0, 0});

    Path* bent = MakePath({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    // Sampling starts afresh on each segment: the second gives 0.6 from its own start. Carried on
    // over the corner, the step would land at 1.2 along the path, which is (1, 0, 0.2). The corner
    // itself is at distance 0 and still not returned.
    const std::vector<Vector3> both = bent->GetPointsInRange({1, 0, 0}, 0.65f);
    ASSERT_EQ(both.size(), 2u);
    ExpectNear(both[0], {0.6f, 0, 0});
    ExpectNear(both[1], {1, 0, 0.6f});
}

TEST_F(PathTest, APathWithoutWaypointsAnswersZeroOrNothing) {
    Path* empty = MakePath({});
    EXPECT_EQ(empty->GetTotalDistance(), 0.0f);
    ExpectNear(empty->GetPointByDistance(1.0f), {0, 0, 0});
    ExpectNear(empty->GetPointByNormalizedDistance(0.5f), {0, 0, 0});
    ExpectNear(empty->GetClosestPoint({1, 2, 3}), {0, 0, 0});
    ExpectNear(empty->GetClosestPointDirection({1, 2, 3}), {0, 0, 0});
    EXPECT_EQ(empty->GetDistanceByPoint({1, 2, 3}), 0.0f);
    // With a total length of 0, a plain division would give NaN, which fails this comparison; the
    // answer has to be a real 0.
    EXPECT_EQ(empty->GetNormalizedDistanceByPoint({1, 2, 3}), 0.0f);
    EXPECT_TRUE(empty->GetPointsInRange({0, 0, 0}, 5.0f).empty());
}

TEST_F(PathTest, GetWaypointsSetsAChangedPathUpAgainButKeepsItsLength) {
    Path* path = MakePath({{0, 0, 0}, {2, 0, 0}});
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 2.0f);
    SceneObject* extra = SceneObject::Create("waypoint");
    extra->GetTransform()->SetParent(path->GetTransform());
    extra->GetTransform()->SetPosition({2, 0, 3});

    // The new child is picked up by this call. The walk then reaches (2, 0, 3), though the
    // reported length stays 2 and not 2 + 3 = 5.
    auto waypoints = path->GetWaypoints();
    ASSERT_TRUE(waypoints.has_value());
    ASSERT_EQ(waypoints->size(), 3u);
    EXPECT_EQ((*waypoints)[2], extra->GetTransform());
    ExpectNear(path->GetPointByDistance(100.0f), {2, 0, 3});
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 2.0f);

    // A waypoint removed: queries still answer, and the next GetWaypoints drops it.
    engine::DestroyNow(extra);
    // Asked before the waypoint list is refreshed, so the path must cope with a waypoint that no
    // longer exists.
    ExpectNear(path->GetPointByDistance(0.0f), {0, 0, 0});
    waypoints = path->GetWaypoints();
    ASSERT_TRUE(waypoints.has_value());
    EXPECT_EQ(waypoints->size(), 2u);
    ExpectNear(path->GetPointByDistance(100.0f), {2, 0, 0});
}

class SplinePathTest : public testsupport::HeadlessWorld {
protected:
    // A straight spline of length 10 along x, its node moved to z = 5.
    SplinePath* MakeSplinePath() {
        SceneObject* curve = SceneObject::Create("curve");
        curve->GetTransform()->SetPosition({0, 0, 5});
        auto* container = curve->AddComponent<engine::SplineContainer>();
        container->SetSpline(engine::Spline::Through({{0, 0, 0}, {10, 0, 0}}, engine::SplineShape::Linear));
        SceneObject* object = SceneObject::Create("spline path");
        // Kept inactive until the container is set. A component added to an active object wakes at
        // once, and this one would then wake without a container and warn.
        object->SetActive(false);
        auto* path = object->AddComponent<SplinePath>();
        path->splineContainer = container;
        object->SetActive(true);
        return path;
    }
};

TEST_F(SplinePathTest, PointsFollowTheSplineInWorldSpace) {
    SplinePath* path = MakeSplinePath();
    EXPECT_NEAR(path->GetTotalDistance(), 10.0f, 1e-4f);
    // The spline's own points have z = 0; the 5 comes from the curve's node, so a result left in
    // local space would fail here.
    ExpectNear(path->GetPointByNormalizedDistance(0.5f), {5, 0, 5});
    ExpectNear(path->GetPointByNormalizedDistance(2.0f), {10, 0, 5});
    ExpectNear(path->GetPointByDistance(2.5f), {2.5f, 0, 5});
    ExpectNear(path->GetPointByDistance(-1.0f), {0, 0, 5});
    // A spline path has no waypoints: no segment direction and no waypoint list.
    ExpectNear(path->GetClosestPointDirection({3, 0, 5}), {0, 0, 0});
    EXPECT_FALSE(path->GetWaypoints().has_value());
}

TEST_F(SplinePathTest, NearestPointsAndRangesUseTheSamplesEveryHundredth) {
    SplinePath* path = MakeSplinePath();
    // 3.04 lies between the samples at 3.0 and 3.1: the nearer one, a sample, not the foot.
    ExpectNear(path->GetClosestPoint({3.04f, 0, 7}), {3, 0, 5});
    // The distance belongs to the chosen sample too: share 0.30 of length 10 is 3.0, not 3.04.
    EXPECT_NEAR(path->GetDistanceByPoint({3.04f, 0, 7}), 3.0f, 1e-3f);
    ExpectNear(path->GetClosestPoint({-4, 0, 5}), {0, 0, 5});
    ExpectNear(path->GetClosestPoint({40, 0, 5}), {10, 0, 5}, 1e-3f);  // the 101st sample is the end

    const std::vector<Vector3> near = path->GetPointsInRange({5, 0, 5}, 0.25f);
    // Samples are 0.1 apart on this length of 10; 4.7 and 5.3 are 0.3 away and fall outside the
    // range of 0.25.
    ASSERT_EQ(near.size(), 5u);  // 4.8 to 5.2
    ExpectNear(near.front(), {4.8f, 0, 5}, 1e-3f);
    ExpectNear(near.back(), {5.2f, 0, 5}, 1e-3f);
}

TEST_F(SplinePathTest, WithoutAContainerItWarnsAndAnswersZero) {
    // Must exist before the component is added, because the warning is logged as it wakes.
    testsupport::LogCapture log;
    SceneObject* object = SceneObject::Create("spline path");
    SplinePath* path = object->AddComponent<SplinePath>();
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Warning, SplinePath::NoContainerWarning));
    EXPECT_EQ(path->GetTotalDistance(), 0.0f);
    ExpectNear(path->GetPointByDistance(3.0f), {0, 0, 0});
    ExpectNear(path->GetClosestPoint({1, 0, 1}), {0, 0, 0});
    EXPECT_EQ(path->GetDistanceByPoint({1, 0, 1}), 0.0f);
    // The range would cover the zero point that the other queries fall back on, so an empty list
    // shows that no samples were stored at all.
    EXPECT_TRUE(path->GetPointsInRange({0, 0, 0}, 100.0f).empty());
}

}  // namespace
