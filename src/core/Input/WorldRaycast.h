// WorldRaycast: the two physics ray questions that the pointer readers and the ray fan ask
// (the first hit on some layers, and a ray against one collider alone), answered by whichever
// physics world the game installs; with none installed every ray misses.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

struct WorldRayHit {
    engine::Vector3 point{};
    engine::Vector3 normal{};
    float distance = 0.0f;
    engine::Ref<engine::Component> collider;  // the collider component that was hit
};

class IWorldRaycaster {
public:
    virtual ~IWorldRaycaster() = default;
    // The nearest hit within maxDistance on a collider whose object's layer is in the mask.
    virtual bool Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit) const = 0;
    // The ray against that collider only, whatever lies in front of it.
    virtual bool RaycastCollider(const engine::Component& collider, const engine::Ray& ray, float maxDistance,
                                 WorldRayHit& hit) const = 0;
};

// The engine's physics world as the answerer; the game installs it at start-up.
class PhysicsWorldRaycaster : public IWorldRaycaster {
public:
    bool Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit) const override;
    bool RaycastCollider(const engine::Component& collider, const engine::Ray& ray, float maxDistance,
                         WorldRayHit& hit) const override;
};

class WorldRaycast {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The physics world that answers (none: every ray misses). Returns the one it replaced.
    static std::shared_ptr<IWorldRaycaster> SetRaycaster(std::shared_ptr<IWorldRaycaster> raycaster);

    static bool Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit);
    static bool RaycastCollider(const engine::Component* collider, const engine::Ray& ray, float maxDistance,
                                WorldRayHit& hit);
};
