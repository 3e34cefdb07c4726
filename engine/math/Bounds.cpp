// Box containment, growth and ray intersection.
#include "engine/math/Bounds.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // Half the size comes first because the centre is built from it: min 2 and max 6 give extents
    // 2 and center 4. The corners are not reordered, so min must not exceed max on an axis;
    // otherwise the extents turn negative and Contains is false for every point.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    const Vector3 otherMin = other.Min();
    const Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

// The old box always counts, even a default one, which is a point at the origin: growing that to
// (4, 4, 4) spans 0 to 4. To enclose a set of points, start from a box around the first.
void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, Min(), Max()); }

// Zero for a point inside or on a face, since clamping leaves it unchanged.
float Bounds::SqrDistance(const Vector3& point) const { return SqrMagnitude(point - ClosestPoint(point)); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between its last entry and first exit over the axes.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const Vector3 min = Min();
    const Vector3 max = Max();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A ray almost parallel to this slab never usefully crosses its faces, and dividing by
        // zero could yield NaN. Only the origin decides: outside the slab is a miss, inside leaves
        // the interval as it was.
        if (std::abs(direction) < 1e-12f) {
            if (origin < min[axis] || origin > max[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float near = (min[axis] - origin) / direction;
        float far = (max[axis] - origin) / direction;
        // A negative direction meets the max face first. With a slab from 2 to 6, origin 10 and
        // direction -1, near is 8 and far is 4 until swapped.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    // One test rejects both a ray that leaves one slab before entering another and a box wholly
    // behind the origin, where exit is negative.
    if (exit < std::max(enter, 0.0f)) {
        distance = 0.0f;
        return false;
    }
    // A negative enter means the origin is already inside. The result counts lengths of
    // ray.direction, so it is a true distance only for a unit direction.
    distance = std::max(enter, 0.0f);
    return true;
}

}  // namespace engine
