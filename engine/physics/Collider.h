// Collider: a sphere, box or capsule on a scene object that the physics world's rays, overlaps
// and contacts see; PhysicsBody, the moving body its colliders belong to; the ray hit; and
// the contact receiver interface.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class SceneObject;
template <class T>
struct TemplateFieldsOf;

// Marks a scene object as a moving body: the colliders on it and below it belong to it. Contacts
// are looked for only where at least one of the two colliders belongs to a body, and never
// between two colliders of the same body.
class PhysicsBody : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

struct RayHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<PhysicsBody> body;  // none when the collider belongs to no body

    // The body's scene object, else the collider's.
    SceneObject* Object() const;
};

// Implemented by components that want to hear of new contacts. A contact is raised once, on the
// physics step in which two colliders start to touch, to the components of each collider's scene
// object (and of its body's object when that is another one), enabled or not, after the step;
// a contact whose collider a handler takes out of the world before its turn is not raised.
// Pairs of colliders that no receiver hears (enemies crowding one another) are not followed at
// all: a receiver added to an object hears from the next physics step on, and a touch its
// collider already had then counts as new.
class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnContactEnter(Collider& other) = 0;
};

// The shape is given in the scene object's local space and follows its transform (and its scene
// object's layer) at every physics step. The collider takes part while it is enabled on an active
// scene object. A pose that is not finite takes no part until it is finite again.
class Collider : public Component {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    Collider() = default;
    // Copies keep the shape; they join the world when they are enabled.
    Collider(const Collider& other);
    ~Collider() override;

    ColliderShape Shape() const { return _shape; }
    void SetSphere(const Vector3& center, float radius);
    // size: full edge lengths.
    void SetBox(const Vector3& center, const Vector3& size);
    // height: from tip to tip along the local axis (0 x, 1 y, 2 z); at least twice the radius.
    void SetCapsule(const Vector3& center, float radius, float height, int axis = 1);

    const Vector3& Center() const { return _center; }
    float Radius() const { return _radius; }
    const Vector3& Size() const { return _size; }
    float Height() const { return _height; }
    int Axis() const { return _axis; }

    // The body this collider belongs to, or none.
    PhysicsBody* Body() const { return _body.Get(); }
    // True while the collider takes part in the physics world.
    bool InWorld() const { return _slot >= 0; }
    // The shape as the world holds it (placed at the latest physics step or transform sync).
    const PlacedShape& Placed() const;

    // The ray against this collider alone, whatever its layer; false when it is not in the world.
    bool CastRay(const Ray& ray, RayHit& hit, float maxDistance = Unlimited) const;
    // The point of the collider nearest to p (p itself inside); p when it is not in the world.
    Vector3 ClosestPoint(const Vector3& p) const;

    // The world shape of the collider at its transform's current pose.
    PlacedShape PlaceNow() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct TemplateFieldsOf<Collider>;

    void _ShapeChanged();

    ColliderShape _shape = ColliderShape::Sphere;
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    Vector3 _size{1.0f};
    float _height = 2.0f;
    int _axis = 1;

    Ref<PhysicsBody> _body;
    std::int32_t _slot = -1;  // entry in the world while in it
};

}  // namespace engine
