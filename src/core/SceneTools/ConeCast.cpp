// The ray fan.
#include "src/core/SceneTools/ConeCast.h"

#include "engine/math/Ray.h"

// Casts a fan of rays from one origin and collects a hit for each ray that strikes something.
std::vector<WorldRayHit> ConeCast::Raycast(const engine::Vector3& origin, const engine::Vector3& direction,
                                           float distance, float angle, int numberOfRays, std::uint32_t layerMask) {
    std::vector<WorldRayHit> hits;
    if (numberOfRays <= 0) return hits;
    hits.reserve(static_cast<std::size_t>(numberOfRays));
    // One ray has no spread to divide (the fan's step would be angle / 0).
    const float step = numberOfRays > 1 ? angle / static_cast<float>(numberOfRays - 1) : 0.0f;
    const float first = numberOfRays > 1 ? -angle / 2.0f : 0.0f;
    for (int i = 0; i < numberOfRays; ++i) {
        engine::Ray ray;
        ray.origin = origin;
        // With angle 90 and 4 rays, step is 30 and first is -45, giving turns of -45, -15, 15 and
        // 45.
        ray.direction = engine::Normalized(engine::TurnAboutUp(direction, step * static_cast<float>(i) + first));
        WorldRayHit hit;
        // Misses leave no gap, so a hit's index need not be its ray's number.
        if (WorldRaycast::Raycast(ray, distance, layerMask, hit)) hits.push_back(hit);
    }
    return hits;
}
