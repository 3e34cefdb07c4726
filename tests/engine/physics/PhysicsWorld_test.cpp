// The physics world's queries (rays, multi-hit rays, overlaps, per-collider ray and closest
// point) with layer masks, caps and the result order with ties; colliders following their scene
// objects; contact-enter events; and queries made from inside handlers.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/math/MathTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Collider;
using engine::PhysicsWorld;
using engine::Ray;
using engine::RayHit;
using engine::Ref;
using engine::Vector3;
using engine::testing::AddBox;
using engine::testing::AddCapsule;
using engine::testing::AddSphere;
using engine::testing::CellLayer;
using engine::testing::EnemyLayer;
using engine::testing::Near;

constexpr std::uint32_t EnemyMask = 64;
constexpr std::uint32_t CellMask = 256;

class PhysicsWorldTest : public testsupport::HeadlessWorld {
protected:
    // One frame that runs exactly one physics step.
    void PhysicsStep() { Step(1, engine::Clock::FixedDeltaTime()); }
};

TEST_F(PhysicsWorldTest, RayReportsPointNormalAndDistanceOfEachShape) {
    struct Case {
        const char* name;
        Collider* (*make)();
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {
        {"sphere", [] { return AddSphere({0, 0, 0}, 1.0f); }, {-10, 0, 0}, {1, 0, 0}, 9.0f, {-1, 0, 0}, {-1, 0, 0}},
        // Turned a quarter about up: the local z half extent 3 faces the ray.
        {"turned box", [] { return AddBox({0, 0, 0}, {2, 4, 6}, EnemyLayer, false, engine::AngleAxis(90, engine::Vector3Up)); },
         {-10, 0, 0}, {1, 0, 0}, 7.0f, {-3, 0, 0}, {-1, 0, 0}},
        {"capsule side", [] { return AddCapsule({0, 0, 0}, 0.5f, 3.0f, 1); }, {-10, 0.5f, 0}, {1, 0, 0}, 9.5f,
         {-0.5f, 0.5f, 0}, {-1, 0, 0}},
        // Above the core segment's top (y = 1): the end sphere, x = -sqrt(0.25 - 0.04).
        {"capsule cap", [] { return AddCapsule({0, 0, 0}, 0.5f, 3.0f, 1); }, {-10, 1.2f, 0}, {1, 0, 0}, 9.541742f,
         {-0.458258f, 1.2f, 0}, {-0.916515f, 0.4f, 0}},
        {"lying capsule from above", [] { return AddCapsule({0, 0, 0}, 0.5f, 3.0f, 2); }, {0, 10, 0.8f}, {0, -1, 0}, 9.5f,
         {0, 0.5f, 0.8f}, {0, 1, 0}},
        // The direction is normalised by the query.
        {"long direction", [] { return AddSphere({0, 0, 0}, 1.0f); }, {0, 0, -5}, {0, 0, 40}, 4.0f, {0, 0, -1}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        Collider* collider = c.make();
        RayHit hit;
        ASSERT_TRUE(PhysicsWorld::CastRay(Ray(c.origin, c.direction), hit, PhysicsWorld::AllLayers));
        EXPECT_EQ(hit.collider.Get(), collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit.point, c.point, 1e-4f));
        EXPECT_TRUE(Near(hit.normal, c.normal, 1e-4f));
        RayHit own;
        ASSERT_TRUE(collider->CastRay(Ray(c.origin, c.direction), own));
        EXPECT_NEAR(own.distance, c.distance, 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, RayKeepsToItsLayerMaskAndDistance) {
    Collider* enemy = AddSphere({5, 0, 0}, 0.5f, EnemyLayer);
    Collider* cell = AddBox({10, 0, 0}, {1, 1, 1}, CellLayer);
    Collider* far = AddSphere({5000, 0, 0}, 0.5f, EnemyLayer + 1);
    const Ray ray({0, 0, 0}, {1, 0, 0});
    RayHit hit;
    ASSERT_TRUE(PhysicsWorld::CastRay(ray, hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), enemy);
    ASSERT_TRUE(PhysicsWorld::CastRay(ray, hit, CellMask));
    EXPECT_EQ(hit.collider.Get(), cell);
    ASSERT_TRUE(PhysicsWorld::CastRay(ray, hit, engine::LayerMask::Of(EnemyLayer + 1)));  // no distance limit
    EXPECT_EQ(hit.collider.Get(), far);
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
    EXPECT_FALSE(PhysicsWorld::CastRay(ray, hit, CellMask, 9.0f));
    EXPECT_FALSE(PhysicsWorld::CastRay(ray, hit, 0u));
    EXPECT_FALSE(PhysicsWorld::CastRay(Ray({0, 0, 0}, {-1, 0, 0}), hit, PhysicsWorld::AllLayers));
    EXPECT_FALSE(PhysicsWorld::CastRay(Ray({0, 0, 0}, {0, 0, 0}), hit, PhysicsWorld::AllLayers));
    // The ray against one collider ignores layers.
    EXPECT_TRUE(cell->CastRay(ray, hit));
    EXPECT_FALSE(cell->CastRay(ray, hit, 9.0f));
}

TEST_F(PhysicsWorldTest, RayStartingInsideAColliderPassesThroughIt) {
    AddSphere({0, 0, 0}, 2.0f);
    Collider* box = AddBox({0, 0, 0}, {6, 6, 6}, EnemyLayer);
    Collider* next = AddCapsule({6, 0, 0}, 0.5f, 2.0f, 1);
    RayHit hit;
    ASSERT_TRUE(PhysicsWorld::CastRay(Ray({0, 0, 0}, {1, 0, 0}), hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), next);
    EXPECT_FALSE(box->CastRay(Ray({0, 0, 0}, {1, 0, 0}), hit));
}

TEST_F(PhysicsWorldTest, HitNamesTheBodyObjectOrElseTheColliderObject) {
    engine::SceneObject* enemy = engine::SceneObject::Create("enemy");
    enemy->AddComponent<engine::PhysicsBody>();
    engine::SceneObject* part = engine::SceneObject::Create("part");
    part->GetTransform()->SetParent(enemy->GetTransform());
    part->GetTransform()->SetLocalPosition({3, 0, 0});
    part->SetLayer(EnemyLayer);
    Collider* bodyCollider = part->AddComponent<Collider>();
    bodyCollider->SetSphere({0, 0, 0}, 0.5f);
    Collider* loose = AddSphere({6, 0, 0}, 0.5f);

    RayHit hit;
    ASSERT_TRUE(PhysicsWorld::CastRay(Ray({0, 0, 0}, {1, 0, 0}), hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), bodyCollider);
    EXPECT_EQ(hit.body.Get(), enemy->GetComponent<engine::PhysicsBody>());
    EXPECT_EQ(hit.Object(), enemy);
    ASSERT_TRUE(PhysicsWorld::CastRay(Ray({10, 0, 0}, {-1, 0, 0}), hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), loose);
    EXPECT_FALSE(hit.body);
    EXPECT_EQ(hit.Object(), loose->GetSceneObject());
}

TEST_F(PhysicsWorldTest, MultiHitRayKeepsTheNearestInOrderUpToTheBuffer) {
    std::vector<Collider*> line;
    for (int i = 12; i >= 1; --i) line.push_back(AddSphere({static_cast<float>(i), 0, 0}, 0.25f));
    std::reverse(line.begin(), line.end());  // line[i] sits at x = i + 1
    AddSphere({4, 0, 0}, 0.25f, CellLayer);  // another layer
    std::array<RayHit, PhysicsWorld::MaxRayHits> hits;
    ASSERT_EQ(PhysicsWorld::CastRayHits(Ray({0, 0, 0}, {1, 0, 0}), hits, EnemyMask), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].collider.Get(), line[static_cast<std::size_t>(i)]) << i;
        EXPECT_NEAR(hits[static_cast<std::size_t>(i)].distance, static_cast<float>(i) + 0.75f, 1e-4f);
    }
    std::array<RayHit, 32> all;
    EXPECT_EQ(PhysicsWorld::CastRayHits(Ray({0, 0, 0}, {1, 0, 0}), all, EnemyMask), 12);
    EXPECT_EQ(PhysicsWorld::CastRayHits(Ray({0, 0, 0}, {1, 0, 0}), all, EnemyMask, 3.0f), 3);
    EXPECT_EQ(PhysicsWorld::CastRayHits(Ray({0, 0, 0}, {1, 0, 0}), all, EnemyMask | CellMask), 13);
}

TEST_F(PhysicsWorldTest, EqualDistancesAreOrderedByColliderIdInEveryQuery) {
    // Three identical colliders in one place, made in an order unrelated to their ids.
    std::vector<Collider*> same = {AddBox({5, 0, 0}, {1, 1, 1}, EnemyLayer), AddBox({5, 0, 0}, {1, 1, 1}, EnemyLayer),
                                   AddBox({5, 0, 0}, {1, 1, 1}, EnemyLayer)};
    engine::DestroyNow(same[0]->GetSceneObject());
    same[0] = AddBox({5, 0, 0}, {1, 1, 1}, EnemyLayer);  // may take a lower id than the others
    std::vector<Collider*> byId = same;
    std::sort(byId.begin(), byId.end(), [](auto* a, auto* b) { return a->InstanceId() < b->InstanceId(); });
    PhysicsStep();

    const Ray ray({0, 0, 0}, {1, 0, 0});
    RayHit hit;
    ASSERT_TRUE(PhysicsWorld::CastRay(ray, hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), byId[0]);
    std::array<RayHit, 3> hits;
    ASSERT_EQ(PhysicsWorld::CastRayHits(ray, hits, EnemyMask), 3);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(hits[i].collider.Get(), byId[i]);
    std::array<RayHit, 1> first;
    ASSERT_EQ(PhysicsWorld::CastRayHits(ray, first, EnemyMask), 1);
    EXPECT_EQ(first[0].collider.Get(), byId[0]);

    // Overlaps: all three contain the centre (distance 0), so the ids decide.
    std::array<Ref<Collider>, 2> two;
    ASSERT_EQ(PhysicsWorld::SphereOverlap({5, 0, 0}, 0.1f, two, EnemyMask), 2);
    EXPECT_EQ(two[0].Get(), byId[0]);
    EXPECT_EQ(two[1].Get(), byId[1]);
    ASSERT_EQ(PhysicsWorld::CapsuleOverlap({5, -3, 0}, {5, 3, 0}, 0.1f, two, EnemyMask), 2);
    EXPECT_EQ(two[0].Get(), byId[0]);
    EXPECT_EQ(two[1].Get(), byId[1]);
}

TEST_F(PhysicsWorldTest, OverlapsFindTouchingShapesNearestFirst) {
    Collider* sphereIn = AddSphere({1.9f, 0, 0}, 1.0f);           // distance 0.9
    AddSphere({-2.1f, 0, 0}, 1.0f);                               // 1.1: out
    Collider* boxIn = AddBox({0, 0, 1.6f}, {2, 2, 2}, EnemyLayer);  // 0.6
    AddBox({1.8f, 0, 1.8f}, {2, 2, 2}, EnemyLayer);               // sqrt(0.8^2 * 2) = 1.13: out
    Collider* capsuleIn = AddCapsule({0, 0, -1.1f}, 0.3f, 2.0f, 0);  // lying across z: 1.1 - 0.3 = 0.8
    Collider* near = AddSphere({0.2f, 0, 0}, 0.1f);                  // 0.1
    Collider* otherLayer = AddSphere({0, 0, 0}, 0.5f, CellLayer);

    std::array<Ref<Collider>, 20> found;
    ASSERT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 1.0f, found, EnemyMask), 4);
    EXPECT_EQ(found[0].Get(), near);
    EXPECT_EQ(found[1].Get(), boxIn);
    EXPECT_EQ(found[2].Get(), capsuleIn);
    EXPECT_EQ(found[3].Get(), sphereIn);
    ASSERT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 1.0f, found, CellMask), 1);
    EXPECT_EQ(found[0].Get(), otherLayer);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 1.0f, found, 0u), 0);

    engine::Runtime::Reset();
    // A flame sweep: the capsule around (-2,0,0)-(2,0,0) with radius 0.4.
    Collider* pastEnd = AddSphere({2.5f, 0, 0.3f}, 0.2f);  // sqrt(0.25 + 0.09) - 0.2 = 0.383
    AddBox({0, 0, 1}, {1, 1, 1}, EnemyLayer);             // 0.5 away: out
    Collider* crossing = AddCapsule({0, 0, 0}, 0.1f, 4.0f, 2);
    ASSERT_EQ(PhysicsWorld::CapsuleOverlap({-2, 0, 0}, {2, 0, 0}, 0.4f, found, EnemyMask), 2);
    EXPECT_EQ(found[0].Get(), crossing);
    EXPECT_EQ(found[1].Get(), pastEnd);
}

