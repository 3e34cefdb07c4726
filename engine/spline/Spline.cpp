// Spline evaluation: cubic segments, a length table of samples per segment, and the
// arc-length lookups and nearest-point search built on it.
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Five-point Gauss-Legendre rule on [-1, 1]: exact for the speed of a straight segment and
// close to it for the short pieces of a cubic that the table integrates.
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                   0.9061798459386640};
// The weights are listed in the order of the nodes above and add up to 2, the width of [-1, 1],
// which is why _ArcLength scales its sum by half the interval.
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                     0.2369268850561891, 0.2369268850561891};

// An exact test, without tolerance: a tiny but nonzero tangent still takes the cubic path in
// _Position and _Velocity.
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

Spline::Spline(std::vector<SplineKnot> knots, bool closed) : _knots(std::move(knots)), _closed(closed) {}

// Linear leaves the tangents at zero, which _Position and _Velocity read as a straight segment.
// Fewer than two points get no tangents either, having no neighbour to take a slope from.
Spline Spline::Through(const std::vector<Vector3>& points, SplineShape shape, bool closed) {
    std::vector<SplineKnot> knots(points.size());
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) knots[i].position = points[i];
    if (shape == SplineShape::Smooth && n >= 2) {
        for (std::size_t i = 0; i < n; ++i) {
            // Catmull-Rom: the tangent at a point is half the step from its neighbour before to
            // its neighbour after; an open end uses its one neighbour.
            Vector3 slope;
            if (closed) {
                // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero:
                // with n = 4 and i = 0 the neighbours are points 1 and 3. With two points both
                // neighbours are the same one, so the slope is zero and the segments are straight.
                slope = (points[(i + 1) % n] - points[(i + n - 1) % n]) * 0.5f;
            } else if (i == 0) {
                slope = points[1] - points[0];
            } else if (i == n - 1) {
                slope = points[n - 1] - points[n - 2];
            } else {
                slope = (points[i + 1] - points[i - 1]) * 0.5f;
            }
            // A cubic Bezier leaves its end point at three times the offset to the control point,
            // so a third of the slope makes the velocity there equal the slope on both sides of
            // the knot.
            knots[i].tangentOut = slope / 3.0f;
            knots[i].tangentIn = -slope / 3.0f;
        }
    }
    return Spline(std::move(knots), closed);
}

void Spline::SetKnots(std::vector<SplineKnot> knots) {
    _knots = std::move(knots);
    _Invalidate();
}

void Spline::SetKnot(std::size_t index, const SplineKnot& knot) {
    // An index out of range throws here, before the knots or the table have changed.
    _knots.at(index) = knot;
    _Invalidate();
}

void Spline::AddKnot(const SplineKnot& knot) {
    _knots.push_back(knot);
    _Invalidate();
}

void Spline::Clear() {
    _knots.clear();
    _Invalidate();
}

// Closing or opening adds or removes the last segment, so the total length and each share's place
// change with it.
void Spline::SetClosed(bool closed) {
    _closed = closed;
    _Invalidate();
}

std::size_t Spline::SegmentCount() const {
    if (_knots.size() < 2) return 0;
    // Two closed knots give two segments, one out and one back.
    return _closed ? _knots.size() : _knots.size() - 1;
}

Vector3 Spline::_Position(std::size_t segment, float t) const {
    const SplineKnot& from = _knots[segment];
    const SplineKnot& to = _knots[(segment + 1) % _knots.size()];
    // Putting zero tangents through the cubic would trace the same line at uneven speed, starting
    // and ending at rest. The plain blend keeps the speed constant, and _Velocity must take the
    // same branch to remain the derivative of this.
    if (IsZero(from.tangentOut) && IsZero(to.tangentIn)) return from.position + (to.position - from.position) * t;
    const Vector3 b = from.position + from.tangentOut;
    const Vector3 c = to.position + to.tangentIn;
    const float u = 1.0f - t;
    return from.position * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + to.position * (t * t * t);
}

