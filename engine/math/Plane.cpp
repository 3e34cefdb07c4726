// Plane ray intersection.
#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

Plane Plane::Flipped() const {
    Plane flipped;
    flipped.normal = -normal;
    flipped.distance = -distance;
    return flipped;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float towards = glm::dot(ray.direction, normal);
    // Negated signed distance of the origin: from height 5 straight down onto the ground plane,
    // along is -5, towards -1 and enter 5. An origin on the plane returns false.
    const float along = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(towards) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = along / towards;
    return enter > 0.0f;
}

}  // namespace engine
