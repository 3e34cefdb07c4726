// What the interface needs of a camera: projecting between world space and screen pixels.
// Camera-mode and world-space canvases hold one; any camera component may implement it.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class IScreenProjector {
public:
    virtual ~IScreenProjector() = default;
    // x and y in screen pixels from the bottom left, z the distance in front of the view.
    virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
    // The inverse: z of the argument is the distance in front of the view.
    virtual Vector3 ScreenToWorldPoint(const Vector3& screen) const = 0;
    virtual Ray ScreenPointToRay(const Vector2& screen) const = 0;
    virtual Vector3 ViewPosition() const = 0;
    virtual Quaternion ViewRotation() const = 0;
    // The world height the whole screen spans at that distance in front of the view.
    virtual float ViewHeightAtDistance(float distance) const = 0;
};

}  // namespace engine
