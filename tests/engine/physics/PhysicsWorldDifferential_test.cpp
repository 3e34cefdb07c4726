// Random scenes checked against Bullet's collision world: every query (single and multi-hit
// rays, sphere and capsule overlaps, closest points) and the contacts must agree, up to a small
// tolerance at shape borders where the two float computations may fall either way.
#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Collider;
using engine::ColliderShape;
using engine::PhysicsWorld;
using engine::Quaternion;
using engine::Ray;
using engine::RayHit;
using engine::Ref;
using engine::Vector3;
using engine::PlacedShape;

// Builds the same random colliders in the engine and in a Bullet collision world, asks both the
// same question and compares the answers. The fixture draws a description, adds it to both sides
// and steps them once, and Bullet's results are mapped back to engine colliders through the user
// pointer. Shapes grown and shrunk by this tolerance mark the borderline cases in which the two
// may differ. Where the engine's own shape functions can answer a query directly, the world's
// result must match them with no tolerance at all.
constexpr float kTolerance = 2e-3f;
constexpr float kRayLength = 60.0f;  // Bullet's rays are segments; the scene fits well inside
constexpr int kLayers[] = {6, 7, 8, 9};
// Bullet rounds a box's edges by its margin; a small one keeps its box within the tolerance of
// ours while its ray cast (which needs a margin) stays reliable.
constexpr float kBoxMargin = 5e-4f;

// One collider in neutral terms, from which both sides are built. Size holds full edge lengths,
// height includes the round ends of a capsule, and axis is 0, 1 or 2 for x, y or z. Fields that do
// not apply to the kind are filled in by the generator but not read.
struct Description {
    ColliderShape kind;
    Vector3 position;
    Quaternion rotation;
    float radius = 0.0f;
    Vector3 size{0.0f};
    float height = 0.0f;
    int axis = 1;
    int layer = 6;
};

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// btQuaternion also takes x, y, z, w, so no reordering is needed.
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The same shape grown or shrunk by d: the borderline band of a query lies between the two.
PlacedShape Grown(PlacedShape shape, float d) {
    // A box grows by moving its faces and keeps sharp corners. The clamp at zero stops a thin
    // shape from turning inside out when it shrinks.
    if (shape.kind == ColliderShape::Box) {
        shape.halfExtents = glm::max(shape.halfExtents + Vector3(d), Vector3(0.0f));
    } else {
        // Spheres and capsules grow by radius alone; the inner segment of a capsule stays as it
        // is, so its surface moves by d everywhere.
        shape.radius = std::max(shape.radius + d, 0.0f);
    }
    return shape;
}

// Only whether the ray meets the shape matters here; the distance and normal are needed for the
// call and then dropped.
bool RayEnters(const PlacedShape& shape, const Ray& ray) {
    float distance;
    Vector3 normal;
    return shape.CastRay(ray.origin, ray.direction, Collider::Unlimited, distance, normal);
}

// A ray "grazes" a shape when it meets the grown shape but not the shrunk one.
bool Grazes(const PlacedShape& shape, const Ray& ray) {
    // A ray passing a sphere of radius 0.5 at 0.501 from its centre meets the grown radius of
    // 0.502 and misses the shrunk 0.498, so either answer is accepted for it.
    return RayEnters(Grown(shape, kTolerance), ray) != RayEnters(Grown(shape, -kTolerance), ray);
}

// The Bullet side of the comparison. It owns the shapes and collision objects and answers queries
// with engine colliders. Objects keep the order in which they were added, so an index here and in
// the fixture's list means the same collider.
class BulletScene {
public:
    BulletScene()
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {}
    ~BulletScene() {
        // The world holds plain pointers to the objects, and the object list is destroyed before
        // the world, so they are taken out first.
        for (auto& object : _objects) _world.removeCollisionObject(object.get());
    }

