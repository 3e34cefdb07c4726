// Buttons, toggles and sliders: click listeners changed at run time, clicks authored in a
// scene template, interactable switches and tints on the scaled and real clocks, silent sets,
// toggle groups, slider clamping and pointer control.
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentType.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiWorld.h"
#include "tests/support/TempContent.h"

namespace controlstest {
// What an authored click calls.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Count() { ++clicks; }
    // Ties the text "Count" to the method; the template below names its click method by that same
    // text.
    static void RegisterMethods(engine::MethodTable& table) { table.Add("Count", &ClickCounter::Count); }
};
}  // namespace controlstest
// The component has no fields to author; the cast only keeps the unused parameter from raising a
// warning.
ENGINE_TEMPLATE_FIELDS(controlstest::ClickCounter, fields) { (void)fields; }

namespace {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Slider;
using engine::Toggle;
using engine::Vector2;
using uitest::UiWorld;

class Controls : public UiWorld {
protected:
    // Puts the button on the same object as an image, which gives the pointer something to hit and
    // the tint something to colour. At the default position it covers x 100 to 300 and y 100 to
    // 200, so the taps at (150, 150) land inside.
    Button* MakeButton(Vector2 position = {100, 100}) {
        auto* image = ElementWith<Image>("button", nullptr, position, {200, 100});
        return image->GetSceneObject()->AddComponent<Button>();
    }
};

// The first listener edits the list while that list is being called. A removal takes effect within
// the same click, an addition only from the next one.
TEST_F(Controls, ClickListenersCanChangeWhileTheClickRuns) {
    Button* button = MakeButton();
    std::vector<int> calls;
    // Declared ahead because the first listener captures it by reference. The real id is stored
    // before any click, so the listener reads the right one when it runs.
    engine::UIEvent<>::ListenerId second = 0;
    button->OnClick().AddListener([&] {
        calls.push_back(1);
        button->OnClick().RemoveListener(second);
        button->OnClick().AddListener([&] { calls.push_back(3); });
    });
    second = button->OnClick().AddListener([&] { calls.push_back(2); });

    Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<int>{1})) << "removed during the click: not called; added: not yet";
    calls.clear();
    // Calls 1, then the 3 added by the first click. This click adds another 3, which again has to
    // wait, so a single 3 is heard.
    button->Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The id went away during the first click; removing it again returns false and does no more.
    EXPECT_FALSE(button->OnClick().RemoveListener(second));

    button->OnClick().RemoveAllListeners();
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
    calls.clear();
    button->Click();
    EXPECT_TRUE(calls.empty());

    // A throwing listener is logged and the others still hear the click.
    int heard = 0;
    // Registered before the counting listener, so a count of 1 shows that the exception did not
    // end the round of calls.
    button->OnClick().AddListener([] { throw std::runtime_error("listener failed"); });
    button->OnClick().AddListener([&] { ++heard; });
    // The capture has to exist before the click, or the logged exception would go by unseen.
    testsupport::LogCapture log;
    button->Click();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Exception, "listener failed"));
}

