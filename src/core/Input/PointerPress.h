// PointerPress: the press test shared by the tap and drag readers of 3D objects: a press over
// the interface, or whose ray from the camera meets a blocking layer, is not theirs; otherwise
// it is taken when the ray meets their collider.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Component;
}  // namespace engine

class PointerPress {
public:
    static bool IsTaken(const engine::Camera& camera, const engine::Component* collider, std::uint32_t blockingMask,
                        const engine::Vector2& position);
    // Whether the ray from the camera through the point meets anything on the layers (none
    // for an empty mask).
    static bool HitsLayers(const engine::Camera& camera, std::uint32_t layerMask, const engine::Vector2& position);
    // The movement from one point to another as a vector in screen widths, pointing back
    // against the movement (from - to).
    static engine::Vector2 ScreenWidthsBetween(const engine::Vector2& from, const engine::Vector2& to);
};
