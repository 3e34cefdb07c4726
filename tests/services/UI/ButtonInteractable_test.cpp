// Tests of the button tints: a fade only when the button's interactable flag changes, on the
// platform's scaled clock, for an image and for a rich-text label.
#include "src/services/UI/ButtonInteractable.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Color;

constexpr Color kOverlay{0.5f, 0.5f, 0.5f, 1.0f};

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class ButtonInteractableTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* object = MakeElement("button");
        button = object->AddComponent<engine::Button>();
        // The source below the button, found as the design tools would.
        source = MakeElement("icon", object->GetTransform())->AddComponent<engine::Image>();
        tint = object->AddComponent<ButtonInteractable_Image>();
        Step();
    }

    engine::Button* button = nullptr;
    engine::Image* source = nullptr;
    ButtonInteractable_Image* tint = nullptr;
};

TEST_F(ButtonInteractableTest, FadesToTheOverlayAndBackOverThreeHundredthsOnlyOnAChange) {
    EXPECT_EQ(tint->Source(), source);
    ExpectColorNear(source->TintColor(), Color::White);
    EXPECT_FALSE(source->IsCrossFading());

    button->SetInteractable(false);
    Step();  // the first hundredth is taken at once
    ExpectColorNear(source->TintColor(), Color::Lerp(Color::White, kOverlay, 1.0f / 3.0f));
    Step(3);
    ExpectColorNear(source->TintColor(), kOverlay);
    EXPECT_FALSE(source->IsCrossFading());

    // Other code recolours the source; while the flag stays, the tint leaves it alone.
    source->CrossFadeColor(Color::Red, 0.0f, true, true);
    Step(20);
    ExpectColorNear(source->TintColor(), Color::Red);

    button->SetInteractable(true);
    Step(4);
    ExpectColorNear(source->TintColor(), Color::White);
}

TEST_F(ButtonInteractableTest, AStartingFlagThatIsAlreadyOffFadesAtTheFirstFrame) {
    auto* object = MakeElement("off");
    auto* offButton = object->AddComponent<engine::Button>();
    offButton->SetTransition(engine::Selectable::Transition::None);  // the button's own tint stays out
    offButton->SetInteractable(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* offTint = object->AddComponent<ButtonInteractable_Image>();
    offTint->SetOverlayColor({0.2f, 0.3f, 0.4f, 0.5f});
    Step(5);
    ExpectColorNear(image->TintColor(), {0.2f, 0.3f, 0.4f, 0.5f});  // alpha included
}

TEST_F(ButtonInteractableTest, RunsOnTheEngineScaledClockNotTheGameSpeed) {
    engine::Clock::SetTimeScale(0.0f);
    button->SetInteractable(false);
    Step(10);
    ExpectColorNear(source->TintColor(), Color::White);

    // The game-speed factor does not hold the tint back.
    engine::Clock::SetTimeScale(1.0f);
    BetterTimer::Timescale = 0.0f;
    Step(4);
    ExpectColorNear(source->TintColor(), kOverlay);
}

TEST_F(ButtonInteractableTest, TheTextTintFollowsItsButtonToo) {
    auto* object = MakeElement("text button");
    auto* textButton = object->AddComponent<engine::Button>();
    auto* label = MakeElement("label", object->GetTransform())->AddComponent<engine::RichTextLabel>();
    auto* textTint = object->AddComponent<ButtonInteractable_Text>();
    Step();
    EXPECT_EQ(textTint->Source(), label);
    textButton->SetInteractable(false);
    Step(4);
    ExpectColorNear(label->TintColor(), kOverlay);
}

}  // namespace