TEST_F(PhysicsWorldTest, OverlapCapKeepsTheNearestAndLeavesTheRestOfTheBufferAlone) {
    std::vector<Collider*> row;
    for (int i = 0; i < 25; ++i) row.push_back(AddSphere({0.1f * static_cast<float>(i), 0, 0}, 0.1f));
    PhysicsStep();
    std::array<Ref<Collider>, 21> found;
    Collider* marker = AddSphere({100, 0, 0}, 1.0f, CellLayer);
    found[20] = marker;
    ASSERT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 3.0f, std::span(found).first(20), EnemyMask), 20);
    // i = 0 and 1 both touch the centre; then by distance.
    const bool idOrder = row[0]->InstanceId() < row[1]->InstanceId();
    EXPECT_EQ(found[0].Get(), idOrder ? row[0] : row[1]);
    EXPECT_EQ(found[1].Get(), idOrder ? row[1] : row[0]);
    for (std::size_t i = 2; i < 20; ++i) EXPECT_EQ(found[i].Get(), row[i]) << i;
    EXPECT_EQ(found[20].Get(), marker);
    std::array<Ref<Collider>, 10> cloud;
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 3.0f, cloud, EnemyMask), 10);
}

// A capped query keeps the head of the full result order, whether the cap is small (kept in order
// as candidates come) or large (gathered and ordered at the end). The reference is the plain
// computation over every collider in the world, on a crowd with ties (copies in one place, points
// inside several), zero sizes, and colliders taken out, moved, reshaped and added since the step.
TEST_F(PhysicsWorldTest, CappedQueriesKeepTheHeadOfThePlainOrder) {
    std::mt19937 random(11);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<Collider*> all;
    for (int i = 0; i < 160; ++i) {
        const int layer = i % 4 == 3 ? CellLayer : EnemyLayer;
        if (i % 6 == 5) {  // a copy of the one before, in its place
            const Collider& before = *all.back();
            Collider* copy = AddSphere(before.GetTransform()->Position(), 0.0f, before.GetSceneObject()->Layer());
            if (before.Shape() == engine::ColliderShape::Box) copy->SetBox(before.Center(), before.Size());
            else if (before.Shape() == engine::ColliderShape::Capsule)
                copy->SetCapsule(before.Center(), before.Radius(), before.Height(), before.Axis());
            else copy->SetSphere(before.Center(), before.Radius());
            all.push_back(copy);
            continue;
        }
        const Vector3 at{uniform(-3, 3), uniform(-0.3f, 0.3f), uniform(-3, 3)};
        switch (i % 3) {
            case 0: all.push_back(AddSphere(at, i % 9 == 0 ? 0.0f : uniform(0.05f, 0.5f), layer)); break;
            case 1: all.push_back(AddBox(at, i % 7 == 1 ? Vector3(0.0f) : Vector3(uniform(0.1f, 1.0f)), layer)); break;
            default: all.push_back(AddCapsule(at, uniform(0.05f, 0.3f), uniform(0.2f, 1.5f), i % 3, layer)); break;
        }
    }
    PhysicsStep();
    for (int i = 0; i < 160; i += 16) all[static_cast<std::size_t>(i)]->SetEnabled(false);
    for (int i = 4; i < 160; i += 16) all[static_cast<std::size_t>(i)]->GetTransform()->SetPosition({uniform(-3, 3), 0, uniform(-3, 3)});
    for (int i = 8; i < 160; i += 16) all[static_cast<std::size_t>(i)]->SetSphere(Vector3(0.0f), uniform(0.0f, 0.6f));
    for (int i = 0; i < 6; ++i) all.push_back(AddSphere({uniform(-3, 3), 0, uniform(-3, 3)}, uniform(0.0f, 0.4f)));

    struct Query {
        Vector3 a, b;
        float radius;
        std::uint32_t mask;
    };
    const Vector3 copied = all[5]->GetTransform()->Position();  // inside a collider and its copy
    const Query queries[] = {
        {{0, 0, 0}, {0, 0, 0}, 2.0f, EnemyMask},           {copied, copied, 0.0f, EnemyMask | CellMask},
        {copied, copied, 1.5f, PhysicsWorld::AllLayers},   {{-2, 0, -2}, {2, 0, 1}, 0.4f, EnemyMask},
        {{1, 0, -3}, {1, 0, 3}, 0.0f, PhysicsWorld::AllLayers}, {{5, 0, 5}, {5, 0, 5}, 0.5f, EnemyMask},
    };
    const std::size_t caps[] = {1, 2, 3, 10, 32, 33, 200};
    for (const Query& q : queries) {
        std::vector<std::pair<float, Collider*>> plain;
        for (Collider* c : all) {
            if (!c->InWorld() || !(q.mask & (1u << c->GetSceneObject()->Layer()))) continue;
            const float distance = q.a == q.b ? c->Placed().DistanceToPoint(q.a) : c->Placed().DistanceToSegment(q.a, q.b);
            if (distance <= q.radius) plain.emplace_back(distance, c);
        }
        std::sort(plain.begin(), plain.end(), [](const auto& x, const auto& y) {
            return x.first < y.first || (x.first == y.first && x.second->InstanceId() < y.second->InstanceId());
        });
        for (const std::size_t cap : caps) {
            SCOPED_TRACE("query at " + std::to_string(q.a.x) + ", cap " + std::to_string(cap));
            std::vector<Ref<Collider>> found(cap);
            const int count = q.a == q.b ? PhysicsWorld::SphereOverlap(q.a, q.radius, found, q.mask)
                                         : PhysicsWorld::CapsuleOverlap(q.a, q.b, q.radius, found, q.mask);
            ASSERT_EQ(static_cast<std::size_t>(count), std::min(cap, plain.size()));
            for (int k = 0; k < count; ++k) EXPECT_EQ(found[static_cast<std::size_t>(k)].Get(), plain[static_cast<std::size_t>(k)].second) << k;
        }
    }

    // Multi-hit rays: every collider's own ray on the layers, by distance then id.
    const Ray rays[] = {Ray({-4, 0, -4}, {1, 0, 1}), Ray({-4, 0.1f, 0}, {1, 0, 0}), Ray(copied + Vector3(0, 3, 0), {0, -1, 0})};
    for (const Ray& ray : rays) {
        std::vector<std::pair<float, Collider*>> plain;
        for (Collider* c : all) {
            RayHit own;
            if (c->GetSceneObject()->Layer() == EnemyLayer && c->CastRay(ray, own)) plain.emplace_back(own.distance, c);
        }
        std::sort(plain.begin(), plain.end(), [](const auto& x, const auto& y) {
            return x.first < y.first || (x.first == y.first && x.second->InstanceId() < y.second->InstanceId());
        });
        ASSERT_GT(plain.size(), 3u);
        for (const std::size_t cap : caps) {
            std::vector<RayHit> hits(cap);
            const int count = PhysicsWorld::CastRayHits(ray, hits, EnemyMask);
            ASSERT_EQ(static_cast<std::size_t>(count), std::min(cap, plain.size())) << cap;
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(hits[static_cast<std::size_t>(k)].collider.Get(), plain[static_cast<std::size_t>(k)].second) << cap << " " << k;
        }
    }
}

