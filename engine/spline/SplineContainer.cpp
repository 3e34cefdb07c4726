// The spline component: world mapping through its object's transform.
#include "engine/spline/SplineContainer.h"

#include <vector>

#include "engine/core/Transform.h"

namespace engine {

// Copies the positions once, so children moved, added or removed later change the curve only after
// another call. Their local positions are already relative to this object, the space the spline is
// kept in.
void SplineContainer::BuildFromChildren(SplineShape shape, bool closed) {
    const Transform* transform = GetTransform();
    std::vector<Vector3> points;
    points.reserve(transform->ChildCount());
    for (const Transform* child : transform->Children()) points.push_back(child->LocalPosition());
    _spline = Spline::Through(points, shape, closed);
}

Vector3 SplineContainer::ToSplineSpace(const Vector3& world) const { return GetTransform()->InverseTransformPoint(world); }
Vector3 SplineContainer::ToWorldSpace(const Vector3& local) const { return GetTransform()->TransformPoint(local); }

Vector3 SplineContainer::WorldPointAt(float share) const { return ToWorldSpace(_spline.PointAt(share)); }

Vector3 SplineContainer::WorldTangentAt(float share) const {
    // The object's scale can change the vector's length, so it is normalized again after the
    // transform.
    return Normalized(GetTransform()->TransformVector(_spline.TangentAt(share)));
}

float SplineContainer::NearestShare(const Vector3& world) const { return _spline.NearestShare(ToSplineSpace(world)); }

// The share links the two spaces: found in local space, then mapped back to a world point.
Vector3 SplineContainer::WorldNearestPoint(const Vector3& world) const { return WorldPointAt(NearestShare(world)); }

}  // namespace engine