    void Add(const Description& d, Collider* collider) {
        std::unique_ptr<btConvexShape> shape;
        switch (d.kind) {
            case ColliderShape::Sphere: shape = std::make_unique<btSphereShape>(d.radius); break;
            case ColliderShape::Box:
                // Bullet takes half extents, while the description holds full edge lengths.
                shape = std::make_unique<btBoxShape>(ToBullet(d.size * 0.5f));
                shape->setMargin(kBoxMargin);
                break;
            case ColliderShape::Capsule: {
                // Bullet measures a capsule between the centres of its round ends: a height of 2.8
                // with radius 0.9 leaves a core of 1.0.
                const float core = d.height - 2.0f * d.radius;
                if (d.axis == 0) shape = std::make_unique<btCapsuleShapeX>(d.radius, core);
                if (d.axis == 1) shape = std::make_unique<btCapsuleShape>(d.radius, core);
                if (d.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(d.radius, core);
                break;
            }
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(ToBullet(d.rotation), ToBullet(d.position)));
        // This is the link by which the queries below find their way back to the engine's
        // collider.
        object->setUserPointer(collider);
        // The object's group is its layer bit and its own mask accepts all groups, so filtering is
        // left to the mask of a query. In the contact step no pair is dropped for its layers.
        _world.addCollisionObject(object.get(), static_cast<int>(1u << d.layer), -1);
        // The collision object keeps only a plain pointer to its shape. The shape lives on the
        // heap, so that pointer stays good when the vector grows.
        _shapes.push_back(std::move(shape));
        _objects.push_back(std::move(object));
    }

    // Refreshes the bounds, finds the overlapping pairs and fills the contact manifolds. It has to
    // run after the last Add and before ContactPairs, which only reads what this left behind.
    void Update() { _world.performDiscreteCollisionDetection(); }

    // Returns the nearest collider on the mask's layers, or null on a miss, in which case point is
    // left unchanged.
    Collider* ClosestRay(const Ray& ray, std::uint32_t mask, Vector3& point) {
        const btVector3 from = ToBullet(ray.origin);
        const btVector3 to = ToBullet(ray.origin + ray.direction * kRayLength);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        // With all group bits set, the query passes whatever mask an object has, so the query's
        // own mask alone decides.
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(mask);
        callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the more exact one
        _world.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        point = FromBullet(callback.m_hitPointWorld);
        return static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
    }

    std::set<Collider*> AllRay(const Ray& ray, std::uint32_t mask) {
        const btVector3 from = ToBullet(ray.origin);
        const btVector3 to = ToBullet(ray.origin + ray.direction * kRayLength);
        btCollisionWorld::AllHitsRayResultCallback callback(from, to);
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(mask);
        callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the more exact one
        _world.rayTest(from, to, callback);
        std::set<Collider*> result;
        // The set keeps one entry per collider even if Bullet reports several hits on it.
        for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
            result.insert(static_cast<Collider*>(callback.m_collisionObjects[i]->getUserPointer()));
        return result;
    }

    // Colliders touching a query shape placed at the transform.
    std::set<Collider*> Touching(btConvexShape& query, const btTransform& at, std::uint32_t mask) {
        // The probe is not added to the world and its user pointer stays null, which is how the
        // callback tells it from a collider.
        btCollisionObject probe;
        probe.setCollisionShape(&query);
        probe.setWorldTransform(at);
        struct Collect : btCollisionWorld::ContactResultCallback {
            std::set<Collider*> found;
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                // Bullet also reports points where the shapes are still slightly apart, with a
                // positive distance; those beyond the tolerance are not touches.
                if (point.getDistance() > kTolerance) return 0;
                // The probe may come as either of the two objects, so the one that carries a user
                // pointer is taken.
                const btCollisionObject* other = a->getCollisionObject()->getUserPointer() ? a->getCollisionObject()
                                                                                           : b->getCollisionObject();
                found.insert(static_cast<Collider*>(other->getUserPointer()));
                return 0;
            }
        } callback;
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(mask);
        _world.contactTest(&probe, callback);
        return callback.found;
    }

