// Scene objects with one collider each, for the physics tests.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

namespace engine::testing {

// Builds scene objects for the physics tests, with a sphere, box or capsule on each. The three
// shape helpers place an object through one shared function, add the collider and then give it its
// shape. The layer constants serve as defaults, and a query mask holds the bit 1 << layer.
inline constexpr int EnemyLayer = 6;  // mask 64
inline constexpr int CellLayer = 8;   // mask 256

// Layer and pose are set before the body is added, and the shape helpers add their collider after
// this returns, so both join an object that is already in place.
inline SceneObject* PlacedObject(const Vector3& position, int layer, bool body, const Quaternion& rotation = QuaternionIdentity) {
    SceneObject* object = SceneObject::Create("collider");
    object->SetLayer(layer);
    object->GetTransform()->SetPositionAndRotation(position, rotation);
    if (body) object->AddComponent<PhysicsBody>();
    return object;
}

inline Collider* AddSphere(const Vector3& position, float radius, int layer = EnemyLayer, bool body = false) {
    Collider* collider = PlacedObject(position, layer, body)->AddComponent<Collider>();
    // The centre is an offset from the object, so zero puts the shape right at the given position.
    collider->SetSphere(Vector3(0.0f), radius);
    return collider;
}

// The size holds full edge lengths, not half extents.
inline Collider* AddBox(const Vector3& position, const Vector3& size, int layer = CellLayer, bool body = false,
                        const Quaternion& rotation = QuaternionIdentity) {
    Collider* collider = PlacedObject(position, layer, body, rotation)->AddComponent<Collider>();
    collider->SetBox(Vector3(0.0f), size);
    return collider;
}

// The height runs from tip to tip and includes both round ends, and axis 0, 1 or 2 lays the
// capsule along the object's x, y or z.
inline Collider* AddCapsule(const Vector3& position, float radius, float height, int axis, int layer = EnemyLayer,
                            bool body = false, const Quaternion& rotation = QuaternionIdentity) {
    Collider* collider = PlacedObject(position, layer, body, rotation)->AddComponent<Collider>();
    collider->SetCapsule(Vector3(0.0f), radius, height, axis);
    return collider;
}

}  // namespace engine::testing
