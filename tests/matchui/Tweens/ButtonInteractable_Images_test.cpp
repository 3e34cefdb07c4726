// The listed images and texts turn grey while their button cannot be pressed, white again after.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/matchui/Tweens/ButtonInteractable_Images.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Flips one button's interactable flag both ways and checks that the image list and the text list
// on the same object each recolour the graphics they were given.
class ButtonInteractableListTest : public testsupport::HeadlessWorld {};

TEST_F(ButtonInteractableListTest, ListedGraphicsFollowTheButtonsState) {
    auto* object = engine::SceneObject::Create("Button");
    auto* button = object->AddComponent<engine::Button>();
    auto* images = object->AddComponent<ButtonInteractable_Images>();
    auto* texts = object->AddComponent<ButtonInteractable_Texts>();
    // The icon and the label sit on objects of their own, so only the _source lists tie them to
    // the button.
    auto* icon = engine::SceneObject::Create("Icon")->AddComponent<engine::Image>();
    auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::TextLabel>();
    images->_source = {icon, nullptr};  // a missing entry is passed over
    texts->_source = {label};
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};

    button->SetInteractable(false);
    // The tints are read after three short frames, so the test does not pin the change to the very
    // frame in which the flag flips.
    Step(3, 0.02f);
    EXPECT_EQ(icon->TintColor(), grey);
    EXPECT_EQ(label->TintColor(), grey);
    button->SetInteractable(true);
    Step(3, 0.02f);
    EXPECT_EQ(icon->TintColor(), engine::Color::White);
    EXPECT_EQ(label->TintColor(), engine::Color::White);
}

}  // namespace