TEST_F(Controls, NoClickWhileNotInteractable) {
    Button* button = MakeButton();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);

    // The group sits on the canvas object, above the button. The button's own switch is on again
    // by now, so the Disabled state below can come only from the group.
    auto* group = CanvasObject()->AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << "a group above can forbid it";
    EXPECT_EQ(button->CurrentSelectionState(), engine::ControlState::Disabled);
    group->SetInteractable(true);
    Tap({150, 150});
    // Only the third tap counts; the two refused ones are not made up for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AClickAuthoredInATemplateCallsItsTargetOnlyWhileTheButtonCanBeUsed) {
    // The type is registered before Load asks for an asset of that type.
    engine::SceneTemplate::RegisterType();
    testsupport::TempContent content;
    // The click entry names its target by Id, "counter", and its method by the registered text,
    // "Count". The button is the second child, so its target stands before it in the tree.
    content.WriteAsset("Panel", "SceneTemplate", R"({"Name":"Panel","Children":[
        {"Name":"Counter","Id":"counter","Components":[{"Type":"controlstest::ClickCounter"}]},
        {"Name":"Button","Components":[{"Type":"RectNode"},{"Type":"Image"},
            {"Type":"Button","Fields":{"OnClick":[{"Target":"counter","Method":"Count"}]}}]}]})");
    const auto panel = engine::Assets::Load<engine::SceneTemplate>("Panel");
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* copy = panel->Clone();
    // Children keep their authored order: 0 is the counter, 1 the button. The counter is taken
    // from the clone, so a count of 1 shows that the click reached the clone's own component.
    auto* counter = copy->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<controlstest::ClickCounter>();
    auto* button = copy->GetTransform()->GetChild(1)->GetSceneObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    int listened = 0;
    button->OnClick().AddListener([&] { ++listened; });

    button->Click();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(listened, 1) << "code listeners still hear it";
    button->SetInteractable(false);
    // Click is called directly here, with no pointer involved, so it is the button itself that
    // holds the authored call back.
    button->Click();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Controls, TintFadesOnRealTimeOrOnTheScaledClock) {
    struct Case {
        bool ignoreTimeScale;
        float halfWayRed;  // after three frames of 1/60 s at time scale 2
    };
    // The fade runs from 1 to 0.5 in 0.1 s. Three frames last 0.05 s in real time, half the fade,
    // which gives 0.75. At time scale 2 they count as 0.1 s, the whole fade, which gives 0.5.
    const Case cases[] = {{true, 0.75f}, {false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreTimeScale ? "real time" : "scaled clock");
        Button* button = MakeButton();
        engine::TintSet colors;
        // White while highlighted, so the fade to the pressed colour starts from a red of 1 even
        // with the pointer over the button.
        colors.highlightedColor = Color::White;
        colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        button->SetTintIgnoresTimeScale(c.ignoreTimeScale);
        auto* image = button->GetComponent<Image>();
        engine::Clock::SetTimeScale(2.0f);

        Press({150, 150});  // the fade takes its first step in the frame of the press
        // With the frame of the press this makes the three frames that the table counts on.
        Step(2);
        EXPECT_NEAR(image->TintColor().r, c.halfWayRed, 1e-4f);
        // Eight frames by now, about 0.133 s in real time, so the fade is over on either clock.
        Step(5);
        EXPECT_NEAR(image->TintColor().r, 0.5f, 1e-6f);
        EXPECT_FALSE(image->IsCrossFading());
        EXPECT_NEAR(image->DrawColor().g, 0.5f, 1e-6f) << "the tint multiplies the colour";

        Release({150, 150});
        // The next case puts its button in the same place. The step after this gives the old one a
        // frame to go away, so that it can't take the next press.
        engine::Destroy(button->GetSceneObject());
        Step();
    }
}

TEST_F(Controls, ToggleFlipsOnClickAndSetsSilently) {
    auto* image = ElementWith<Image>("toggle", nullptr, {0, 0}, {100, 100});
    auto* toggle = image->GetSceneObject()->AddComponent<Toggle>();
    auto* mark = ElementWith<Image>("mark", image->GetSceneObject(), {0, 0}, {50, 50});
    // Without a transition the mark's alpha jumps straight to 0 or 1, so it can be checked right
    // after each change with no frames in between.
    toggle->SetToggleTransition(Toggle::ToggleEffect::None);
    toggle->SetGraphic(mark);
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(mark->TintColor().a, 0.0f);
    Tap({50, 50});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(mark->TintColor().a, 1.0f);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(mark->TintColor().a, 0.0f) << "the mark follows a silent set too";
    // The toggle is already off after the silent set, so this call changes nothing. The next one
    // turns it on, which together with the tap makes two events, both true.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, true})) << "no event for silent or unchanged sets";
}

