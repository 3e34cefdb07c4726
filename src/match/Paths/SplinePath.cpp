// SplinePath: the spline path's set-up and sampled queries.
#include "src/match/Paths/SplinePath.h"

#include <algorithm>

#include "engine/templates/TemplateTypes.h"
#include "src/core/Logger.h"

using engine::Vector3;

// Answers path queries from a spline container, which _Setup copies from splineContainer into
// _spline. The queries read _spline, so until set-up has run with a container they give zero or an
// empty list. Nearest point, points in range and distance by point walk the samples in the
// spline's own space and convert positions at the edges, while the two point-by-distance calls ask
// the container directly.
void SplinePath::_Setup() {
    if (!splineContainer) {
        Logger::LogWarning(NoContainerWarning);
        return;
    }
    _spline = splineContainer;
}

// Folds a missing container and a spline without knots into one null test. The pointer refers into
// the container and must not outlive it.
const engine::Spline* SplinePath::_SplineWithKnots() const {
    const engine::SplineContainer* container = _spline.Get();
    if (!container || container->GetSpline().KnotCount() == 0) return nullptr;
    return &container->GetSpline();
}

float SplinePath::GetTotalDistance() {
    const engine::SplineContainer* container = _spline.Get();
    return container ? container->GetSpline().Length() : 0.0f;
}

Vector3 SplinePath::GetPointByNormalizedDistance(float normalizedDistance) {
    if (!_SplineWithKnots()) return Vector3(0.0f);
    return _spline->WorldPointAt(std::clamp(normalizedDistance, 0.0f, 1.0f));
}

Vector3 SplinePath::GetPointByDistance(float distance) {
    if (!_spline) return Vector3(0.0f);
    const float total = GetTotalDistance();
    // A distance of 5 on a length of 20 gives 0.25; distances past either end stop there. A zero
    // length gives share 0 and avoids the division.
    const float share = total > 0.0f ? std::clamp(distance / total, 0.0f, 1.0f) : 0.0f;
    return _spline->WorldPointAt(share);
}

// The shares are added up in single precision, which gives 101 samples from 0 to 1.
float SplinePath::_NearestSampleShare(const Vector3& local) const {
    const engine::Spline& spline = _spline->GetSpline();
    float bestShare = 0.0f;
    // Negative means no sample yet, which no squared distance can be, so the first sample is taken
    // whatever its distance.
    float bestSquared = -1.0f;
    for (float share = 0.0f; share <= 1.0f; share += SampleStep) {
        const Vector3 offset = spline.PointAt(share) - local;
        const float squared = glm::dot(offset, offset);
        if (bestSquared < 0.0f || squared < bestSquared) {
            bestSquared = squared;
            bestShare = share;
        }
    }
    return bestShare;
}

Vector3 SplinePath::GetClosestPoint(const Vector3& point) {
    const engine::Spline* spline = _SplineWithKnots();
    if (!spline) return Vector3(0.0f);
    const float share = _NearestSampleShare(_spline->ToSplineSpace(point));
    // The answer is one of the samples, not an exact projection, so it can lie slightly beside the
    // true nearest point.
    return _spline->ToWorldSpace(spline->PointAt(share));
}

std::vector<Vector3> SplinePath::GetPointsInRange(const Vector3& point, float range) {
    std::vector<Vector3> kept;
    const engine::Spline* spline = _SplineWithKnots();
    if (!spline) return kept;
    const Vector3 local = _spline->ToSplineSpace(point);
    const float rangeSquared = range * range;
    for (float share = 0.0f; share <= 1.0f; share += SampleStep) {
        const Vector3 sample = spline->PointAt(share);
        const Vector3 offset = sample - local;
        if (glm::dot(offset, offset) <= rangeSquared) kept.push_back(_spline->ToWorldSpace(sample));
    }
    return kept;
}

float SplinePath::GetDistanceByPoint(const Vector3& point) {
    const engine::Spline* spline = _SplineWithKnots();
    if (!spline) return 0.0f;
    const float nearest = _NearestSampleShare(_spline->ToSplineSpace(point));
    // The length of the line through the samples up to the nearest one.
    float length = 0.0f;
    Vector3 previous = spline->PointAt(0.0f);
    // Adds up shares exactly as _NearestSampleShare does, so the walk meets the same values and
    // includes the nearest sample. If that is the first sample, the loop does not run and the
    // distance is 0.
    for (float share = SampleStep; share <= nearest; share += SampleStep) {
        const Vector3 sample = spline->PointAt(share);
        length += glm::distance(previous, sample);
        previous = sample;
    }
    return length;
}

ENGINE_TEMPLATE_FIELDS(SplinePath, fields) {
    fields.Inherit<Path>().Add("splineContainer", &SplinePath::splineContainer);
}
