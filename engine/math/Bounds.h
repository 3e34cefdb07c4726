// Axis-aligned boxes as a centre and extents (half the size).
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    Bounds() = default;
    Bounds(const Vector3& inCenter, const Vector3& size) : center(inCenter), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Closed: points on the faces are inside.
    bool Contains(const Vector3& point) const;
    // Closed too: boxes that touch intersect.
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold the point or box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Adds amount to the size on each axis.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    // Distance along the ray to the first face it crosses; 0 when it starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
