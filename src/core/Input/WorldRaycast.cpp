// The installed physics ray answerer.
#include "src/core/Input/WorldRaycast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Keeps one raycaster for the whole program and forwards ray questions to it. WorldRaycast's
// static calls answer false while the slot is empty, and PhysicsWorldRaycaster, once installed,
// casts through the engine and copies what it finds into the caller's hit.
std::shared_ptr<IWorldRaycaster>& Installed() {
    static std::shared_ptr<IWorldRaycaster> raycaster;
    return raycaster;
}

}  // namespace

std::shared_ptr<IWorldRaycaster> WorldRaycast::SetRaycaster(std::shared_ptr<IWorldRaycaster> raycaster) {
    // The old raycaster is moved out before the slot is overwritten, so the caller can keep it and
    // install it again later. Passing null empties the slot.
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
    // A null collider counts as a miss and must be caught before the dereference.
    return raycaster && collider && raycaster->RaycastCollider(*collider, ray, maxDistance, hit);
}

namespace {

void Copy(const engine::RayHit& from, WorldRayHit& to) {
    to.point = from.point;
    to.normal = from.normal;
    to.distance = from.distance;
    to.collider = from.collider.Get();
}

}  // namespace

bool PhysicsWorldRaycaster::Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask,
                                    WorldRayHit& hit) const {
    // The cast fills a local, so a miss leaves the caller's hit as it was.
    engine::RayHit found;
    if (!engine::PhysicsWorld::CastRay(ray, found, layerMask, maxDistance)) return false;
    Copy(found, hit);
    return true;
}

bool PhysicsWorldRaycaster::RaycastCollider(const engine::Component& collider, const engine::Ray& ray, float maxDistance,
                                            WorldRayHit& hit) const {
    // Callers may pass any component; one that is not an engine::Collider becomes null here and is
    // a miss.
    const auto* physics = dynamic_cast<const engine::Collider*>(&collider);
    engine::RayHit found;
    if (!physics || !physics->CastRay(ray, found, maxDistance)) return false;
    Copy(found, hit);
    return true;
}
