// Tests of the easing slider: targets clamped to the slider's own range and reached at a fixed
// speed on game time without overshoot.
#include "src/services/UI/SmoothSlider.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

class SmoothSliderTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* object = MakeElement("slider");
        slider = object->AddComponent<engine::Slider>();
        slider->SetMinValue(10.0f);
        slider->SetMaxValue(20.0f);
        object->SetActive(false);
        smooth = object->AddComponent<SmoothSlider>();
        smooth->SetSlider(slider);
        smooth->SetStartFill(12.0f);
        smooth->SetFillSpeed(30.0f);  // 0.3 a frame
        object->SetActive(true);
    }

    engine::Slider* slider = nullptr;
    SmoothSlider* smooth = nullptr;
};

TEST_F(SmoothSliderTest, TargetsAreClampedToTheSlidersRange) {
    EXPECT_FLOAT_EQ(slider->Value(), 12.0f);
    struct Case {
        float target, aim;
    };
    const Case cases[] = {{25.0f, 20.0f}, {0.5f, 10.0f}, {15.05f, 15.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        smooth->SetTarget(c.target);
        EXPECT_FLOAT_EQ(smooth->Target(), c.aim);
        Step(60);
        EXPECT_FLOAT_EQ(slider->Value(), c.aim);
    }
}

TEST_F(SmoothSliderTest, MovesAtItsSpeedWithoutPassingTheTarget) {
    smooth->SetTarget(13.0f);
    Step(3);
    EXPECT_NEAR(slider->Value(), 12.9f, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 13.0f);  // 0.1 left: no step of 0.3 past it
    BetterTimer::Timescale = 0.0f;
    smooth->SetTarget(20.0f);
    Step(5);
    EXPECT_FLOAT_EQ(slider->Value(), 13.0f);
}

}  // namespace
