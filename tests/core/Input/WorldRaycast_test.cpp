// The physics world as the pointer readers' ray answerer: layers filter the first hit, and a
// ray against one collider sees it whatever lies in front.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/core/Input/WorldRaycast.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Places box colliders at chosen heights and layers and casts vertical rays at them through the
// raycaster. The test stacks two boxes under one ray, so that the layer mask, the distance limit
// and the query against a single collider each give a different answer.
class PhysicsWorldRaycasterTest : public testsupport::HeadlessWorld {
protected:
    engine::Collider* Box(engine::Vector3 at, int layer) {
        engine::SceneObject* object = engine::SceneObject::Create("Box");
        object->GetTransform()->SetPosition(at);
        object->SetLayer(layer);
        auto* collider = object->AddComponent<engine::Collider>();
        collider->SetBox(engine::Vector3(0.0f), {0.9f, 0.1f, 0.8f});
        return collider;
    }
};

TEST_F(PhysicsWorldRaycasterTest, TheFirstHitOnTheMaskedLayersAndTheRayAgainstOneCollider) {
    engine::Collider* top = Box({0.0f, 1.0f, 0.0f}, 0);
    engine::Collider* cell = Box({0.0f, 0.0f, 0.0f}, 8);
    engine::PhysicsWorld::SyncTransforms();
    const PhysicsWorldRaycaster raycaster;
    const engine::Ray down{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    WorldRayHit hit;
    ASSERT_TRUE(raycaster.Raycast(down, WorldRaycast::Unlimited, 1u << 8, hit));
    EXPECT_EQ(hit.collider.Get(), cell);
    // The lower box is 0.1 high around y = 0, so its top face is at 0.05 and the ray from y = 10
    // travels 9.95.
    EXPECT_NEAR(hit.distance, 9.95f, 1e-4f);
    ASSERT_TRUE(raycaster.Raycast(down, WorldRaycast::Unlimited, WorldRaycast::AllLayers, hit));
    EXPECT_EQ(hit.collider.Get(), top);
    // The same mask found the box above, but 9.95 lies beyond a limit of 5.
    EXPECT_FALSE(raycaster.Raycast(down, 5.0f, 1u << 8, hit));
    EXPECT_TRUE(raycaster.RaycastCollider(*cell, down, WorldRaycast::Unlimited, hit));
    EXPECT_EQ(hit.collider.Get(), cell);
    // The box reaches 0.45 from its centre along x, so a ray at x = 3 passes beside it.
    const engine::Ray beside{{3.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    EXPECT_FALSE(raycaster.RaycastCollider(*cell, beside, WorldRaycast::Unlimited, hit));
}

}  // namespace
