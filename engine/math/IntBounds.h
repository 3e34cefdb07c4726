// Integer boxes as a corner position and a size; cells from position up to, not including,
// position + size.
#pragma once

#include "engine/math/Vector.h"

#include <glm/common.hpp>

namespace engine {

struct IntBounds {
    Vector3Int position{};
    Vector3Int size{};

    IntBounds() = default;
    IntBounds(const Vector3Int& inPosition, const Vector3Int& inSize) : position(inPosition), size(inSize) {}

    // A negative size spans the other way, so the corners are ordered here.
    Vector3Int Min() const { return glm::min(position, position + size); }
    Vector3Int Max() const { return glm::max(position, position + size); }
    Vector3 Center() const { return Vector3(position) + Vector3(size) * 0.5f; }

    bool Contains(const Vector3Int& point) const {
        const Vector3Int min = Min();
        const Vector3Int max = Max();
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y && point.z >= min.z &&
               point.z < max.z;
    }

    bool operator==(const IntBounds&) const = default;
};

}  // namespace engine