    // Closest point of the collider to p (p outside it), by Bullet's distance algorithm.
    Vector3 ClosestPoint(std::size_t index, const Vector3& p) {
        // A sphere of radius zero stands in for the point, since the detector works on two convex
        // shapes.
        btSphereShape point(0.0f);
        btVoronoiSimplexSolver simplex;
        auto* shape = static_cast<btConvexShape*>(_objects[index]->getCollisionShape());
        btGjkPairDetector detector(&point, shape, &simplex, nullptr);
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBullet(p));
        input.m_transformB = _objects[index]->getWorldTransform();
        btPointCollector output;
        detector.getClosestPoints(input, output, nullptr);
        // The detector reports the point on its second shape, so the collider must be B and the
        // query point A.
        return FromBullet(output.m_pointInWorld);
    }

    // Pairs of colliders whose contact manifolds hold a point at (or within the tolerance of) contact.
    std::set<std::pair<Collider*, Collider*>> ContactPairs() {
        std::set<std::pair<Collider*, Collider*>> pairs;
        // A manifold can exist for a pair whose bounds overlap while the shapes do not meet, so
        // its points have to be looked at.
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                touching = touching || manifold->getContactPoint(j).getDistance() <= kTolerance;
            if (!touching) continue;
            auto* a = static_cast<Collider*>(manifold->getBody0()->getUserPointer());
            auto* b = static_cast<Collider*>(manifold->getBody1()->getUserPointer());
            // Ordering the two pointers gives a pair one key, whichever body Bullet lists first.
            pairs.insert(std::minmax(a, b));
        }
        return pairs;
    }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::vector<std::unique_ptr<btConvexShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
};

// Shared by the recorder components, which the engine creates and which hold no link to the
// fixture. Build empties it before a new scene adds to it.
std::set<std::pair<Collider*, Collider*>> ourContacts;

struct PairRecorder : engine::Component, engine::ContactReceiver {
    void OnContactEnter(Collider& other) override {
        // minmax returns references to temporaries here; they last until the end of this
        // statement, and insert copies the pointers before that. If both partners report the
        // contact, the set still holds a single pair.
        ourContacts.insert(std::minmax(GetComponent<Collider>(), &other));
    }
};

// Holds the current scene on both sides and the generator that drives it. Tests seed the generator
// before building, so a failing scene number is enough to repeat the same draws.
class PhysicsWorldDifferential : public testsupport::HeadlessWorld {
protected:
    std::mt19937 random{0};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // Braces evaluate their elements from left to right, which fixes which draw becomes x, y and
    // z.
    Vector3 UniformVector(float lo, float hi) { return {Uniform(lo, hi), Uniform(lo, hi), Uniform(lo, hi)}; }
    Quaternion RandomRotation() {
        // Half the colliders stand upright and turn about up only, as board pieces do.
        if (Uniform(0, 1) < 0.5f) return engine::AngleAxis(Uniform(0, 360), engine::Vector3Up);
        return engine::AngleAxis(Uniform(0, 360), engine::Normalized(UniformVector(-1, 1)));
    }
    std::uint32_t RandomMask() {
        std::uint32_t mask = 0;
        // Each of the four layers is taken with a chance of one half, so one draw in sixteen
        // leaves the mask empty; it is drawn again because an empty mask would test nothing.
        while (mask == 0) {
            for (int layer : kLayers)
                if (Uniform(0, 1) < 0.5f) mask |= 1u << layer;
        }
        // One query in five or so ignores the drawn mask and asks for all layers.
        return Uniform(0, 1) < 0.2f ? PhysicsWorld::AllLayers : mask;
    }

    Description RandomDescription() {
        Description d;
        // The cast relies on the three shapes having the values 0 to 2.
        d.kind = static_cast<ColliderShape>(std::uniform_int_distribution<int>(0, 2)(random));
        // Positions fill a flat slab of 16 by 2 by 16 units, which packs the colliders closely
        // enough to touch and to hide one another from rays.
        d.position = {Uniform(-8, 8), Uniform(-1, 1), Uniform(-8, 8)};
        d.rotation = RandomRotation();
        d.layer = kLayers[std::uniform_int_distribution<int>(0, 3)(random)];
        d.radius = Uniform(0.1f, 0.9f);
        d.size = UniformVector(0.2f, 2.0f);
        // At least twice the radius, so the capsule core handed to Bullet is not negative.
        d.height = 2.0f * d.radius + Uniform(0.0f, 2.0f);
        d.axis = std::uniform_int_distribution<int>(0, 2)(random);
        return d;
    }

