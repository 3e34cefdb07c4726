// Tests of the screen anchor: the object on the camera's ray through each anchor point at the
// set distance, once or every frame, a target element's position as the screen point, and
// the camera it finds.
#include "src/services/UI/ScreenAnchor.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Vector3;
using Anchor = ScreenAnchor::AnchorType;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ScreenAnchorTest : public testsupport::UIWorld {
protected:
    // Made inactive so that it is authored before it wakes.
    ScreenAnchor* MakeAnchor(Anchor type, ScreenAnchor::UpdateType update = ScreenAnchor::UpdateType::Once) {
        object = engine::SceneObject::Create("anchored");
        object->GetTransform()->SetPosition({7.0f, 7.0f, 7.0f});
        object->SetActive(false);
        auto* anchor = object->AddComponent<ScreenAnchor>();
        anchor->SetAnchorType(type);
        anchor->SetUpdateType(update);
        object->SetActive(true);
        return anchor;
    }
    Vector3 Position() const { return object->GetTransform()->Position(); }

    engine::SceneObject* object = nullptr;
};

TEST_F(ScreenAnchorTest, EachAnchorLiesOnTheRayThroughItsScreenPointAtTheDistance) {
    // The camera at the origin looks along +z and sees x -2.5..2.5, y -5..5.
    MakeMainCamera();
    struct Case {
        Anchor type;
        Vector3 position;
    };
    const Case cases[] = {
        {Anchor::Center, {0, 0, 10}},        {Anchor::Top, {0, 5, 10}},
        {Anchor::Bottom, {0, -5, 10}},       {Anchor::Left, {-2.5f, 0, 10}},
        {Anchor::Right, {2.5f, 0, 10}},      {Anchor::TopRight, {2.5f, 5, 10}},
        {Anchor::TopLeft, {-2.5f, 5, 10}},   {Anchor::BottomRight, {2.5f, -5, 10}},
        {Anchor::BottomLeft, {-2.5f, -5, 10}}, {Anchor::None, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MakeAnchor(c.type);
        Step();
        ExpectNear(Position(), c.position);
    }
}

TEST_F(ScreenAnchorTest, ATargetsWorldPositionIsTakenAsTheScreenPoint) {
    MakeMainCamera();
    auto* target = MakeElement("target");
    target->GetTransform()->SetPosition({250.0f, 1500.0f, 0.0f});
    auto* anchor = MakeAnchor(Anchor::Target);
    anchor->SetTarget(RectOf(target));
    anchor->SetDistance(4.0f);
    Step();
    ExpectNear(Position(), {-1.25f, 2.5f, 4.0f});
}

TEST_F(ScreenAnchorTest, OncePlacesAtTheFirstFrameAndEveryFrameFollowsTheCamera) {
    engine::Camera* camera = MakeMainCamera();
    auto* once = MakeAnchor(Anchor::Center);
    engine::SceneObject* onceObject = object;
    MakeAnchor(Anchor::Center, ScreenAnchor::UpdateType::EveryFrame);
    Step();
    EXPECT_EQ(once->Camera(), camera);
    camera->GetTransform()->SetPosition({1.0f, 2.0f, 0.0f});
    Step();
    ExpectNear(onceObject->GetTransform()->Position(), {0, 0, 10});
    ExpectNear(Position(), {1, 2, 10});
}

TEST_F(ScreenAnchorTest, FindsAnyCameraAndDisablesItselfWithoutOne) {
    auto* lonely = MakeAnchor(Anchor::Center);
    EXPECT_FALSE(lonely->Enabled());
    Step();
    ExpectNear(Position(), {7, 7, 7});

    // An untagged, disabled camera is still a camera of the scene.
    auto* cameraObject = engine::SceneObject::Create("untagged camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    auto* found = MakeAnchor(Anchor::Top);
    EXPECT_EQ(found->Camera(), camera);
    Step();
    ExpectNear(Position(), {0, 5, 10});
}

}  // namespace
