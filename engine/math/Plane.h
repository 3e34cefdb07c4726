// Planes as a unit normal and a distance: the points p with dot(normal, p) + distance == 0.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

struct Plane {
    Vector3 normal{};
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised (a zero normal stays zero); the distance is kept as given.
    Plane(const Vector3& inNormal, float inDistance) : normal(Normalized(inNormal)), distance(inDistance) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}
    // Through three points; the normal follows the left-hand rule a -> b -> c.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Normalized(glm::cross(b - a, c - a))), distance(-glm::dot(normal, a)) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    Plane Flipped() const;

    // True when the ray hits the plane ahead of its origin; enter is the distance along the
    // ray (negative when the plane lies behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;

    bool operator==(const Plane&) const = default;
};

}  // namespace engine