    // A scene of colliders, each on its own body so that every pair may make a contact.
    void Build(int count) {
        // The old scene goes first. The recorded pairs and the collider list point into it, so
        // both are emptied before new colliders are added.
        engine::Runtime::Reset();
        ourContacts.clear();
        bullet = std::make_unique<BulletScene>();
        colliders.clear();
        for (int i = 0; i < count; ++i) {
            const Description d = RandomDescription();
            engine::SceneObject* object = engine::testing::PlacedObject(d.position, d.layer, true, d.rotation);
            Collider* collider = object->AddComponent<Collider>();
            switch (d.kind) {
                case ColliderShape::Sphere: collider->SetSphere({0, 0, 0}, d.radius); break;
                case ColliderShape::Box: collider->SetBox({0, 0, 0}, d.size); break;
                case ColliderShape::Capsule: collider->SetCapsule({0, 0, 0}, d.radius, d.height, d.axis); break;
            }
            // The recorder looks up the collider on its own object when a contact arrives, so both
            // must be attached before the step below raises contacts.
            object->AddComponent<PairRecorder>();
            // Added in the same order as the list below, which ClosestPoint depends on when it
            // takes an index.
            bullet->Add(d, collider);
            colliders.push_back(collider);
        }
        // The engine reports new contacts during this step, and Bullet fills its manifolds in the
        // update; the contact test reads both without stepping again.
        PhysicsWorld::Step();
        bullet->Update();
    }

    bool InsideAny(const Vector3& p) const {
        // A segment with both ends at p is just the point, so this measures the distance from p to
        // the shape.
        return std::any_of(colliders.begin(), colliders.end(),
                           [&](Collider* c) { return c->Placed().DistanceToSegment(p, p) <= kTolerance; });
    }

    Ray RandomRay() {
        Vector3 origin;
        do {
            origin = {Uniform(-12, 12), Uniform(-4, 4), Uniform(-12, 12)};
        } while (InsideAny(origin));
        // Toward a random point of the scene, so that most rays hit something.
        return Ray(origin, Vector3(Uniform(-8, 8), Uniform(-1, 1), Uniform(-8, 8)) - origin);
    }

    std::unique_ptr<BulletScene> bullet;
    std::vector<Collider*> colliders;
};

