// Growing in and shrinking out, and a change of mind half-way.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/matchui/Tweens/ShowHideTween.h"
#include "src/services/Sequencer/Sequences.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Follows one widget through a show that turns into a hide, comparing its scale with the same ease
// curve sampled directly.
class ShowHideTweenTest : public testsupport::HeadlessWorld {};

TEST_F(ShowHideTweenTest, HidingPartWayThroughAShowContinuesFromTheMirroredPoint) {
    auto* object = engine::SceneObject::Create("Panel");
    // Kept inactive while being set up, so that activation finds the flags and the full scale of
    // 2.0 in place.
    object->SetActive(false);
    object->GetTransform()->SetLocalScale(engine::Vector3(2.0f));
    auto* tween = object->AddComponent<ShowHideTween>();
    tween->_show = false;
    tween->_easeType = EaseType::InOutSine;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 0.0f) << "a hidden widget starts at nothing";

    const engine::Curve ease = Sequences::GetAnimationCurve(EaseType::InOutSine);
    tween->Show();
    Step(3, 0.1f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.0f * ease.Evaluate(0.3f), 1e-4f);
    tween->Hide();
    // A step of no length lets the component apply the new direction without moving its timer.
    Step(1, 0.0f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 2.0f * ease.Evaluate(0.7f), 1e-4f)
        << "the timer runs on at 0.3, on the hiding side";
    // Eight steps take the timer from 0.3 to 1.1, past the end at 1.0.
    Step(8, 0.1f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(tween->IsAnimating());

    tween->Hide();  // no change of state: nothing starts
    EXPECT_FALSE(tween->IsAnimating());
}

}  // namespace
