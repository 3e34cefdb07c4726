// Collider shapes placed in the world (sphere, oriented box, capsule) and the exact tests
// between them that the physics world's queries and contacts are built on.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

enum class ColliderShape : std::uint8_t { Sphere, Box, Capsule };

// An axis-aligned box in world space.
struct WorldBounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Overlaps(const WorldBounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

// A collider's shape placed in world space (named apart from the renderers' flat WorldShape, so
// that one file can use both). Sphere: centre and radius. Box: centre, unit axes and half
// extents along them. Capsule: the core segment (centre, unit axis, half length) and radius.
struct PlacedShape {
    ColliderShape kind = ColliderShape::Sphere;
    Vector3 center{0.0f};
    Vector3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    Vector3 halfExtents{0.0f};
    float radius = 0.0f;
    float halfSegment = 0.0f;

    static PlacedShape Sphere(const Vector3& center, float radius);
    static PlacedShape Box(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents);
    // The capsule around the segment a-b.
    static PlacedShape Capsule(const Vector3& a, const Vector3& b, float radius);

    Vector3 SegmentStart() const { return center - axes[0] * halfSegment; }
    Vector3 SegmentEnd() const { return center + axes[0] * halfSegment; }

    WorldBounds Bounds() const;
    // The point of the shape nearest to p; p itself when p lies inside.
    Vector3 ClosestPoint(const Vector3& p) const;
    // Distance from p to the shape; 0 inside.
    float DistanceToPoint(const Vector3& p) const;
    // Distance from the segment a-b (a point when a == b) to the shape; 0 when they meet.
    float DistanceToSegment(const Vector3& a, const Vector3& b) const;
    // First entry of the ray (unit direction) into the shape within maxDistance. A ray that
    // starts inside the shape does not hit it, as the queries define.
    bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
};

// True when the two shapes touch or overlap.
bool ShapesTouch(const PlacedShape& a, const PlacedShape& b);

}  // namespace engine