TEST_F(PhysicsWorldTest, ClosestPointOnEachShape) {
    struct Case {
        const char* name;
        Collider* (*make)();
        Vector3 from;
        Vector3 expected;
    };
    const Case cases[] = {
        {"sphere", [] { return AddSphere({1, 0, 0}, 1.0f); }, {5, 0, 0}, {2, 0, 0}},
        {"box corner", [] { return AddBox({0, 0, 0}, {2, 2, 2}); }, {3, 3, 3}, {1, 1, 1}},
        {"box face", [] { return AddBox({0, 0, 0}, {2, 2, 2}); }, {0.5f, 4, 0}, {0.5f, 1, 0}},
        {"capsule side", [] { return AddCapsule({0, 0, 0}, 0.5f, 3.0f, 1); }, {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
        {"capsule tip", [] { return AddCapsule({0, 0, 0}, 0.5f, 3.0f, 1); }, {0, 5, 0}, {0, 1.5f, 0}},
        {"inside", [] { return AddBox({0, 0, 0}, {2, 2, 2}); }, {0.2f, 0.3f, -0.4f}, {0.2f, 0.3f, -0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        EXPECT_TRUE(Near(c.make()->ClosestPoint(c.from), c.expected, 1e-5f));
    }
}

TEST_F(PhysicsWorldTest, CollidersFollowTheirObjectsAtEachPhysicsStep) {
    Collider* collider = AddSphere({0, 0, 0}, 0.5f);
    engine::SceneObject* object = collider->GetSceneObject();
    std::array<Ref<Collider>, 4> found;
    ASSERT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 0.1f, found, EnemyMask), 1);  // seen as soon as enabled

    object->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(PhysicsWorld::SphereOverlap({10, 0, 0}, 0.1f, found, EnemyMask), 0);  // not before the step
    PhysicsStep();
    EXPECT_EQ(PhysicsWorld::SphereOverlap({10, 0, 0}, 0.1f, found, EnemyMask), 1);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 0.1f, found, EnemyMask), 0);

    object->GetTransform()->SetPosition({20, 0, 0});
    PhysicsWorld::SyncTransforms();
    EXPECT_EQ(PhysicsWorld::SphereOverlap({20, 0, 0}, 0.1f, found, EnemyMask), 1);

    object->SetActive(false);
    EXPECT_FALSE(collider->InWorld());
    EXPECT_EQ(PhysicsWorld::SphereOverlap({20, 0, 0}, 0.1f, found, EnemyMask), 0);
    RayHit hit;
    EXPECT_FALSE(collider->CastRay(Ray({0, 0, 0}, {1, 0, 0}), hit));
    object->SetActive(true);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({20, 0, 0}, 0.1f, found, EnemyMask), 1);
    collider->SetEnabled(false);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({20, 0, 0}, 0.1f, found, EnemyMask), 0);
    collider->SetEnabled(true);

    // A new shape is seen at once; scale counts.
    collider->SetSphere({0, 0, 0}, 2.0f);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({21.8f, 0, 0}, 0.1f, found, EnemyMask), 1);
    object->GetTransform()->SetLocalScale({2, 1, 1});
    PhysicsStep();
    EXPECT_EQ(PhysicsWorld::SphereOverlap({23.8f, 0, 0}, 0.1f, found, EnemyMask), 1);
    EXPECT_EQ(PhysicsWorld::ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, LargeAndFarCollidersAreFoundBesideTheGrid) {
    // A ground plate that spans far more cells than the typical collider.
    Collider* ground = AddBox({0, -0.5f, 0}, {200, 1, 200}, 9);
    for (int i = 0; i < 50; ++i) AddSphere({static_cast<float>(i % 10), 0.5f, static_cast<float>(i / 10)}, 0.3f);
    PhysicsStep();
    EXPECT_NEAR(PhysicsWorld::CellSize(), 1.2f, 1e-4f);  // twice the typical extent 0.6
    RayHit hit;
    ASSERT_TRUE(PhysicsWorld::CastRay(Ray({50, 10, 50}, {0, -1, 0}), hit, 1u << 9));
    EXPECT_EQ(hit.collider.Get(), ground);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    std::array<Ref<Collider>, 4> found;
    EXPECT_EQ(PhysicsWorld::SphereOverlap({-90, 0, 90}, 0.5f, found, 1u << 9), 1);
}

