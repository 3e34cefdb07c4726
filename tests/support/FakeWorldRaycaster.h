// A stand-in physics world for the tests of the pointer readers and the ray fan: sphere
// colliders (a component with a radius, centred on its object) answered by exact ray tests,
// installed as the game's world raycaster for the scope.
#pragma once

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "src/core/Input/WorldRaycast.h"

namespace testsupport {

class FakeSphereCollider : public engine::Component {
public:
    float radius = 0.5f;

    // The nearest entry point of the ray within maxDistance.
    bool Hit(const engine::Ray& ray, float maxDistance, WorldRayHit& hit) const {
        const engine::Vector3 centre = GetTransform()->Position();
        const engine::Vector3 toCentre = centre - ray.origin;
        const float along = glm::dot(toCentre, ray.direction);
        const float squaredGap = glm::dot(toCentre, toCentre) - along * along;
        if (squaredGap > radius * radius) return false;
        const float half = std::sqrt(radius * radius - squaredGap);
        float distance = along - half;
        if (distance < 0.0f) distance = along + half;  // starting inside
        if (distance < 0.0f || distance > maxDistance) return false;
        hit.distance = distance;
        hit.point = ray.GetPoint(distance);
        hit.normal = engine::Normalized(hit.point - centre);
        hit.collider = const_cast<FakeSphereCollider*>(this);
        return true;
    }
};

class FakeWorldRaycaster : public IWorldRaycaster {
public:
    bool Raycast(const engine::Ray& ray, float maxDistance, std::uint32_t layerMask, WorldRayHit& hit) const override {
        bool found = false;
        for (FakeSphereCollider* sphere : engine::FindAllOf<FakeSphereCollider>()) {
            if (!sphere->IsActiveAndEnabled()) continue;
            if ((layerMask & (1u << sphere->GetSceneObject()->Layer())) == 0) continue;
            WorldRayHit candidate;
            if (sphere->Hit(ray, found ? hit.distance : maxDistance, candidate) && (!found || candidate.distance < hit.distance)) {
                hit = candidate;
                found = true;
            }
        }
        return found;
    }

    bool RaycastCollider(const engine::Component& collider, const engine::Ray& ray, float maxDistance,
                         WorldRayHit& hit) const override {
        const auto* sphere = dynamic_cast<const FakeSphereCollider*>(&collider);
        return sphere && sphere->IsActiveAndEnabled() && sphere->Hit(ray, maxDistance, hit);
    }
};

// Installs a fake world for the scope and puts the previous raycaster back after.
class FakeWorldScope {
public:
    FakeWorldScope() { _previous = WorldRaycast::SetRaycaster(std::make_shared<FakeWorldRaycaster>()); }
    ~FakeWorldScope() { WorldRaycast::SetRaycaster(_previous); }
    FakeWorldScope(const FakeWorldScope&) = delete;
    FakeWorldScope& operator=(const FakeWorldScope&) = delete;

    // A sphere collider on a new object at the position, on the layer.
    static FakeSphereCollider* Sphere(const char* name, engine::Vector3 position, float radius, int layer = 0) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        object->SetLayer(layer);
        auto* sphere = object->AddComponent<FakeSphereCollider>();
        sphere->radius = radius;
        return sphere;
    }

private:
    std::shared_ptr<IWorldRaycaster> _previous;
};

}  // namespace testsupport