Vector3 Spline::_Velocity(std::size_t segment, float t) const {
    const SplineKnot& from = _knots[segment];
    const SplineKnot& to = _knots[(segment + 1) % _knots.size()];
    if (IsZero(from.tangentOut) && IsZero(to.tangentIn)) return to.position - from.position;
    const Vector3 b = from.position + from.tangentOut;
    const Vector3 c = to.position + to.tangentIn;
    const float u = 1.0f - t;
    return (b - from.position) * (3.0f * u * u) + (c - b) * (6.0f * u * t) + (to.position - c) * (3.0f * t * t);
}

// Integrates the speed by mapping the nodes from [-1, 1] onto [from, to]. The result is 0 when
// both ends are equal.
double Spline::_ArcLength(std::size_t segment, float from, float to) const {
    const double half = 0.5 * (static_cast<double>(to) - from);
    const double middle = 0.5 * (static_cast<double>(to) + from);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) {
        const float t = static_cast<float>(middle + half * kGaussNodes[i]);
        sum += kGaussWeights[i] * glm::length(_Velocity(segment, t));
    }
    return sum * half;
}

// Sample k lies in segment k / 32 at t = (k % 32) / 32, and _DistanceAt, _Locate and NearestShare
// all rely on that layout. A joint is stored once, as the start of the later segment: two segments
// give 65 samples, and sample 40 is segment 1 at t = 0.25.
void Spline::_BuildTable() const {
    if (_tableBuilt) return;
    _samples.clear();
    const std::size_t segments = SegmentCount();
    if (segments > 0) {
        _samples.reserve(segments * SamplesPerSegment + 1);
        double distance = 0.0;
        for (std::size_t s = 0; s < segments; ++s) {
            for (int k = 0; k < SamplesPerSegment; ++k) {
                const float t = static_cast<float>(k) / SamplesPerSegment;
                _samples.push_back({distance, _Position(s, t)});
                distance += _ArcLength(s, t, static_cast<float>(k + 1) / SamplesPerSegment);
            }
        }
        _samples.push_back({distance, _Position(segments - 1, 1.0f)});
    }
    _tableBuilt = true;
}

float Spline::Length() const {
    _BuildTable();
    return _samples.empty() ? 0.0f : static_cast<float>(_samples.back().distance);
}

double Spline::_DistanceAt(std::size_t segment, float t) const {
    // At t = 1 the product is 32, one past the segment's last piece, so it is capped at 31 and the
    // integral covers that whole piece.
    const int k = std::min(static_cast<int>(t * SamplesPerSegment), SamplesPerSegment - 1);
    const float start = static_cast<float>(k) / SamplesPerSegment;
    return _samples[segment * SamplesPerSegment + static_cast<std::size_t>(k)].distance + _ArcLength(segment, start, t);
}

// Needs a built table with at least one segment; on an empty one the index of the last sample
// would wrap.
void Spline::_Locate(double distance, std::size_t& segment, float& t) const {
    const std::size_t last = _samples.size() - 1;
    distance = std::clamp(distance, 0.0, _samples[last].distance);
    // The last sample at or before the distance (never the end sample itself).
    auto after = std::upper_bound(_samples.begin(), _samples.end(), distance,
                                  [](double d, const Sample& sample) { return d < sample.distance; });
    std::size_t k = after == _samples.begin() ? 0 : static_cast<std::size_t>(after - _samples.begin()) - 1;
    // At the full length the search returns the end sample, which starts no piece: with 33
    // samples, index 32 becomes 31.
    k = std::min(k, last - 1);
    segment = k / SamplesPerSegment;
    const float t0 = static_cast<float>(k % SamplesPerSegment) / SamplesPerSegment;
    const float t1 = t0 + 1.0f / SamplesPerSegment;
    const double d0 = _samples[k].distance;
    const double span = _samples[k + 1].distance - d0;
    // A piece without length, as between coinciding knots, would divide by zero below.
    if (span <= 0.0) {
        t = t0;
        return;
    }
    // First guess, as if the speed were constant within the piece: with d0 = 10, span = 2 and
    // distance = 10.5, t lies a quarter of the way from t0 to t1.
    t = t0 + static_cast<float>((distance - d0) / span) * (t1 - t0);
    // Newton steps on the arc length: the speed is its derivative.
    for (int i = 0; i < 4; ++i) {
        const double error = d0 + _ArcLength(segment, t0, t) - distance;
        const double speed = glm::length(_Velocity(segment, t));
        // Dividing by a speed near zero would throw t far off, so the current guess stands.
        if (speed < 1e-9 || std::abs(error) < 1e-7) break;
        t = std::clamp(static_cast<float>(t - error / speed), t0, t1);
    }
}