TEST_F(PhysicsWorldTest, BadShapesAreRejected) {
    Collider* collider = AddSphere({0, 0, 0}, 1.0f);
    EXPECT_THROW(collider->SetSphere({0, 0, 0}, -1.0f), std::invalid_argument);
    EXPECT_THROW(collider->SetBox({0, 0, 0}, {1, -1, 1}), std::invalid_argument);
    EXPECT_THROW(collider->SetCapsule({0, 0, 0}, 0.5f, 2.0f, 3), std::invalid_argument);
    EXPECT_FLOAT_EQ(collider->Radius(), 1.0f);  // unchanged
    std::array<Ref<Collider>, 1> found;
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, -1.0f, found, EnemyMask), 0);
}

TEST_F(PhysicsWorldTest, NonFiniteInputFindsNothingAndHarmsNoOtherCollider) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Collider* good = AddSphere({0, 0, 0}, 1.0f, EnemyLayer, true);
    Collider* lost = AddSphere({nan, 0, 0}, 1.0f, EnemyLayer, true);
    AddSphere({inf, 0, 0}, 1.0f, EnemyLayer, true);
    AddBox({1e30f, 0, -1e30f}, {1, 1, 1}, EnemyLayer, true);
    PhysicsStep();
    std::array<Ref<Collider>, 8> found;
    ASSERT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 0.5f, found, EnemyMask), 1);
    EXPECT_EQ(found[0].Get(), good);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({nan, 0, 0}, 0.5f, found, EnemyMask), 0);
    EXPECT_EQ(PhysicsWorld::CapsuleOverlap({0, 0, 0}, {inf, 0, 0}, 0.5f, found, EnemyMask), 0);
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, nan, found, EnemyMask), 0);
    RayHit hit;
    EXPECT_FALSE(PhysicsWorld::CastRay(Ray({nan, 5, 0}, {0, -1, 0}), hit, EnemyMask));
    EXPECT_FALSE(PhysicsWorld::CastRay(Ray({0, 5, 0}, {nan, -1, 0}), hit, EnemyMask));
    ASSERT_TRUE(PhysicsWorld::CastRay(Ray({0, 5, 0}, {0, -1, 0}), hit, EnemyMask));
    EXPECT_EQ(hit.collider.Get(), good);
    // Back at a finite place it takes part again.
    lost->GetTransform()->SetPosition({0.5f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(PhysicsWorld::SphereOverlap({0, 0, 0}, 0.5f, found, EnemyMask), 2);
}

// ---- contacts ----

std::vector<std::string> contactLog;

struct ContactLog : engine::Component, engine::ContactReceiver {
    void OnContactEnter(Collider& other) override {
        contactLog.push_back(GetSceneObject()->Name() + ">" + other.GetSceneObject()->Name());
    }
};

Collider* Named(Collider* collider, const std::string& name, bool listens = true) {
    collider->GetSceneObject()->SetName(name);
    if (listens) collider->GetSceneObject()->AddComponent<ContactLog>();
    return collider;
}

TEST_F(PhysicsWorldTest, ContactIsRaisedOnceWhenTwoCollidersStartToTouch) {
    contactLog.clear();
    Collider* a = Named(AddSphere({0, 0, 0}, 0.5f, EnemyLayer, true), "a");
    Collider* b = Named(AddBox({3, 0, 0}, {1, 1, 1}, CellLayer, false), "b");
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty());

    a->GetTransform()->SetPosition({2.1f, 0, 0});  // touches the box face at x = 2.5
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"a>b", "b>a"}));
    PhysicsStep();
    a->GetTransform()->SetPosition({2.2f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(contactLog.size(), 2u);  // still touching: nothing new

    a->GetTransform()->SetPosition({0, 0, 0});
    PhysicsStep();
    a->GetTransform()->SetPosition({2.2f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(contactLog.size(), 4u);  // apart, then touching again

    // Leaving the world and coming back within one frame is a new contact too.
    b->GetSceneObject()->SetActive(false);
    b->GetSceneObject()->SetActive(true);
    PhysicsStep();
    EXPECT_EQ(contactLog.size(), 6u);
}

TEST_F(PhysicsWorldTest, ContactsNeedABodyAndAreRaisedInEnableOrder) {
    contactLog.clear();
    // Static cells side by side never raise contacts; neither do two colliders of one body.
    Named(AddBox({0, 0, 0}, {1, 1, 1}, CellLayer), "cell1");
    Named(AddBox({1, 0, 0}, {1, 1, 1}, CellLayer), "cell2");
    engine::SceneObject* body = engine::SceneObject::Create("body");
    body->AddComponent<engine::PhysicsBody>();
    body->AddComponent<ContactLog>();
    body->GetTransform()->SetPosition({10, 0, 0});
    for (float x : {0.0f, 0.5f}) {
        engine::SceneObject* part = engine::SceneObject::Create("part");
        part->GetTransform()->SetParent(body->GetTransform(), false);
        part->GetTransform()->SetLocalPosition({x, 0, 0});
        part->AddComponent<Collider>()->SetSphere({0, 0, 0}, 0.5f);
    }
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty());

    // One mover over three static targets: pairs in the order the colliders were enabled.
    Named(AddSphere({20, 0, 0}, 0.3f), "t1");
    Named(AddSphere({21, 0, 0}, 0.3f), "t2");
    Named(AddSphere({20.5f, 0, 0.6f}, 0.3f), "t3");
    Collider* mover = Named(AddSphere({50, 0, 0}, 0.6f, EnemyLayer, true), "mover");
    PhysicsStep();
    mover->GetTransform()->SetPosition({20.5f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"t1>mover", "mover>t1", "t2>mover", "mover>t2", "t3>mover",
                                                     "mover>t3"}));
    // A body's child collider raises on the child and on the body's object.
    contactLog.clear();
    body->GetTransform()->SetPosition({20.5f, 0, -0.9f});
    PhysicsStep();
    EXPECT_NE(std::find(contactLog.begin(), contactLog.end(), "body>mover"), contactLog.end());
    EXPECT_NE(std::find(contactLog.begin(), contactLog.end(), "mover>part"), contactLog.end());
}

// A collider belongs to the body as it is now: one given to another body, and one whose body
// was taken away, pair (and name their bodies in hits) as their new bodies say.
TEST_F(PhysicsWorldTest, CollidersFollowTheirBodyWhenBodiesComeAndGo) {
    contactLog.clear();
    engine::SceneObject* first = engine::SceneObject::Create("first");
    first->AddComponent<engine::PhysicsBody>();
    first->AddComponent<ContactLog>();
    std::vector<Collider*> parts;
    for (float x : {0.0f, 0.5f}) {
        engine::SceneObject* part = engine::SceneObject::Create(x == 0.0f ? "a" : "b");
        part->GetTransform()->SetParent(first->GetTransform(), false);
        part->GetTransform()->SetLocalPosition({x, 0, 0});
        part->AddComponent<ContactLog>();
        parts.push_back(part->AddComponent<Collider>());
        parts.back()->SetSphere({0, 0, 0}, 0.5f);
    }
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty()) << "two colliders of one body";

    // b moves under a second body: the two bodies' colliders touch.
    engine::SceneObject* second = engine::SceneObject::Create("second");
    parts[1]->GetTransform()->SetParent(second->GetTransform(), true);
    second->AddComponent<engine::PhysicsBody>();
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"a>b", "first>b", "b>a"}));
    RayHit hit;
    ASSERT_TRUE(parts[1]->CastRay(Ray({0.5f, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.Object(), second);

    // The second body goes: b belongs to none, and a touch of a and b (a body's collider and a
    // free one) counts again once they part and meet.
    engine::DestroyNow(second->GetComponent<engine::PhysicsBody>());
    parts[1]->GetTransform()->SetPosition({5, 0, 0});
    PhysicsStep();
    contactLog.clear();
    parts[1]->GetTransform()->SetPosition({0.5f, 0, 0});
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"a>b", "first>b", "b>a"}));
    ASSERT_TRUE(parts[1]->CastRay(Ray({0.5f, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.body.Get(), nullptr);
    EXPECT_EQ(hit.Object(), parts[1]->GetSceneObject());

    // Back under the first body: no pair with a again.
    parts[1]->GetTransform()->SetParent(first->GetTransform(), true);
    parts[1]->GetTransform()->SetPosition({5, 0, 0});
    engine::SceneObject::Create("third")->AddComponent<engine::PhysicsBody>();  // bodies changed
    PhysicsStep();
    contactLog.clear();
    parts[1]->GetTransform()->SetPosition({0.5f, 0, 0});
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty());
}

// A crowd of colliders without bodies (enemies bunched on a path) with a few bodies among them:
// every touching pair with a body is raised once, in enable order, and no pair without one.
TEST_F(PhysicsWorldTest, ACrowdWithoutBodiesRaisesExactlyThePairsOfItsBodies) {
    contactLog.clear();
    struct Placed {
        Vector3 at;
        bool body;
    };
    std::vector<Placed> crowd;
    for (int i = 0; i < 30; ++i)
        crowd.push_back({Vector3(0.25f * static_cast<float>(i % 6), 0.0f, 0.25f * static_cast<float>(i / 6)),
                         i == 3 || i == 14 || i == 15});
    // Spread colliders elsewhere keep the grid's cells small beside the crowd.
    for (int i = 0; i < 30; ++i) crowd.push_back({Vector3(10.0f + 2.0f * static_cast<float>(i), 0.0f, 5.0f), i == 7});
    for (std::size_t i = 0; i < crowd.size(); ++i)
        Named(AddSphere(crowd[i].at, 0.3f, EnemyLayer, crowd[i].body), "c" + std::to_string(i));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            if (!crowd[i].body && !crowd[j].body) continue;
            if (engine::Distance(crowd[i].at, crowd[j].at) > 0.6f) continue;
            expected.push_back("c" + std::to_string(i) + ">c" + std::to_string(j));
            expected.push_back("c" + std::to_string(j) + ">c" + std::to_string(i));
        }
    }
    PhysicsStep();
    EXPECT_EQ(contactLog, expected);
    EXPECT_GT(expected.size(), 40u);
}

