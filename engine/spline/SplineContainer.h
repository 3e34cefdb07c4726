// SplineContainer: a scene component holding a spline in the local space of its object, so
// that moving, turning or scaling the object moves the curve; the spline can be built from
// the object's children, taken in child order as waypoints.
#pragma once

#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplineContainer : public Component {
public:
    // The curve in the object's local space (lengths are measured there).
    const engine::Spline& GetSpline() const { return _spline; }
    engine::Spline& GetSpline() { return _spline; }
    void SetSpline(engine::Spline spline) { _spline = std::move(spline); }

    // Replaces the spline by one through the children's positions, in child order (inactive
    // children count too: waypoints are markers, not things that show).
    void BuildFromChildren(SplineShape shape = SplineShape::Smooth, bool closed = false);

    // World space forms of the spline's queries.
    Vector3 WorldPointAt(float share) const;
    Vector3 WorldTangentAt(float share) const;  // unit length, bent by the object's scale as the curve is
    Vector3 WorldNearestPoint(const Vector3& world) const;
    float NearestShare(const Vector3& world) const;
    Vector3 ToSplineSpace(const Vector3& world) const;
    Vector3 ToWorldSpace(const Vector3& local) const;

private:
    engine::Spline _spline;
};

}  // namespace engine
