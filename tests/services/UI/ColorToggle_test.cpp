// Tests of the alpha toggle: the state shown on the first frame and on every write, on real
// time, and Click, which alone raises the event.
#include "src/services/UI/ColorToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/UI/UIWorld.h"

namespace {

class ColorToggleTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* object = MakeElement("toggle");
        source = object->AddComponent<engine::Image>();
        toggle = object->AddComponent<ColorToggle>();
        toggle->SetSource(source);
        toggle->Action().AddListener([this](bool on) { events.push_back(on); });
    }

    float Alpha() const { return source->TintColor().a; }

    engine::Image* source = nullptr;
    ColorToggle* toggle = nullptr;
    std::vector<bool> events;
};

TEST_F(ColorToggleTest, TheFirstFrameShowsTheStateOverAFifthOfASecondOfRealTime) {
    // Neither the engine's time scale nor the game speed slows it.
    engine::Clock::SetTimeScale(0.0f);
    BetterTimer::Timescale = 0.0f;
    Step(10);  // the first frame starts it and takes its own hundredth
    EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
    Step(11);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(source->IsCrossFading());
    EXPECT_TRUE(events.empty());
}

TEST_F(ColorToggleTest, WritingTheStateShowsItWithoutEventAndClickRaisesTheNewState) {
    Step(25);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    Step(21);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(events.empty());

    engine::PointerEvent click;
    toggle->Click(click);
    EXPECT_FALSE(toggle->IsOn());
    toggle->Click(click);
    toggle->Click(click);
    EXPECT_EQ(events, (std::vector<bool>{false, true, false}));
    Step(21);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
}

}  // namespace
