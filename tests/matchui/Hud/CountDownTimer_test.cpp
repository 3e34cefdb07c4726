// The match clocks: their label, the countdown's event, and both standing still while the
// match does not play.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "src/matchui/Hud/CountDownTimer.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

// The text drops the fraction instead of rounding: 59.9 stays at 00:59, and 754.5 is 12 minutes
// (720 s) plus 34.5 s, shown as 12:34. The mspace tag is part of the compared text.
TEST(MatchClockText, WholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0.0f, "<mspace=0.6em>00:00</mspace>"},
                          {59.9f, "<mspace=0.6em>00:59</mspace>"},
                          {61.0f, "<mspace=0.6em>01:01</mspace>"},
                          {754.5f, "<mspace=0.6em>12:34</mspace>"}};
    for (const Case& c : cases) EXPECT_EQ(MatchClockText(c.seconds), c.text) << c.seconds;
}

class CountDownTimerTest : public matchuitests::MatchUiWorld {};

TEST_F(CountDownTimerTest, CountsDownWhilePlayingAndRaisesItsEventOnce) {
    StartController();
    auto* object = engine::SceneObject::Create("Clock");
    auto* label = object->AddComponent<engine::TextLabel>();
    auto* down = object->AddComponent<CountDownTimer>();
    auto* up = object->AddComponent<TimerCounter>();
    down->_timerText = label;
    down->_countDownTime = 2.0f;
    int finished = 0;
    down->OnFinishedCountDown = [&] { ++finished; };
    down->StartTimer();
    // Four frames of 0.25 s take 1 s off the 2 s, so exactly 1.0 is left and the label reads
    // 00:01.
    Step(4, 0.25f);
    EXPECT_EQ(label->Text(), "<mspace=0.6em>00:01</mspace>");
    LevelManager::Pause(true);
    Step(20, 0.25f);
    EXPECT_FLOAT_EQ(down->TimeLeft(), 1.0f) << "paused";
    LevelManager::Pause(false);
    // Four of these frames use up the last second and the fifth runs past zero, where the event
    // must not be raised a second time.
    Step(5, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(down->IsRunning());
    Step(4, 0.25f);
    EXPECT_EQ(finished, 1);
    // 4 + 5 + 4 playing frames of 0.25 s make 3.25 s; the 20 paused ones add nothing.
    EXPECT_FLOAT_EQ(up->Elapsed(), 3.25f) << "the counter runs from its first frame, only while playing";
}

}  // namespace
