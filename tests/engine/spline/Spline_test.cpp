// Splines against lengths worked by hand: polylines (open and closed), a cubic that traces the
// parabola y = x^2, and smooth curves through points; then the nearest point.
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestSupport.h"

namespace engine {
namespace {

// The cubic with control points (0,0), (1/3,0), (2/3,1/3), (1,1) is x = t, y = t^2.
Spline Parabola() {
    SplineKnot start{{0, 0, 0}, {}, {1.0f / 3.0f, 0, 0}};
    SplineKnot end{{1, 1, 0}, {-1.0f / 3.0f, -2.0f / 3.0f, 0}, {}};
    return Spline({start, end});
}

// Arc length of y = x^2 from 0 to x: x/2 sqrt(1 + 4x^2) + asinh(2x)/4.
double ParabolaLength(double x) { return x / 2.0 * std::sqrt(1.0 + 4.0 * x * x) + std::asinh(2.0 * x) / 4.0; }

TEST(Spline, APolylineIsMeasuredAlongItsStraightSegments) {
    // Segments of 3 and 1: the total is 4, half way is 2 units along the first segment.
    const Spline path = Spline::Through({{0, 0, 0}, {3, 0, 0}, {3, 0, 1}}, SplineShape::Linear);
    EXPECT_EQ(path.KnotCount(), 3u);
    EXPECT_EQ(path.SegmentCount(), 2u);
    EXPECT_NEAR(path.Length(), 4.0f, 1e-5f);
    struct Case {
        float share;
        Vector3 point;
        Vector3 tangent;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {1, 0, 0}},     {0.25f, {1, 0, 0}, {1, 0, 0}},   {0.5f, {2, 0, 0}, {1, 0, 0}},
        {0.875f, {3, 0, 0.5f}, {0, 0, 1}}, {1.0f, {3, 0, 1}, {0, 0, 1}},   {-2.0f, {0, 0, 0}, {1, 0, 0}},
        {7.0f, {3, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(testing::Near(path.PointAt(c.share), c.point, 1e-4f)) << c.share;
        EXPECT_TRUE(testing::Near(path.TangentAt(c.share), c.tangent, 1e-4f)) << c.share;
    }
}

TEST(Spline, AClosedPolylineRunsBackToItsFirstKnot) {
    Spline square = Spline::Through({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, SplineShape::Linear, true);
    EXPECT_EQ(square.SegmentCount(), 4u);
    EXPECT_NEAR(square.Length(), 4.0f, 1e-5f);
    EXPECT_TRUE(testing::Near(square.PointAt(0.875f), Vector3(0, 0, 0.5f), 1e-4f));
    EXPECT_TRUE(testing::Near(square.TangentAt(0.875f), Vector3(0, 0, -1), 1e-4f));
    EXPECT_TRUE(testing::Near(square.PointAt(1.0f), Vector3(0, 0, 0), 1e-4f));
    square.SetClosed(false);
    EXPECT_NEAR(square.Length(), 3.0f, 1e-5f) << "opening it drops the closing segment";
}

TEST(Spline, ACubicTracingAParabolaHasTheParabolasArcLength) {
    const Spline curve = Parabola();
    EXPECT_NEAR(curve.Length(), ParabolaLength(1.0), 1e-5);  // 1.4789428...
    for (float share : {0.1f, 0.25f, 0.5f, 0.8f, 0.95f}) {
        const Vector3 p = curve.PointAt(share);
        EXPECT_NEAR(p.y, p.x * p.x, 1e-5f) << "on the curve at " << share;
        EXPECT_NEAR(ParabolaLength(p.x), share * ParabolaLength(1.0), 1e-4) << "a share of the length at " << share;
        // The slope of y = x^2 is 2x.
        EXPECT_TRUE(testing::Near(curve.TangentAt(share), Normalized(Vector3(1, 2 * p.x, 0)), 1e-3f)) << share;
    }
}

TEST(Spline, NearestPointIsTheFootOfThePerpendicularAndTheEarlierOfTwoEquals) {
    const Spline path = Spline::Through({{0, 0, 0}, {3, 0, 0}, {3, 0, 1}}, SplineShape::Linear);
    EXPECT_NEAR(path.NearestShare({1, 5, 0}), 0.25f, 1e-4f);
    EXPECT_TRUE(testing::Near(path.NearestPoint({4, 0, 0.5f}), Vector3(3, 0, 0.5f), 1e-4f));
    EXPECT_NEAR(path.NearestShare({-3, 0, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(path.NearestShare({3, 0, 9}), 1.0f, 1e-6f);
    // (4, 0, -1) is as near to (3,0,0) from both segments: the corner, reached at share 3/4.
    EXPECT_NEAR(path.NearestShare({4, 0, -1}), 0.75f, 1e-4f);

    // A point off the parabola along its normal at x0 has its foot at (x0, x0^2).
    const Spline curve = Parabola();
    for (float x0 : {0.2f, 0.5f, 0.7f}) {
        const Vector3 foot(x0, x0 * x0, 0);
        const Vector3 normal = Normalized(Vector3(-2 * x0, 1, 0));
        const Vector3 nearest = curve.NearestPoint(foot + normal * 0.1f);
        EXPECT_TRUE(testing::Near(nearest, foot, 1e-3f)) << x0;
        EXPECT_NEAR(curve.NearestShare(foot), ParabolaLength(x0) / ParabolaLength(1.0), 1e-4) << x0;
    }
}

TEST(Spline, ASmoothCurvePassesEveryPointAndBendsWithoutCorners) {
    const std::vector<Vector3> points = {{0, 0, 0}, {2, 0, 1}, {4, 0, -1}, {6, 0, 0}};
    const Spline curve = Spline::Through(points, SplineShape::Smooth);
    float previousShare = -1.0f;
    for (const Vector3& point : points) {
        const float share = curve.NearestShare(point);
        EXPECT_TRUE(testing::Near(curve.PointAt(share), point, 1e-3f)) << ToString(point);
        EXPECT_GT(share, previousShare) << "the points come in order";
        previousShare = share;
    }
    // Longer than the polyline through the same points, which is longer than the chord.
    const float polyline = Spline::Through(points, SplineShape::Linear).Length();
    EXPECT_GT(curve.Length(), polyline);
    EXPECT_LT(curve.Length(), polyline * 1.2f);
    // The direction turns smoothly across the inner knots.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const float share = curve.NearestShare(points[i]);
        EXPECT_LT(Angle(curve.TangentAt(share - 0.002f), curve.TangentAt(share + 0.002f)), 3.0f) << i;
    }
    // Evenly spaced points on a line make a straight curve at even speed.
    const Spline line = Spline::Through({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, SplineShape::Smooth);
    EXPECT_NEAR(line.Length(), 3.0f, 1e-4f);
    EXPECT_TRUE(testing::Near(line.PointAt(0.5f), Vector3(1.5f, 0, 0), 1e-4f));
}

TEST(Spline, EmptyAndSingleKnotSplinesAnswerNeutrallyAndEditsAreMeasuredAgain) {
    Spline spline;
    EXPECT_EQ(spline.Length(), 0.0f);
    EXPECT_EQ(spline.PointAt(0.5f), Vector3Zero);
    EXPECT_EQ(spline.TangentAt(0.5f), Vector3Zero);
    EXPECT_EQ(spline.NearestShare({1, 2, 3}), 0.0f);
    spline.AddKnot({{1, 2, 3}, {}, {}});
    EXPECT_EQ(spline.Length(), 0.0f);
    EXPECT_EQ(spline.PointAt(0.7f), Vector3(1, 2, 3));
    spline.AddKnot({{1, 2, 8}, {}, {}});
    EXPECT_NEAR(spline.Length(), 5.0f, 1e-5f);
    spline.SetKnot(1, {{1, 2, 4}, {}, {}});
    EXPECT_NEAR(spline.Length(), 1.0f, 1e-5f);
    EXPECT_THROW(spline.SetKnot(5, {}), std::out_of_range);
    spline.Clear();
    EXPECT_EQ(spline.Length(), 0.0f);
}

}  // namespace
}  // namespace engine
