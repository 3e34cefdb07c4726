// Spline: a curve through knots, made of cubic segments (straight where a segment's two
// tangents are zero), measured along its length: points, directions and the nearest point
// are asked for by the share of the length (0 at the first knot, 1 at the end), so that equal
// steps of share are equal distances along the curve. The first query after a change builds
// a length table; later queries allocate nothing. Main thread only (const queries build it).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A point the spline passes, with the tangents that shape the curve on either side, relative
// to the point (the inner control points of the cubic segments, as offsets).
struct SplineKnot {
    Vector3 position{};
    Vector3 tangentIn{};   // toward the segment before
    Vector3 tangentOut{};  // toward the segment after

    bool operator==(const SplineKnot&) const = default;
};

// How Spline::Through shapes the curve through its points.
enum class SplineShape {
    Linear,  // straight segments from point to point
    Smooth,  // a smooth curve through every point (tangents from the neighbouring points)
};

class Spline {
public:
    // Samples per segment of the length table; the nearest-point search refines between them.
    static constexpr int SamplesPerSegment = 32;

    Spline() = default;
    explicit Spline(std::vector<SplineKnot> knots, bool closed = false);
    // The spline through the points in order.
    static Spline Through(const std::vector<Vector3>& points, SplineShape shape, bool closed = false);

    const std::vector<SplineKnot>& Knots() const { return _knots; }
    std::size_t KnotCount() const { return _knots.size(); }
    const SplineKnot& Knot(std::size_t index) const { return _knots.at(index); }
    void SetKnots(std::vector<SplineKnot> knots);
    void SetKnot(std::size_t index, const SplineKnot& knot);
    void AddKnot(const SplineKnot& knot);
    void Clear();
    // A closed spline runs on from its last knot back to the first.
    bool Closed() const { return _closed; }
    void SetClosed(bool closed);
    // One between each pair of neighbouring knots (and one more when closed); 0 below two knots.
    std::size_t SegmentCount() const;

    // 0 without segments.
    float Length() const;
    // The point at that share of the length, share clamped to [0, 1]: the zero vector without
    // knots, the knot itself with one.
    Vector3 PointAt(float share) const;
    // The unit direction of travel there; the zero vector without segments.
    Vector3 TangentAt(float share) const;
    // The share of the length at which the spline comes nearest to the point (the earliest of
    // equally near places); 0 without segments.
    float NearestShare(const Vector3& point) const;
    Vector3 NearestPoint(const Vector3& point) const { return PointAt(NearestShare(point)); }

private:
    struct Sample {
        double distance;  // along the spline from the start
        Vector3 position;
    };

    void _Invalidate() { _tableBuilt = false; }
    void _BuildTable() const;
    // Segment i (knot i to the next) at its curve parameter t in [0, 1].
    Vector3 _Position(std::size_t segment, float t) const;
    Vector3 _Velocity(std::size_t segment, float t) const;
    double _ArcLength(std::size_t segment, float from, float to) const;
    // The segment and curve parameter at a distance along the spline.
    void _Locate(double distance, std::size_t& segment, float& t) const;
    double _DistanceAt(std::size_t segment, float t) const;

    std::vector<SplineKnot> _knots;
    bool _closed = false;
    mutable bool _tableBuilt = false;
    mutable std::vector<Sample> _samples;  // SamplesPerSegment per segment, plus the end
};

}  // namespace engine
