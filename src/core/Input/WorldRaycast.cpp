// The installed physics ray answerer.
#include "src/core/Input/WorldRaycast.h"

namespace {

std::shared_ptr<IWorldRaycaster>& Installed() {
    static std::shared_ptr<IWorldRaycaster> raycaster;
    return raycaster;
}

}  // namespace

std::shared_ptr<IWorldRaycaster> WorldRaycast::SetRaycaster(std::shared_ptr<IWorldRaycaster> raycaster) {
    auto previous = std::move(Installed());
    Installed() = std::move(raycaster);
    return previous;
}

bool WorldRaycast::Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit) {
    const auto& raycaster = Installed();
    return raycaster && raycaster->Raycast(ray, maxDistance, layerMask, hit);
}

bool WorldRaycast::RaycastCollider(const engine::Component* collider, const engine::Ray& ray, float maxDistance,
                                   WorldRayHit& hit) {
    const auto& raycaster = Installed();
    return raycaster && collider && raycaster->RaycastCollider(*collider, ray, maxDistance, hit);
}