// Only pairs that a receiver hears are followed: in a crowd of silent bodies (enemies bunched on
// a path) with a few listening shots and cells and a silent ground plate off the grid, every
// heard pair is raised as before, to its listening sides only, and the silent pairs are never
// even tested.
TEST_F(PhysicsWorldTest, PairsThatNoReceiverHearsAreNeitherTestedNorRaised) {
    contactLog.clear();
    struct Placed {
        Vector3 at;
        bool body;
        bool listens;
    };
    std::vector<Placed> crowd;
    for (int i = 0; i < 40; ++i) {
        const bool shot = i == 5 || i == 22 || i == 23 || i == 39;
        const bool cell = i == 11 || i == 30;
        crowd.push_back({Vector3(0.15f * static_cast<float>(i % 8), 0.0f, 0.15f * static_cast<float>(i / 8)), !cell,
                         shot || cell});
    }
    for (std::size_t i = 0; i < crowd.size(); ++i)
        Named(AddSphere(crowd[i].at, 0.25f, EnemyLayer, crowd[i].body), "c" + std::to_string(i), crowd[i].listens);
    // Under all of them (its top at y = -0.1), far larger than the grid's cells.
    Named(AddBox({0, -0.6f, 0}, {100, 1, 100}, CellLayer), "ground", false);
    std::vector<std::string> expected;
    std::size_t heardPairs = 0, nearHeardPairs = 0, silentPairs = 0;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            if (!crowd[i].body && !crowd[j].body) continue;
            const Vector3 d = crowd[j].at - crowd[i].at;
            const bool touching = engine::Magnitude(d) <= 0.5f;
            if (!crowd[i].listens && !crowd[j].listens) {
                silentPairs += touching;
                continue;
            }
            nearHeardPairs += std::abs(d.x) <= 0.5f && std::abs(d.z) <= 0.5f;  // their bounds meet
            if (!touching) continue;
            ++heardPairs;
            if (crowd[i].listens) expected.push_back("c" + std::to_string(i) + ">c" + std::to_string(j));
            if (crowd[j].listens) expected.push_back("c" + std::to_string(j) + ">c" + std::to_string(i));
        }
        // The plate (enabled last) touches every sphere; only a listening body's contact is heard.
        if (crowd[i].body && crowd[i].listens) expected.push_back("c" + std::to_string(i) + ">ground");
    }
    const std::uint64_t testsBefore = PhysicsWorld::PairTestCount();
    PhysicsStep();
    const std::uint64_t tested = PhysicsWorld::PairTestCount() - testsBefore;
    EXPECT_EQ(contactLog, expected);
    EXPECT_GT(heardPairs, 50u);
    // At most the heard pairs whose bounds meet, and the four listening bodies on the plate; the
    // silent bodies alone touch in more pairs than that.
    EXPECT_GE(tested, heardPairs + 4);
    EXPECT_LE(tested, nearHeardPairs + 4);
    EXPECT_GT(silentPairs, tested);
    contactLog.clear();
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty());
}