TEST_F(PhysicsWorldDifferential, RaysAgreeWithBullet) {
    int hits = 0;
    for (int scene = 0; scene < 12; ++scene) {
        // The four tests start from 100, 200, 300 and 400, so they do not share scenes.
        random.seed(static_cast<unsigned>(100 + scene));
        Build(90);
        for (int i = 0; i < 60; ++i) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " ray " + std::to_string(i));
            const Ray ray = RandomRay();
            const std::uint32_t mask = RandomMask();
            // Far more room than a ray is expected to need, so that the list can serve as the full
            // order for the checks below.
            std::array<RayHit, 64> ours;
            const int count = PhysicsWorld::CastRayHits(ray, ours, mask);
            std::set<Collider*> ourSet;
            for (int k = 0; k < count; ++k) ourSet.insert(ours[static_cast<std::size_t>(k)].collider.Get());
            const std::set<Collider*> theirs = bullet->AllRay(ray, mask);
            for (Collider* c : colliders) {
                // Both sides must list the same colliders, those on masked-out layers included. A
                // difference is allowed only where the ray grazes the shape in question.
                if (ourSet.count(c) != theirs.count(c)) {
                    EXPECT_TRUE(Grazes(c->Placed(), ray)) << c->InstanceId();
                }
            }

            // The single hit is the first of the multi-hit order; it matches Bullet's nearest.
            RayHit hit;
            const bool found = PhysicsWorld::CastRay(ray, hit, mask);
            ASSERT_EQ(found, count > 0);
            Vector3 theirPoint(0.0f);
            Collider* theirNearest = bullet->ClosestRay(ray, mask, theirPoint);
            if (!found) {
                // The engine found nothing, so a hit from Bullet has to be a graze as well.
                if (theirNearest) {
                    EXPECT_TRUE(Grazes(theirNearest->Placed(), ray));
                }
                continue;
            }
            ++hits;
            EXPECT_EQ(hit.collider.Get(), ours[0].collider.Get());
            EXPECT_EQ(hit.distance, ours[0].distance);
            // A capped buffer keeps the head of the full order.
            std::array<RayHit, PhysicsWorld::MaxRayHits> capped;
            const int cappedCount = PhysicsWorld::CastRayHits(ray, capped, mask);
            // The engine's limit shows here: 13 hits in the large buffer must give 10 in the
            // capped one, and they must be the first 10.
            ASSERT_EQ(cappedCount, std::min(count, 10));
            for (int k = 0; k < cappedCount; ++k) {
                EXPECT_EQ(capped[static_cast<std::size_t>(k)].collider, ours[static_cast<std::size_t>(k)].collider) << k;
            }
            if (!theirNearest) {
                EXPECT_TRUE(Grazes(hit.collider->Placed(), ray));
                continue;
            }
            // Near a tangent the entry point moves far for a tiny change of shape: no distance check there.
            if (Grazes(hit.collider->Placed(), ray) || Grazes(theirNearest->Placed(), ray)) continue;
            // Bullet's cast stops within about 1e-3 of the surface along its normal, so the entry
            // points are compared along our hit normal; a slanting ray stretches that gap along it.
            const float theirDistance = glm::length(theirPoint - ray.origin);
            // This is the cosine between ray and normal. With a slant of 0.1, a gap of 0.01 along
            // the ray is only 0.001 off the surface and passes.
            const float slant = std::abs(glm::dot(hit.normal, ray.direction));
            EXPECT_LT(std::abs(hit.distance - theirDistance) * slant, kTolerance)
                << hit.distance << " against " << theirDistance;
            // Two colliders entered at (nearly) the same distance may come in either order.
            if (std::abs(hit.distance - theirDistance) * slant > kTolerance) continue;
            if (theirNearest == hit.collider.Get()) {
                EXPECT_LT(std::abs(glm::dot(hit.point - theirPoint, hit.normal)), kTolerance);
            } else {
                // The two chose different colliders, so Bullet's choice is cast against directly
                // with the engine's own ray. It must be entered at almost the same distance, and
                // the limit is doubled because both distances can be off.
                RayHit theirsInOurs;
                ASSERT_TRUE(theirNearest->CastRay(ray, theirsInOurs));
                EXPECT_LT(std::abs(theirsInOurs.distance - hit.distance) * slant, 2 * kTolerance);
            }
        }
    }
    // The scenes send out 12 * 60 = 720 rays, so more than two in five must hit.
    EXPECT_GT(hits, 300);  // the scenes are dense enough for the comparison to mean something
}

TEST_F(PhysicsWorldDifferential, OverlapsAgreeWithBullet) {
    int found = 0;
    for (int scene = 0; scene < 12; ++scene) {
        random.seed(static_cast<unsigned>(200 + scene));
        Build(90);
        for (int i = 0; i < 60; ++i) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " query " + std::to_string(i));
            const std::uint32_t mask = RandomMask();
            const bool capsule = i % 2 == 1;
            const Vector3 a{Uniform(-8, 8), Uniform(-1, 1), Uniform(-8, 8)};
            // For a sphere both ends coincide, so the distance to the segment from a to b serves
            // both kinds of query below.
            const Vector3 b = capsule ? a + UniformVector(-2, 2) : a;
            const float radius = capsule ? Uniform(0.1f, 0.8f) : Uniform(0.2f, 3.0f);
            // Larger than the 90 colliders in a scene, so no result is cut off.
            std::array<Ref<Collider>, 128> ours;
            const int count = capsule ? PhysicsWorld::CapsuleOverlap(a, b, radius, ours, mask)
                                      : PhysicsWorld::SphereOverlap(a, radius, ours, mask);
            std::set<Collider*> ourSet;
            for (int k = 0; k < count; ++k) ourSet.insert(ours[static_cast<std::size_t>(k)].Get());
            found += count;

            std::set<Collider*> theirs;
            if (capsule) {
                const float length = glm::length(b - a);
                // The capsule core in Bullet runs along y and its length leaves out the round
                // ends, so it equals the distance between a and b. The shape is turned from up
                // onto that segment and centred at its midpoint; when the length is zero, up
                // itself is used to avoid dividing by it.
                btCapsuleShape shape(radius, length);
                const Quaternion turn = engine::FromToRotation(engine::Vector3Up, length > 0 ? (b - a) / length : engine::Vector3Up);
                theirs = bullet->Touching(shape, btTransform(ToBullet(turn), ToBullet((a + b) * 0.5f)), mask);
            } else {
                btSphereShape shape(radius);
                theirs = bullet->Touching(shape, btTransform(btQuaternion::getIdentity(), ToBullet(a)), mask);
            }
            for (Collider* c : colliders) {
                const float distance = c->Placed().DistanceToSegment(a, b);
                const bool onLayer = (mask & (1u << c->GetSceneObject()->Layer())) != 0;
                // The engine's result is held to its own distance function exactly, and a distance
                // equal to the radius counts as an overlap.
                EXPECT_EQ(ourSet.count(c) == 1, onLayer && distance <= radius);
                // Bullet is only held to clear cases. With radius 1, a collider nearer than 0.998
                // must be found and one beyond 1.002 must not; between them either answer passes.
                if (distance < radius - kTolerance && onLayer) {
                    EXPECT_EQ(theirs.count(c), 1u) << c->InstanceId();
                }
                if (distance > radius + kTolerance) {
                    EXPECT_EQ(theirs.count(c), 0u) << c->InstanceId();
                }
            }
            // Result order: by distance, then by id.
            for (int k = 1; k < count; ++k) {
                const float before = ours[static_cast<std::size_t>(k - 1)]->Placed().DistanceToSegment(a, b);
                const float after = ours[static_cast<std::size_t>(k)]->Placed().DistanceToSegment(a, b);
                EXPECT_TRUE(before < after || (before == after && ours[static_cast<std::size_t>(k - 1)]->InstanceId() <
                                                                      ours[static_cast<std::size_t>(k)]->InstanceId()));
            }
        }
    }
    // Without a minimum, scenes in which both sides find nothing would pass as well.
    EXPECT_GT(found, 1000);
}

