// Tests of the settings switch: SetValue raises and slides on game time (also with the value
// already set), OverrideValue places silently, Toggle and clicks, and the pictures.
#include "src/services/UI/UIToggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/services/UI/UIWorld.h"

namespace {

// The handle rests at -43.1 when off and +43.1 when on, so a full slide covers 86.2.
constexpr float kDistance = 43.1f;

class UIToggleTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* object = MakeElement("switch");
        frame = object->AddComponent<engine::Image>();
        auto* handleObject = MakeElement("handle", object->GetTransform());
        handle = handleObject->AddComponent<engine::Image>();
        handleRect = RectOf(handleObject);
        // The y of 7 is there to show that slides and overrides change x and leave y alone.
        handleRect->SetAnchoredPosition({0.0f, 7.0f});
        toggle = object->AddComponent<UIToggle>();
        toggle->SetFrame(frame);
        toggle->SetHandle(handle);
        toggle->SetHandleTransform(handleRect);
        toggle->SetPictures("frame_off", "frame_on", "handle_off", "handle_on");
        // Added after the setters, so events starts empty and holds just what a test causes.
        toggle->ValueChanged().AddListener([this](bool value) { events.push_back(value); });
    }

    float HandleX() const { return handleRect->AnchoredPosition().x; }

    engine::Image* frame = nullptr;
    engine::Image* handle = nullptr;
    engine::RectNode* handleRect = nullptr;
    UIToggle* toggle = nullptr;
    std::vector<bool> events;
};

TEST_F(UIToggleTest, SetValueRaisesSwapsPicturesAndSlidesAcrossInTheMoveTime) {
    toggle->SetValue(true);
    EXPECT_TRUE(toggle->Value());
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_EQ(frame->Sprite(), "frame_on");
    EXPECT_EQ(handle->Sprite(), "handle_on");

    Step();  // a tenth of the 0.1 s slide
    // One frame of 0.01 s gives -43.1 + 86.2 * 0.1 = -34.48.
    EXPECT_NEAR(HandleX(), -kDistance + 2.0f * kDistance * 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(handleRect->AnchoredPosition().y, 7.0f);
    Step(4);
    EXPECT_NEAR(HandleX(), 0.0f, 1e-3f);
    // Eleven frames in all, one more than the slide needs, so rounding in the summed frame times
    // cannot leave it unfinished.
    Step(6);
    EXPECT_NEAR(HandleX(), kDistance, 1e-3f);
    EXPECT_FALSE(toggle->IsSliding());

    toggle->SetValue(false);
    Step(5);
    EXPECT_NEAR(HandleX(), 0.0f, 1e-3f);
    EXPECT_EQ(frame->Sprite(), "frame_off");
    EXPECT_EQ(handle->Sprite(), "handle_off");
}

// The override leaves the handle at +43.1, yet one frame after SetValue it is at -34.48: the slide
// starts from the opposite side, not from where the handle is.
TEST_F(UIToggleTest, SetValueWithTheCurrentValueStillRaisesAndReplaysFromTheFarSide) {
    toggle->OverrideValue(true);
    EXPECT_TRUE(events.empty());
    toggle->SetValue(true);
    EXPECT_EQ(events, std::vector<bool>{true});
    Step();
    EXPECT_NEAR(HandleX(), -kDistance + 2.0f * kDistance * 0.1f, 1e-3f);
}

TEST_F(UIToggleTest, OverrideValuePlacesTheHandleAtOnceWithoutEvent) {
    struct Case {
        bool value;
        float x;
        const char* frameSprite;
    };
    const Case cases[] = {{true, kDistance, "frame_on"}, {false, -kDistance, "frame_off"}};
    for (const Case& c : cases) {
        // Starts a slide towards the other side. For the true case the handle has gone from 43.1
        // to about 25.86 after two frames when the override puts it back.
        toggle->SetValue(!c.value);
        Step(2);  // mid-slide: the override stops it
        // Drops the event SetValue just raised, so the later check sees the override alone.
        events.clear();
        toggle->OverrideValue(c.value);
        EXPECT_EQ(toggle->Value(), c.value);
        EXPECT_FLOAT_EQ(HandleX(), c.x);
        EXPECT_FLOAT_EQ(handleRect->AnchoredPosition().y, 7.0f);
        EXPECT_EQ(frame->Sprite(), c.frameSprite);
        EXPECT_FALSE(toggle->IsSliding());
        // More frames show that the stopped slide does not resume and pull the handle away.
        Step(3);
        EXPECT_FLOAT_EQ(HandleX(), c.x);
        EXPECT_TRUE(events.empty());
    }
}

// The switch starts off, so three flips give true, false, true. No frame runs between them: value
// and event change at once, without waiting for the slide.
TEST_F(UIToggleTest, ToggleAndClicksFlipTheValue) {
    toggle->Toggle();
    engine::PointerEvent click;
    toggle->OnTap(click);
    toggle->OnTap(click);
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle->Value());
}

TEST_F(UIToggleTest, TheSlideFollowsTheGameSpeed) {
    BetterTimer::Timescale = 2.0f;
    toggle->SetValue(true);
    Step(3);
    // Three frames at double speed add 0.06 s of the 0.1 s, so the handle is at -43.1 + 86.2 * 0.6
    // = 8.62.
    EXPECT_NEAR(HandleX(), -kDistance + 2.0f * kDistance * 0.6f, 1e-3f);

    BetterTimer::Timescale = 0.0f;
    Step(10);
    EXPECT_NEAR(HandleX(), -kDistance + 2.0f * kDistance * 0.6f, 1e-3f);
    EXPECT_TRUE(toggle->IsSliding());
}

// With no move time and no elapsed time, a plain progress ratio would be 0 / 0, which is NaN and
// would spread into the handle's position. The handle must reach 43.1 in that very frame; the end
// of the slide is checked after a frame that does add time.
TEST_F(UIToggleTest, AMoveTimeOfZeroJumpsInsteadOfDividingByZero) {
    toggle->SetMoveTime(0.0f);
    BetterTimer::Timescale = 0.0f;  // even a frame that adds no time
    toggle->SetValue(true);
    Step();
    EXPECT_FALSE(std::isnan(HandleX()));
    EXPECT_FLOAT_EQ(HandleX(), kDistance);
    BetterTimer::Timescale = 1.0f;
    Step();
    EXPECT_FLOAT_EQ(HandleX(), kDistance);
    EXPECT_FALSE(toggle->IsSliding());
}

}  // namespace