// A receiver added to a collider's object, or to its body's object, hears from the next physics
// step; a touch that was already on counts as new then, once.
TEST_F(PhysicsWorldTest, AReceiverAddedLaterHearsItsTouchesFromTheNextStep) {
    contactLog.clear();
    Collider* a = Named(AddSphere({0, 0, 0}, 0.5f, EnemyLayer, true), "a", false);
    Named(AddSphere({0.6f, 0, 0}, 0.5f, EnemyLayer, true), "b", false);
    engine::SceneObject* body = engine::SceneObject::Create("body");
    body->AddComponent<engine::PhysicsBody>();
    body->GetTransform()->SetPosition({10, 0, 0});
    engine::SceneObject* part = engine::SceneObject::Create("part");
    part->GetTransform()->SetParent(body->GetTransform(), false);
    part->AddComponent<Collider>()->SetSphere({0, 0, 0}, 0.5f);
    Named(AddBox({10.5f, 0, 0}, {1, 1, 1}, CellLayer), "cell", false);
    PhysicsStep();
    EXPECT_TRUE(contactLog.empty());

    a->GetSceneObject()->AddComponent<ContactLog>();
    body->AddComponent<ContactLog>();
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"a>b", "body>cell"}));
    PhysicsStep();
    EXPECT_EQ(contactLog.size(), 2u);
}

