// Tests of the frame-time read-out: the smoothing of the real frame time, the text form and
// the colour bands.
#include "src/services/UI/FPSCounter.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Color;

// Feeds the counter frames of chosen length and reads back the smoothed time, the text and the
// colour. The smoothed time starts at zero and closes a tenth of the gap to the real frame time
// per frame, so exact values are checked after one and two frames and settled ones after many.
class FPSCounterTest : public testsupport::UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        auto* object = MakeElement("fps");
        label = object->AddComponent<engine::RichTextLabel>();
        counter = object->AddComponent<FPSCounter>();
        counter->SetText(label);
    }

    engine::RichTextLabel* label = nullptr;
    FPSCounter* counter = nullptr;
};

TEST_F(FPSCounterTest, ColourBands) {
    struct Case {
        float fps;
        Color color;
    };
    // The rows sit on both sides of the limits: 60 still counts as blue and 45 as green, but 30 is
    // already red.
    const Case cases[] = {
        {120.0f, Color(0, 0, 1, 1)},      {60.0f, Color(0, 0, 1, 1)},    {59.9f, Color(0, 1, 0, 1)},
        {45.0f, Color(0, 1, 0, 1)},       {44.9f, Color(1, 0.922f, 0.016f, 1)},
        {30.1f, Color(1, 0.922f, 0.016f, 1)}, {30.0f, Color(1, 0, 0, 1)}, {5.0f, Color(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        EXPECT_EQ(FPSCounter::ColorFor(c.fps), c.color);
    }
}

TEST_F(FPSCounterTest, TheFirstFrameMovesATenthOfTheWay) {
    Step(1, 0.01f);
    EXPECT_FLOAT_EQ(counter->SmoothedTime(), 0.001f);
    EXPECT_EQ(label->Text(), "1.0 ms (1000 fps)");
    Step(1, 0.01f);
    // 0.001 + (0.01 - 0.001) / 10 = 0.0019, and 1 / 0.0019 is about 526.
    EXPECT_FLOAT_EQ(counter->SmoothedTime(), 0.0019f);
    EXPECT_EQ(label->Text(), "1.9 ms (526 fps)");
}

TEST_F(FPSCounterTest, ASteadyRealFrameTimeShowsItsTextAndColour) {
    struct Case {
        float frameTime;
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {0.01f, "10.0 ms (100 fps)", Color(0, 0, 1, 1)},
        {0.02f, "20.0 ms (50 fps)", Color(0, 1, 0, 1)},
        {0.025f, "25.0 ms (40 fps)", Color(1, 0.922f, 0.016f, 1)},
        {0.05f, "50.0 ms (20 fps)", Color(1, 0, 0, 1)},
    };
    // Real time: neither the engine's time scale nor the game speed changes the read-out.
    engine::Clock::SetTimeScale(0.5f);
    BetterTimer::Timescale = 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The value carries over from the row before, but after 400 frames only 0.9^400 of the gap
        // is left, far below the one decimal shown.
        Step(400, c.frameTime);
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_EQ(label->GetColor(), c.color);
    }
}

TEST_F(FPSCounterTest, AFrameOfNoTimeDoesNotBreakTheReadOut) {
    // Must exist before the frame runs, or messages logged in it would be missed.
    testsupport::LogCapture log;
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(counter->SmoothedTime(), 0.0f);
    // A smoothed time of zero makes the rate infinite, which falls in the band from 60 upwards.
    EXPECT_EQ(label->GetColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(label->Text().rfind("0.0 ms (", 0), 0u);  // the rate is the culture's infinity
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
