// The press scaling: a short tap goes down and up quickly, a long press springs back slowly.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Curve.h"
#include "src/matchui/Tweens/ButtonScaler.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class ButtonScalerTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        object = engine::SceneObject::Create("Button");
        scaler = object->AddComponent<ButtonScaler>();
        scaler->scaleEase = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    float Scale() const { return object->GetTransform()->LocalScale().x; }

    engine::SceneObject* object = nullptr;
    ButtonScaler* scaler = nullptr;
};

TEST_F(ButtonScalerTest, ReleaseTimeChoosesTheQuickOrTheSlowReturn) {
    struct Case {
        int heldFrames;    // frames of 0.01 s between press and release
        int returnFrames;  // frames until the scale is back at 1
    };
    // 0.1 s: under the 0.2 s threshold, so down over 0.05 s and up over 0.05 s; 0.5 s: back over 0.1 s.
    const Case cases[] = {{10, 10}, {50, 10}};
    for (const Case& c : cases) {
        object->GetTransform()->SetLocalScale(engine::Vector3(1.0f));
        scaler->OnPointerDownEvent();
        Step(c.heldFrames, 0.01f);
        EXPECT_NEAR(Scale(), 0.9f, 1e-4f) << c.heldFrames;
        scaler->OnPointerUpEvent();
        // Frame times of 0.01 s add up to just under the duration: a frame of slack per leg.
        Step(c.returnFrames - 2, 0.01f);
        EXPECT_LT(Scale(), 1.0f - 1e-3f) << c.heldFrames;
        Step(4, 0.01f);
        EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << c.heldFrames;
        EXPECT_FALSE(scaler->IsScaling());
    }
}

TEST_F(ButtonScalerTest, QuickClickDipsToThePressedSizeHalfWay) {
    scaler->OnPointerDownEvent();
    Step(10, 0.01f);
    scaler->OnPointerUpEvent();
    Step(5, 0.01f);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    Step(2, 0.01f);
    EXPECT_GT(Scale(), 0.9f);
    EXPECT_LT(Scale(), 1.0f);
}

}  // namespace
