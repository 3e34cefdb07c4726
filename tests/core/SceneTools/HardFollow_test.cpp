// The late follower: the target's world position, and its rotation when asked.
#include "src/core/SceneTools/HardFollow.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Euler;
using engine::SceneObject;
using engine::Vector3;
namespace mt = engine::testing;

class HardFollowTest : public testsupport::HeadlessWorld {};

// Moves its object one unit along x in every frame's update.
struct Walker : engine::Component {
    void Update() override { GetTransform()->Translate({1, 0, 0}, engine::Space::World); }
};

TEST_F(HardFollowTest, CopiesTheTargetsWorldPlacementLateInTheFrame) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* target = SceneObject::Create("Target");
    target->GetTransform()->SetParent(parent->GetTransform(), false);
    target->GetTransform()->SetLocalPosition({1, 2, 3});
    target->GetTransform()->SetRotation(Euler(0, 30, 0));
    SceneObject* follower = SceneObject::Create("Follower");
    auto* follow = follower->AddComponent<HardFollow>();
    follow->SetFollower(follower->GetTransform());
    Step();  // no target: stays
    EXPECT_EQ(follower->GetTransform()->Position(), engine::Vector3Zero);

    follow->SetTarget(target->GetTransform());
    Step();
    EXPECT_TRUE(mt::Near(follower->GetTransform()->Position(), Vector3(11, 2, 3)));
    EXPECT_TRUE(mt::SameRotation(follower->GetTransform()->Rotation(), engine::QuaternionIdentity)) << "position only by default";
    follow->SetFollowRotation(true);
    follow->SetFollowPosition(false);
    parent->GetTransform()->SetPosition({-5, 0, 0});
    Step();
    EXPECT_TRUE(mt::Near(follower->GetTransform()->Position(), Vector3(11, 2, 3)));
    EXPECT_TRUE(mt::SameRotation(follower->GetTransform()->Rotation(), Euler(0, 30, 0)));

    // Whatever moved the target during the frame's updates is caught up with in the same frame.
    SceneObject* walker = SceneObject::Create("Walker");
    walker->AddComponent<Walker>();
    follow->SetTarget(walker->GetTransform());
    follow->SetFollowPosition(true);
    Step(3);
    EXPECT_TRUE(mt::Near(follower->GetTransform()->Position(), walker->GetTransform()->Position()));
    EXPECT_TRUE(mt::Near(follower->GetTransform()->Position(), Vector3(3, 0, 0)));
    follow->SetTarget(target->GetTransform());
    Step();

    engine::Destroy(target);
    Step();
    Step();  // a target that is gone leaves the follower where it is
    EXPECT_TRUE(mt::Near(follower->GetTransform()->Position(), Vector3(-4, 2, 3)));
}

}  // namespace