TEST_F(Controls, ToggleGroupKeepsOneOn) {
    auto* group = CanvasObject()->AddComponent<engine::ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::vector<bool>> changes(3);
    for (int i = 0; i < 3; ++i) {
        // The tabs stand side by side, 100 wide each, so a tap at x 150 lands on the second.
        auto* image = ElementWith<Image>("tab", nullptr, {i * 100.0f, 0}, {100, 100});
        Toggle* toggle = image->GetSceneObject()->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because each listener outlives its turn of the loop; the
        // lists are shared by reference.
        toggle->OnValueChanged().AddListener([&changes, i](bool on) { changes[i].push_back(on); });
        toggles.push_back(toggle);
    }
    // Turning the second on by tap switches the first off through the group, and the first hears
    // about it: its list reads true, then false.
    toggles[0]->SetIsOn(true);
    Tap({150, 50});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(changes[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(changes[1], (std::vector<bool>{true}));

    // A tap would normally flip the toggle off. The group refuses, since that would leave it with
    // none on.
    Tap({150, 50});
    EXPECT_TRUE(toggles[1]->IsOn()) << "the only one on stays on without switch-off";
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));

    // From here on the group may be empty, so the same tap now turns the second toggle off.
    group->SetAllowSwitchOff(true);
    Tap({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(changes[2].empty()) << "a silent set keeps the group quiet";
}

TEST_F(Controls, SliderClampsAndRounds) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    // Worked row: 14.6 in 10..20 rounds to 15, and (15 - 10) / (20 - 10) gives 0.5. In the row
    // 5..5 the range has no width, and the normalized value has to be 0 instead of the result of a
    // division by zero.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f, 1.0f},   {0, 1, false, -3, 0, 0},
        {10, 20, true, 14.6f, 15, 0.5f},    {10, 20, true, 14.4f, 14, 0.4f},  {10, 20, true, 25, 20, 1},
        {5, 5, false, 7, 5, 0},              {-10, 10, false, 0, 0, 0.5f},
    };
    auto* slider = ElementWith<Slider>("slider", nullptr, {0, 0}, {200, 40});
    for (const Case& c : cases) {
        // One slider serves all rows, so the range is opened wide before each new one is set.
        // Going straight from 0..1 to 10..20 would put the minimum at 10 while the maximum is
        // still 1.
        slider->SetMinValue(-1000);
        slider->SetMaxValue(1000);
        slider->SetWholeNumbers(c.whole);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        // The clamping and rounding belong to the silent set as well, not only to the one that
        // notifies.
        slider->SetValueWithoutNotify(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_NEAR(slider->NormalizedValue(), c.normalized, 1e-6f);
    }

    std::vector<float> changes;
    // The last row left the value at 0, which lies within 0..10, so the range changes below move
    // nothing and raise no event before SetValue(8).
    slider->OnValueChanged().AddListener([&](float value) { changes.push_back(value); });
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetValue(8);
    slider->SetMaxValue(4);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f) << "a smaller range takes the value along";
    // Puts the value at 1 without an event; setting 1 again is then no change. Only 8 and the
    // forced move to 4 are heard.
    slider->SetValueWithoutNotify(1);
    slider->SetValue(1);
    EXPECT_EQ(changes, (std::vector<float>{8, 4}));
}

TEST_F(Controls, SliderFollowsThePointerAndShowsItsValue) {
    auto* image = ElementWith<Image>("slider", nullptr, {100, 100}, {200, 40});
    auto* slider = image->GetSceneObject()->AddComponent<Slider>();
    // The fill's parent covers the slider exactly, so fractions of the fill area are fractions of
    // the slider's width of 200.
    engine::SceneObject* area = Element("fill area", image->GetSceneObject(), {0, 0}, {200, 40});
    engine::SceneObject* fill = Element("fill", area, {0, 0}, {0, 0});
    // With no size of its own the fill is exactly as large as its anchors span, so the anchors
    // alone show the value.
    engine::RectOf(fill)->SetSizeDelta({0, 0});
    slider->SetFillRect(engine::RectOf(fill));
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);

    // The slider covers x 100 to 300: (150 - 100) / 200 is 0.25, and 0.25 of 100 is 25.
    Press({150, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 25.0f) << "a press sets the value under it";
    EXPECT_EQ(engine::RectOf(fill)->AnchorMax(), Vector2(0.25f, 1.0f));
    // Four pixels are 0.02 of the width, so the value rises by 2.
    MoveTo({154, 120});  // no threshold for sliders
    EXPECT_FLOAT_EQ(slider->Value(), 27.0f);
    // Beyond the right end at 300. The drag still holds the slider, and the value stops at the
    // maximum.
    MoveTo({400, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 100.0f);
    Release({400, 120});

    // Measured from the right, the same point is 1 - 0.25 = 0.75. The fill now grows from the
    // right edge, so its minimum anchor moves to 0.25 where its maximum did before.
    slider->SetDirection(Slider::Direction::RightToLeft);
    Press({150, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 75.0f);
    EXPECT_EQ(engine::RectOf(fill)->AnchorMin(), Vector2(0.25f, 0.0f));
    Release({150, 120});
}

}  // namespace
