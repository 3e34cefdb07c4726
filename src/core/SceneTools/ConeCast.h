// ConeCast: a fan of physics rays in the board plane, spread evenly over an angle about the
// vertical axis and centred on a direction; the first hit of each ray that hits, in ray order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "src/core/Input/WorldRaycast.h"

class ConeCast {
public:
    // Ray i of n turns the direction by angle / (n - 1) x i - angle / 2 degrees (a direction
    // of length 1e-5 or less casts nothing useful: it becomes the zero vector). A single ray
    // goes straight along the direction; none for n of 0 or less.
    static std::vector<WorldRayHit> Raycast(const engine::Vector3& origin, const engine::Vector3& direction,
                                            float distance, float angle, int numberOfRays, std::uint32_t layerMask);
};
