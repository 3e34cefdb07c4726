// The lost-connection notice: when it is due, its countdown on the device clock, the close 2 s
// after the connection returns, the give-up message after 10.3 s, and the frozen opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/match/Popups/ConnectionPopup.h"
#include "tests/match/Popups/PopupsWorld.h"

namespace popuptests {
namespace {

// An eighth of a second is exact in binary, so sums of frames carry no rounding error: 15 frames
// are exactly 1.875 s.
constexpr float Frame = 0.125f;

class ConnectionPopupTest : public PopupsWorld {
protected:
    // The parts are attached while the popup is still closed, so they are in place when
    // CheckConnectionStatus opens it. The message starts hidden, which means that only the notice
    // itself can make MessageShown true.
    ConnectionPopup* MakeNotice(float effectTime = 0.0f) {
        ConnectionPopup* notice = MakePopup<ConnectionPopup>("ConnectionPopup", effectTime);
        notice->_countDownText = engine::UI::Create<engine::TextLabel>("Countdown", notice->GetSceneObject());
        notice->_messageContent = engine::UI::Create<engine::RectNode>("Message", notice->GetSceneObject());
        notice->_resumeIndicator = engine::UI::CreateElement("Resume", notice->GetSceneObject());
        notice->_messageContent->GetSceneObject()->SetActive(false);
        return notice;
    }
    // Moves the device clock by the full time but the game by a single frame, in which the notice
    // reads the new time. Step alone moves the game and leaves the device clock where it is.
    void Wait(double seconds) {
        clock.Advance(engine::TimeSpan::FromSeconds(seconds));
        Step(1, Frame);
    }
    static std::string Countdown(const ConnectionPopup& notice) { return notice._countDownText->Text(); }
    static bool ResumeShown(const ConnectionPopup& notice) { return notice._resumeIndicator->ActiveSelf(); }
    static bool MessageShown(const ConnectionPopup& notice) {
        return notice._messageContent->GetSceneObject()->ActiveSelf();
    }
};

TEST_F(ConnectionPopupTest, TheNoticeIsDueWithoutNetworkWithoutFocusOrAfterAnApplicationPause) {
    struct Case {
        const char* why;
        bool reachable, focused, applicationPaused, due;
    };
    const Case cases[] = {
        {"all well", true, true, false, false},
        {"no network", false, true, false, true},
        {"not focused", true, false, false, true},
        {"application paused", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // An open notice and its pause would carry over into the next case, so each one gets a
        // fresh world.
        Restart();
        ConnectionPopup* notice = MakeNotice();
        // Restart does not reset this flag, so each case has to set it after restarting.
        reachable = c.reachable;
        if (!c.focused) engine::Runtime::SendApplicationFocus(false);
        if (c.applicationPaused) level->OnAppPause(true);
        // The check also acts: it opens the notice when one is due, and the open notice pauses the
        // match.
        notice->CheckConnectionStatus();
        EXPECT_EQ(notice->IsOpen(), c.due);
        EXPECT_EQ(LevelManager::IsPlaying(), !c.due);
    }
}

// Hiding a closed notice must not leave it frozen, because a frozen notice does not react to the
// connection. The check that follows shows that it still opens.
TEST_F(ConnectionPopupTest, HidingAClosedNoticeLeavesItReadyToOpen) {
    ConnectionPopup* notice = MakeNotice();
    notice->Hide();
    EXPECT_FALSE(notice->Frozen());
    reachable = false;
    notice->CheckConnectionStatus();
    EXPECT_TRUE(notice->IsOpen());
}

TEST_F(ConnectionPopupTest, TheCountdownRunsOnTheDeviceClockAndTheNoticeClosesTwoSecondsAfterTheConnectionReturns) {
    ConnectionPopup* notice = MakeNotice();
    reachable = false;
    notice->CheckConnectionStatus();
    ASSERT_TRUE(notice->IsOpen());
    EXPECT_EQ(Countdown(*notice), "10");
    // 10 - 3.3 leaves 6.7 s, which is shown as 7.
    Wait(3.3);
    EXPECT_EQ(Countdown(*notice), "7");
    notice->CheckConnectionStatus();
    EXPECT_TRUE(notice->IsOpen()) << "still without network";

    reachable = true;
    notice->CheckConnectionStatus();
    EXPECT_TRUE(ResumeShown(*notice));
    EXPECT_EQ(Countdown(*notice), "7");
    // The close is timed in frames, not on the device clock: after 15 frames (1.875 s) the notice
    // is still open, after 17 (2.125 s) it has passed the 2 s and is closed.
    Step(15, Frame);  // 1.875 s
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_FALSE(LevelManager::IsPlaying());
    Step(2, Frame);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_FALSE(ResumeShown(*notice));
    // One pause and one resume are reported for the whole episode, however often the status was
    // checked in between.
    EXPECT_EQ(PauseStatuses("Falkrim_GameplayLostConnection"), (std::vector<bool>{true, false}));

    // The flags were cleared: a new loss opens a new countdown.
    reachable = false;
    notice->CheckConnectionStatus();
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(Countdown(*notice), "10");
}

TEST_F(ConnectionPopupTest, AfterTheCountdownOnlyGivingUpRemains) {
    ConnectionPopup* notice = MakeNotice();
    reachable = false;
    notice->CheckConnectionStatus();
    // 10.2 s is just short of the limit; the next wait brings the clock to 10.4 s, just past it.
    Wait(10.2);
    EXPECT_FALSE(notice->FinishedCount());
    Wait(0.2);
    EXPECT_TRUE(notice->FinishedCount());
    EXPECT_EQ(Countdown(*notice), "0");
    EXPECT_TRUE(MessageShown(*notice));
    EXPECT_EQ(notice->_messageContent->LocalScale().x, 1.0f) << "no effect time: at full scale at once";

    reachable = true;
    notice->CheckConnectionStatus();
    // 40 frames are 5 s, well beyond the 2 s after which a returning connection would otherwise
    // close the notice.
    Step(40, Frame);
    EXPECT_TRUE(notice->IsOpen()) << "the returning connection does not close it";
    EXPECT_FALSE(ResumeShown(*notice));

    notice->Button_Continue();
    ASSERT_TRUE(MatchSeams::LastResult().has_value());
    EXPECT_EQ(MatchSeams::LastResult()->outcome, MatchSeams::MatchResult::Outcome::GiveUp);
}

TEST_F(ConnectionPopupTest, AReturnWhileOpeningIsPickedUpOnceOpenAndTheMessageScalesInOverTheEffectTime) {
    ConnectionPopup* notice = MakeNotice(0.5f);
    reachable = false;
    notice->CheckConnectionStatus();
    ASSERT_TRUE(notice->Frozen());
    reachable = true;
    // This check is ignored and not stored, so the return is noticed only when the status is
    // checked again after the opening.
    notice->CheckConnectionStatus();
    EXPECT_FALSE(ResumeShown(*notice)) << "frozen while opening";
    // The cap of 40 frames makes a notice that stays frozen fail the assertion below instead of
    // looping forever.
    for (int frame = 0; frame < 40 && notice->Frozen(); ++frame) Step(1, Frame);
    ASSERT_FALSE(notice->Frozen());
    notice->CheckConnectionStatus();
    EXPECT_TRUE(ResumeShown(*notice));

    // A second notice that runs out: its message grows from nothing over the effect time.
    Restart();
    // The restart tore down the world of the first notice, so the pointer has to be replaced
    // before it is used again.
    notice = MakeNotice(0.5f);
    reachable = false;
    notice->CheckConnectionStatus();
    for (int frame = 0; frame < 40 && notice->Frozen(); ++frame) Step(1, Frame);
    // The clock passes the limit but only one frame runs, so the message has had at most 0.125 s
    // of its 0.5 s to grow.
    Wait(11.0);
    ASSERT_TRUE(notice->FinishedCount());
    const float start = notice->_messageContent->LocalScale().x;
    EXPECT_LT(start, 1.0f);
    // Five frames are 0.625 s, more than the effect time, so the scale must have reached 1.
    Step(5, Frame);
    EXPECT_FLOAT_EQ(notice->_messageContent->LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace popuptests
