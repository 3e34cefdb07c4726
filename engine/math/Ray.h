// Rays in 3D and 2D: an origin and a unit direction (a zero direction stays zero).
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    Vector3 direction{};

    Ray() = default;
    // The direction is normalised.
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(Normalized(towards)) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    bool operator==(const Ray&) const = default;
};

struct Ray2D {
    Vector2 origin{};
    Vector2 direction{};

    Ray2D() = default;
    // The direction is normalised.
    Ray2D(const Vector2& from, const Vector2& towards) : origin(from), direction(Normalized(towards)) {}

    Vector2 GetPoint(float distance) const { return origin + direction * distance; }

    bool operator==(const Ray2D&) const = default;
};

}  // namespace engine