TEST_F(PhysicsWorldTest, StepsRunFromTheMainLoopAfterThePerStepCalls) {
    contactLog.clear();
    struct Mover : engine::Component {
        void PhysicsUpdate() override { GetTransform()->Translate({1, 0, 0}, engine::Space::World); }
    };
    Collider* a = Named(AddSphere({0, 0, 0}, 0.4f, EnemyLayer, true), "a");
    a->GetSceneObject()->AddComponent<Mover>();
    Named(AddSphere({3, 0, 0}, 0.4f), "wall");
    Step(1, engine::Clock::FixedDeltaTime());  // a at x = 1 when the world steps
    Step(1, engine::Clock::FixedDeltaTime());  // 2
    EXPECT_TRUE(contactLog.empty());
    Step(1, engine::Clock::FixedDeltaTime());  // 3: the physics step of this frame sees it there
    EXPECT_EQ(contactLog.size(), 2u);
}

struct ThrowingReceiver : engine::Component, engine::ContactReceiver {
    void OnContactEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(PhysicsWorldTest, AFailingHandlerIsLoggedAndTheOthersStillHearTheirContacts) {
    contactLog.clear();
    testsupport::LogCapture log;
    Collider* mover = Named(AddSphere({10, 0, 0}, 0.5f, EnemyLayer, true), "mover", false);
    mover->GetSceneObject()->AddComponent<ThrowingReceiver>();
    Named(AddSphere({0, 0, 0}, 0.3f), "target");
    PhysicsStep();
    mover->GetTransform()->SetPosition({0, 0, 0});
    PhysicsStep();
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Exception, "handler failed"));
    EXPECT_EQ(contactLog, (std::vector<std::string>{"target>mover"}));
    // The world goes on stepping.
    Named(AddSphere({0.5f, 0, 0}, 0.3f), "second");
    PhysicsStep();
    EXPECT_EQ(contactLog, (std::vector<std::string>{"target>mover", "second>mover"}));
}

