// Colliders and bodies: their shapes in local space, placed in the world from their transforms,
// and their entry into and exit from the physics world with their enabled state.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/TemplateTypes.h"

namespace engine {

// Only marks the bodies as changed. The next sync then looks up the owner of each collider in the
// world again, so until that sync they keep the body they had.
void PhysicsBody::OnEnable() { PhysicsWorld::_BodiesChanged(); }
void PhysicsBody::OnDisable() { PhysicsWorld::_BodiesChanged(); }

// The body wins, so a hit on a child collider reports the moving object as a whole.
SceneObject* RayHit::Object() const {
    if (PhysicsBody* owner = body.Get()) return owner->GetSceneObject();
    if (Collider* hitCollider = collider.Get()) return hitCollider->GetSceneObject();
    return nullptr;
}

// The body and the slot are left at their defaults. A copied slot would make two colliders claim
// one world entry, and destroying the copy would remove the original from the world.
Collider::Collider(const Collider& other)
    : Component(other),
      _shape(other._shape),
      _center(other._center),
      _radius(other._radius),
      _size(other._size),
      _height(other._height),
      _axis(other._axis) {}

// The world keeps a plain pointer to the collider, so its entry must be released before the memory
// goes.
Collider::~Collider() {
    if (_slot >= 0) PhysicsWorld::_Remove(*this);
}

void Collider::SetSphere(const Vector3& center, float radius) {
    // Written as a negated test so that NaN is rejected too, and placed before the assignments so
    // that a refused call leaves the old shape intact.
    if (!(radius >= 0.0f)) throw std::invalid_argument("a sphere collider needs a radius of at least 0");
    _shape = ColliderShape::Sphere;
    _center = center;
    _radius = radius;
    _ShapeChanged();
}

void Collider::SetBox(const Vector3& center, const Vector3& size) {
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f))
        throw std::invalid_argument("a box collider needs sizes of at least 0");
    _shape = ColliderShape::Box;
    _center = center;
    _size = size;
    _ShapeChanged();
}

void Collider::SetCapsule(const Vector3& center, float radius, float height, int axis) {
    if (!(radius >= 0.0f)) throw std::invalid_argument("a capsule collider needs a radius of at least 0");
    if (axis < 0 || axis > 2) throw std::invalid_argument("a capsule collider's axis is 0 (x), 1 (y) or 2 (z)");
    _shape = ColliderShape::Capsule;
    _center = center;
    _radius = radius;
    // A capsule of radius 1 and height 1 is stored with height 2, which is a sphere.
    _height = std::max(height, 2.0f * radius);
    _axis = axis;
    _ShapeChanged();
}

// The reference points into the world's shape array, which may move when another collider is
// added, so it should not be held for long.
const PlacedShape& Collider::Placed() const {
    static const PlacedShape none{};
    return _slot >= 0 ? PhysicsWorld::_Placed(_slot) : none;
}

// Tests the shape as last placed, not the transform's current pose, and writes the hit only on
// success.
bool Collider::CastRay(const Ray& ray, RayHit& hit, float maxDistance) const {
    if (_slot < 0) return false;
    const Vector3 direction = Normalized(ray.direction);
    if (direction == Vector3(0.0f)) return false;
    float distance;
    Vector3 normal;
    if (!Placed().CastRay(ray.origin, direction, maxDistance, distance, normal)) return false;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.body = _body.Get();
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const { return _slot >= 0 ? Placed().ClosestPoint(p) : p; }

PlacedShape Collider::PlaceNow() const {
    const Transform* transform = GetTransform();
    const Quaternion rotation = transform->Rotation();
    // A mirrored object has negative scale, and the absolute value keeps its sizes and radii from
    // turning negative.
    const Vector3 scale = glm::abs(transform->LossyScale());
    const Vector3 center = transform->Position() + rotation * (scale * _center);
    switch (_shape) {
        case ColliderShape::Sphere:
            // A sphere stays a sphere under uneven scale by following the largest factor: radius
            // 0.5 at scale (1, 2, 3) becomes 1.5.
            return PlacedShape::Sphere(center, _radius * std::max({scale.x, scale.y, scale.z}));
        case ColliderShape::Box: {
            const Vector3 axes[3] = {rotation * Vector3(1, 0, 0), rotation * Vector3(0, 1, 0),
                                     rotation * Vector3(0, 0, 1)};
            return PlacedShape::Box(center, axes, _size * scale * 0.5f);
        }
        case ColliderShape::Capsule: {
            Vector3 local(0.0f);
            local[_axis] = 1.0f;
            const Vector3 axis = rotation * local;
            // The radius follows the larger of the two axes across the capsule; for axis 1 these
            // are 2 and 0.
            const float radius = _radius * std::max(scale[(_axis + 1) % 3], scale[(_axis + 2) % 3]);
            // Distance from the centre to each end of the inner segment: height 2 and radius 0.5
            // at scale 1 give 0.5. If the scaled radius exceeds half the height, it stops at 0 and
            // leaves a sphere.
            const float half = std::max(0.5f * _height * scale[_axis] - radius, 0.0f);
            return PlacedShape::Capsule(center - axis * half, center + axis * half, radius);
        }
    }
    return PlacedShape::Sphere(center, 0.0f);
}

void Collider::OnEnable() {
    // The body has to be known before the collider is added, because adding places the entry at
    // once and records the body used to pair contacts.
    _body = GetSceneObject()->ComponentInParents<PhysicsBody>();
    PhysicsWorld::_Add(*this);
}

void Collider::OnDisable() { PhysicsWorld::_Remove(*this); }

void Collider::_ShapeChanged() {
    // Outside the world there is nothing to refresh, as enabling places the shape from these
    // fields.
    if (_slot >= 0) PhysicsWorld::_Reshape(*this);
}

}  // namespace engine

// The fields scene templates may set: the shape in the object's local space. A template sets
// them before its copy is enabled, and the collider joins the world with them when enabled.
namespace engine {

// The body and the slot are not offered, since they are set while the collider is in use.
ENGINE_TEMPLATE_FIELDS(Collider, fields) {
    fields.Add("shape", &Collider::_shape)
        .Add("center", &Collider::_center)
        .Add("radius", &Collider::_radius)
        .Add("size", &Collider::_size)
        .Add("height", &Collider::_height)
        .Add("axis", &Collider::_axis);
}

ENGINE_TEMPLATE_FIELDS(PhysicsBody, fields) { (void)fields; }

}  // namespace engine
