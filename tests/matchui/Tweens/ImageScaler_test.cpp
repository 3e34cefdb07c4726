// The repeating grow: up to the final scale with the gradient's colour, a pause, then again.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/matchui/Tweens/ImageScaler.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class ImageScalerTest : public testsupport::HeadlessWorld {};

TEST_F(ImageScalerTest, GrowsPausesAndStartsOver) {
    auto* object = engine::SceneObject::Create("Ripple");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* scaler = object->AddComponent<ImageScaler>();
    scaler->delayBetweenCycles = 0.5f;
    object->SetActive(true);
    const auto scale = [&] { return object->GetTransform()->LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    Step(2, 0.25f);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    EXPECT_EQ(image->GetColor(), scaler->colorOverLifetime.Evaluate(0.5f));
    Step(3, 0.25f);  // past the end: the pause begins, the scale stays
    EXPECT_NEAR(scale(), 2.0f, 1e-4f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scale(), 1.0f) << "back at the start after the pause";
    Step(1, 0.25f);
    EXPECT_NEAR(scale(), 1.25f, 1e-4f);
}

}  // namespace