Vector3 Spline::PointAt(float share) const {
    if (_knots.empty()) return Vector3Zero;
    if (SegmentCount() == 0) return _knots.front().position;
    _BuildTable();
    std::size_t segment = 0;
    float t = 0.0f;
    _Locate(static_cast<double>(std::clamp(share, 0.0f, 1.0f)) * _samples.back().distance, segment, t);
    return _Position(segment, t);
}

Vector3 Spline::TangentAt(float share) const {
    if (SegmentCount() == 0) return Vector3Zero;
    _BuildTable();
    std::size_t segment = 0;
    float t = 0.0f;
    _Locate(static_cast<double>(std::clamp(share, 0.0f, 1.0f)) * _samples.back().distance, segment, t);
    Vector3 direction = Normalized(_Velocity(segment, t));
    if (direction == Vector3Zero) {
        // A cubic whose end tangent is zero still moves: take the chord of a short step.
        const float a = std::max(t - 1e-3f, 0.0f);
        // The step is cut at the segment's ends: at t = 0 the chord runs from 0 to 0.001.
        const float b = std::min(t + 1e-3f, 1.0f);
        direction = Normalized(_Position(segment, b) - _Position(segment, a));
    }
    return direction;
}

float Spline::NearestShare(const Vector3& point) const {
    if (SegmentCount() == 0) return 0.0f;
    _BuildTable();
    const double length = _samples.back().distance;
    // With all knots in one place the division at the end would be by zero.
    if (length <= 0.0) return 0.0f;
    std::size_t best = 0;
    float bestSquared = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < _samples.size(); ++k) {
        const Vector3 offset = _samples[k].position - point;
        const float squared = glm::dot(offset, offset);
        if (squared < bestSquared) {
            bestSquared = squared;
            best = k;
        }
    }
    // Refine in the sample intervals on either side of the best sample: the distance to a
    // point has one minimum in so short a piece of curve.
    double bestDistance = _samples[best].distance;
    const std::size_t last = _samples.size() - 1;
    // On an open spline, best = 0 has no piece before it, so the index becomes last and is
    // skipped; a closed one looks at its final piece instead. The end sample likewise starts no
    // piece.
    for (std::size_t k : {best == 0 ? (_closed ? last - 1 : last) : best - 1, best}) {
        if (k >= last) continue;
        const std::size_t segment = k / SamplesPerSegment;
        float lo = static_cast<float>(k % SamplesPerSegment) / SamplesPerSegment;
        float hi = lo + 1.0f / SamplesPerSegment;
        const auto squaredAt = [&](float t) {
            const Vector3 offset = _Position(segment, t) - point;
            return glm::dot(offset, offset);
        };
        // Half the derivative of the squared distance: its sign tells which way the foot lies.
        // (The squared distance itself is too flat near its minimum to search in floats.)
        const auto slopeAt = [&](float t) { return glm::dot(_Position(segment, t) - point, _Velocity(segment, t)); };
        // If the distance already grows at lo, or still shrinks at hi, the nearest place is that
        // end, and the interval collapses onto it. Otherwise the slope changes sign inside and is
        // bisected.
        if (slopeAt(lo) >= 0.0f) {
            hi = lo;
        } else if (slopeAt(hi) <= 0.0f) {
            lo = hi;
        } else {
            // About 25 halvings bring 1/32 below 1e-9, but for larger t neighbouring floats lie
            // further apart than that, so the count is what ends the loop.
            for (int i = 0; i < 40 && hi - lo > 1e-9f; ++i) {
                const float middle = 0.5f * (lo + hi);
                (slopeAt(middle) < 0.0f ? lo : hi) = middle;
            }
        }
        const float t = 0.5f * (lo + hi);
        const float squared = squaredAt(t);
        if (squared < bestSquared) {
            bestSquared = squared;
            // The arc length is integrated only for a strictly nearer place; otherwise the
            // sample's stored distance stands.
            bestDistance = _DistanceAt(segment, t);
        }
    }
    return static_cast<float>(std::clamp(bestDistance / length, 0.0, 1.0));
}

}  // namespace engine
