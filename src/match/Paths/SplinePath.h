// SplinePath: a path along the spline of a spline container instead of through waypoints;
// positions are sampled at 101 evenly spaced shares of its length.
#pragma once

#include "engine/core/Object.h"
#include "engine/spline/SplineContainer.h"
#include "src/match/Paths/Path.h"

class SplinePath : public Path {
public:
    static constexpr float SampleStep = 0.01f;
    static constexpr const char* NoContainerWarning = "SplineContainer is not assigned!";

    // Set in the scene.
    engine::Ref<engine::SplineContainer> splineContainer;

    engine::Vector3 GetPointByNormalizedDistance(float normalizedDistance) override;
    engine::Vector3 GetPointByDistance(float distance) override;
    float GetTotalDistance() override;
    engine::Vector3 GetClosestPoint(const engine::Vector3& point) override;
    std::vector<engine::Vector3> GetPointsInRange(const engine::Vector3& point, float range) override;
    float GetDistanceByPoint(const engine::Vector3& point) override;

protected:
    void _Setup() override;

private:
    // The spline when it has knots, else none.
    const engine::Spline* _SplineWithKnots() const;
    // The share of the sample nearest to a point of the spline's space (the first of equals).
    float _NearestSampleShare(const engine::Vector3& local) const;

    engine::Ref<engine::SplineContainer> _spline;  // the container whose spline was taken at set-up
};