// ---- handlers that query ----

std::vector<std::string> deaths;

// A bomb that blasts its neighbours when it dies: blast -> death -> blast.
struct Bomb : engine::Component {
    float radius = 1.2f;
    bool dead = false;
    bool spawnsCloud = false;

    void Damage() {
        if (dead) return;
        dead = true;
        deaths.push_back(GetSceneObject()->Name());
        const Vector3 at = GetTransform()->Position();
        GetSceneObject()->SetActive(false);  // the dead bomb leaves the world before it blasts
        Blast(at);
    }

    void Blast(const Vector3& at) {
        std::array<Ref<Collider>, 20> hits;
        const int count = PhysicsWorld::SphereOverlap(at, radius, hits, EnemyMask);
        const std::array<Ref<Collider>, 20> before = hits;
        for (int i = 0; i < count; ++i) {
            Collider* collider = hits[static_cast<std::size_t>(i)].Get();
            if (!collider) continue;
            if (spawnsCloud) AddSphere(at, 5.0f);  // a new collider joins mid-iteration
            if (Bomb* other = collider->GetComponent<Bomb>()) other->Damage();
        }
        for (int i = 0; i < count; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
    }
};

Bomb* AddBomb(const std::string& name, const Vector3& at) {
    Collider* collider = AddSphere(at, 0.2f);
    collider->GetSceneObject()->SetName(name);
    return collider->GetSceneObject()->AddComponent<Bomb>();
}

TEST_F(PhysicsWorldTest, ChainedBlastsLeaveEachOuterBufferAndIterationIntact) {
    deaths.clear();
    // b0's blast reaches b1 and the side bomb s; b1 sets off the rest of the line before the
    // outer blast gets to s.
    Bomb* first = AddBomb("b0", {0, 0, 0});
    for (int i = 1; i <= 5; ++i) AddBomb("b" + std::to_string(i), {static_cast<float>(i), 0, 0});
    AddBomb("s", {0, 0, 1.1f})->radius = 0.1f;  // 0.9 from b0, behind b1 (0.8); blasts no bomb
    first->spawnsCloud = true;
    PhysicsStep();
    first->Damage();
    EXPECT_EQ(deaths, (std::vector<std::string>{"b0", "b1", "b2", "b3", "b4", "b5", "s"}));
}

struct QueryingReceiver : engine::Component, engine::ContactReceiver {
    Collider* toDisable = nullptr;
    int rayHits = -1;
    void OnContactEnter(Collider& other) override {
        contactLog.push_back(GetSceneObject()->Name() + ">" + other.GetSceneObject()->Name());
        if (toDisable) {
            toDisable->GetSceneObject()->SetActive(false);
            toDisable = nullptr;
            AddSphere({0, 0, 0}, 1.0f, EnemyLayer, true);  // joins the world during the events
        }
        std::array<RayHit, PhysicsWorld::MaxRayHits> hits;
        rayHits = PhysicsWorld::CastRayHits(Ray({-10, 0, 0}, {1, 0, 0}), hits, EnemyMask);
    }
};

TEST_F(PhysicsWorldTest, ContactHandlersMayQueryAndChangeTheWorld) {
    contactLog.clear();
    Collider* mover = Named(AddSphere({30, 0, 0}, 0.5f, EnemyLayer, true), "mover", false);
    auto* listener = mover->GetSceneObject()->AddComponent<QueryingReceiver>();
    Collider* first = Named(AddSphere({0, 0, 0.4f}, 0.2f), "first", false);
    Collider* second = Named(AddSphere({0, 0, -0.4f}, 0.2f), "second");
    (void)first;
    listener->toDisable = second;
    PhysicsStep();
    mover->GetTransform()->SetPosition({0, 0, 0});
    PhysicsStep();
    // The first contact's handler took "second" out of the world: its contact is not raised.
    EXPECT_EQ(contactLog, (std::vector<std::string>{"mover>first"}));
    EXPECT_EQ(listener->rayHits, 2);
    PhysicsStep();
    // The sphere the handler added touches the mover at the next step.
    EXPECT_EQ(contactLog.size(), 2u);
}

}  // namespace
