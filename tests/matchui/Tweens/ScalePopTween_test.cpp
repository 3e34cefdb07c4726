// The pop out and back, and the fire squash that always starts from the icon's own scale.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/matchui/Tweens/ScalePopTween.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Runs the two scale effects on plain scene objects, stepping time by frames of fixed length and
// reading the local scale between steps. Both effects begin at the scale the object already has
// and must hand it back when they end.
class ScalePopTweenTest : public testsupport::HeadlessWorld {};

TEST_F(ScalePopTweenTest, APopGoesToItsEndScaleAndBackOnce) {
    auto* object = engine::SceneObject::Create("Icon");
    auto* pop = object->AddComponent<ScalePopTween>();
    pop->_endScale = 1.5f;
    pop->PlayEffect();
    // The test sets no duration, so the 0.1 s steps match the component's default timing; a new
    // default breaks these numbers.
    Step(1, 0.1f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.5f, 1e-4f);
    Step(1, 0.1f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(pop->IsPlaying());
}

TEST_F(ScalePopTweenTest, ASquashOverARunningOneRestartsFromTheIconsOwnScale) {
    auto* object = engine::SceneObject::Create("Icon");
    object->GetTransform()->SetLocalScale(engine::Vector3(2.0f));
    auto* shoot = object->AddComponent<IconShootEffect>();
    shoot->_animCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    shoot->_animScaleTarget = {3.0f, 1.0f, 1.0f};
    shoot->PlayFireAnimation();
    Step(1, 0.15f);
    // The target is an absolute scale: on a linear curve, half-way from 2.0 to 3.0 is 2.5.
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.5f, 1e-4f);
    shoot->PlayFireAnimation();
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.0f, 1e-4f) << "back at the start, not from 2.5";
    Step(2, 0.15f);
    EXPECT_FALSE(shoot->IsPlaying());
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.0f, 1e-4f) << "the start scale put back at the end";
}

}  // namespace