TEST_F(PhysicsWorldDifferential, ClosestPointsAgreeWithBullet) {
    random.seed(300);
    Build(120);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (int k = 0; k < 5; ++k) {
            Vector3 p;
            do {
                p = colliders[i]->Placed().center + UniformVector(-3, 3);
            } while (colliders[i]->Placed().DistanceToSegment(p, p) <= 0.01f);
            const Vector3 ours = colliders[i]->ClosestPoint(p);
            const Vector3 theirs = bullet->ClosestPoint(i, p);
            // The limit is 0.01, wider than elsewhere, since Bullet's answer carries its box
            // margin and the error of an iterative search.
            EXPECT_LT(glm::length(ours - theirs), 5 * kTolerance) << i;
        }
    }
}

TEST_F(PhysicsWorldDifferential, ContactsAgreeWithBullet) {
    int pairs = 0;
    for (int scene = 0; scene < 10; ++scene) {
        random.seed(static_cast<unsigned>(400 + scene));
        Build(120);  // every collider is new, so every touching pair raises its contact at this step
        const auto theirs = bullet->ContactPairs();
        pairs += static_cast<int>(ourContacts.size());
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            // Starting after i visits each unordered pair once, 120 * 119 / 2 = 7140 pairs in a
            // scene.
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                // Ordered in the same way as the keys in both contact sets, so the lookups match.
                const auto pair = std::minmax(colliders[i], colliders[j]);
                const PlacedShape& a = colliders[i]->Placed();
                const PlacedShape& b = colliders[j]->Placed();
                // The recorded contacts must equal the direct shape test with no slack. Layers
                // play no part in it, so colliders on different layers are expected to touch too.
                EXPECT_EQ(ourContacts.count(pair) == 1, engine::ShapesTouch(a, b));
                // If the shapes meet even when both are shrunk, Bullet must have the contact, and
                // if they stay apart even when both are grown, it must not. Pairs between the two
                // are left open.
                if (engine::ShapesTouch(Grown(a, -kTolerance), Grown(b, -kTolerance))) {
                    EXPECT_EQ(theirs.count(pair), 1u);
                }
                if (!engine::ShapesTouch(Grown(a, kTolerance), Grown(b, kTolerance))) {
                    EXPECT_EQ(theirs.count(pair), 0u);
                }
            }
        }
    }
    // Guards against scenes so sparse that the agreement would rest on missing contacts alone.
    EXPECT_GT(pairs, 200);
}

}  // namespace
