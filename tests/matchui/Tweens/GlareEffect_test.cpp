// The shine sweeps on game time and waits at its start while the button cannot be pressed.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "src/matchui/Tweens/GlareEffect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Steps the glare by fixed frames and reads its shine value, which falls from 1 as time passes and
// is also written to the image's material.
class GlareEffectTest : public testsupport::HeadlessWorld {};

TEST_F(GlareEffectTest, SweepsFromOneToZeroAndHoldsAtOneOnADisabledButton) {
    auto* object = engine::SceneObject::Create("Offer");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* glare = object->AddComponent<GlareEffect>();
    object->SetActive(true);
    // Two frames make 0.25 s and bring the value to 0.75, so a whole sweep takes 1 s; the six
    // frames after that complete it.
    Step(2, 0.125f);
    EXPECT_NEAR(glare->Shine(), 0.75f, 1e-4f);
    Step(6, 0.125f);
    EXPECT_NEAR(glare->Shine(), 1.0f, 1e-4f) << "a new sweep at the end of the cycle";
    EXPECT_EQ(image->GetMaterial()->GetFloat(GlareEffect::ShineLocation), glare->Shine());

    button->SetInteractable(false);
    // These frames add up to 0.625 s, which would have taken a running sweep well below 1.
    Step(5, 0.125f);
    EXPECT_FLOAT_EQ(glare->Shine(), 1.0f);
}

}  // namespace
