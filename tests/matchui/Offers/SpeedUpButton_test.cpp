// The double-speed button in a match: the built-in entry's placement, hold and toggle, a pause
// that remembers the speed, and the end of a match that always leaves normal speed behind.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/matchui/Offers/SpeedUpButton.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

using Mode = SpeedUpButton::ButtonMode;

// The tests call the button's press handler directly and use the pointer just to say whether a
// press is still held. The outcome is read from BetterTimer::Timescale, a global shared by the
// button, the pause and the match end.
class SpeedUpButtonTest : public matchuitests::MatchUiWorld {
protected:
    // The interface's button first, then the controller, which finds it as it sets up.
    void StartMatch() {
        auto* holder = engine::SceneObject::Create("SpeedUp");
        // Kept inactive until the graphic and the label are assigned, so the button does not wake
        // without them.
        holder->SetActive(false);
        button = holder->AddComponent<SpeedUpButton>();
        graphic = engine::SceneObject::Create("Graphic");
        graphic->GetTransform()->SetParent(holder->GetTransform());
        text = engine::SceneObject::Create("Text")->AddComponent<engine::TextLabel>();
        button->_button = graphic;
        button->_speedText = text;
        holder->SetActive(true);

        StartController();
        // One frame passes so that the button has settled on its placement. Tests that want
        // another mode set _buttonMode after StartMatch, not before.
        Step();
    }

    // A press and its release with a frame after each, so that the button's update sees both
    // states; without the first frame the press would be gone before anything looked at it.
    void Release() {
        engine::Input::PointerDown({10.0f, 10.0f});
        Step();
        engine::Input::PointerUp({10.0f, 10.0f});
        Step();
    }

    // Plain pointers to scene objects. They are filled by StartMatch and must not be used after a
    // runtime reset until it has run again.
    SpeedUpButton* button = nullptr;
    engine::SceneObject* graphic = nullptr;
    engine::TextLabel* text = nullptr;
};

TEST(SpeedUpPlacement, EntryValuesGivePlaceAndMode) {
    struct Case {
        const char* name;
        ABParameters entry;
        int position;
        Mode mode;
    };
    const ABParameterMap toggleAtTwo{{"Mode", 1}, {"ButtonMode", 2}, {"Position", 2}};
    // Mode 0 switches the button off even though ButtonMode names a valid mode; the position is
    // still read, which is why the case expects 1.
    const ABParameterMap modeOff{{"Mode", 0}, {"ButtonMode", 1}, {"Position", 1}};
    // "many" reads as 0, and that alone turns the button off despite ButtonMode 1; "x" likewise
    // gives position 0.
    const ABParameterMap unparsable{{"Mode", std::string("many")}, {"ButtonMode", 1}, {"Position", std::string("x")}};
    const Case cases[] = {
        {"built-in table", ABRef::DoubleSpeed(), 1, Mode::Hold},
        {"toggle at the second place", {true, toggleAtTwo}, 2, Mode::Toggle},
        {"mode 0 shows no button", {true, modeOff}, 1, Mode::None},
        {"unparsable texts read as 0", {true, unparsable}, 0, Mode::None},
        {"disabled entry", {false, toggleAtTwo}, 0, Mode::None},
    };
    for (const Case& c : cases) {
        const auto placement = SpeedUpButton::ReadPlacement(c.entry);
        EXPECT_EQ(placement.position, c.position) << c.name;
        EXPECT_EQ(placement.mode, c.mode) << c.name;
    }
}

TEST_F(SpeedUpButtonTest, BuiltInTableHoldsDoubleSpeedUntilThePressEnds) {
    StartMatch();
    EXPECT_TRUE(graphic->ActiveSelf());
    EXPECT_EQ(button->Mode(), Mode::Hold);
    EXPECT_EQ(text->Text(), "x1");

    // The pointer goes down before the handler is called: in Hold mode the speed lasts as long as
    // the press, so without it the next frame would end the speed again.
    engine::Input::PointerDown({10.0f, 10.0f});
    button->ToggleSpeedUpButton();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f);
    EXPECT_EQ(text->Text(), "x2");
    Step(3);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f) << "still held";
    engine::Input::PointerUp({10.0f, 10.0f});
    // The release is noticed in the button's update, so normal speed comes back with this frame
    // and not with PointerUp itself.
    Step();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f);
    EXPECT_EQ(text->Text(), "x1");
}

TEST_F(SpeedUpButtonTest, PauseRemembersTheSpeedAndResumeRestoresIt) {
    StartMatch();
    engine::Input::PointerDown({10.0f, 10.0f});
    button->ToggleSpeedUpButton();
    Step();
    // The pointer stays down throughout the pause. Both the drop to 1 and the return to 2 are
    // checked without a frame in between, so they happen inside the Pause calls.
    LevelManager::Pause(true);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f);
    EXPECT_EQ(text->Text(), "x1");
    LevelManager::Pause(false);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f) << "resumed without a new press";
    engine::Input::PointerUp({10.0f, 10.0f});
    Step();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f) << "the next release ends it";
}

TEST_F(SpeedUpButtonTest, ToggleModeFlipsOnEachPressAndIgnoresReleases) {
    StartMatch();
    // The built-in table gives Hold, so the mode is set by hand once the match is running.
    button->_buttonMode = Mode::Toggle;
    button->ToggleSpeedUpButton();
    // In Hold mode this release would end the double speed; here it must still be 2 afterwards.
    Release();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f);
    button->ToggleSpeedUpButton();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f);
    // The third press switches the speed on again, so that ForceOff has something to switch off.
    button->ToggleSpeedUpButton();
    button->ForceOff();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f);
    EXPECT_FALSE(button->IsSpeedUp());
}

TEST_F(SpeedUpButtonTest, ButtonAtAnotherPlaceOrWithoutBootStaysHidden) {
    auto* holder = engine::SceneObject::Create("SpeedUp");
    holder->SetActive(false);
    auto* other = holder->AddComponent<SpeedUpButton>();
    auto* otherGraphic = engine::SceneObject::Create("Graphic");
    other->_button = otherGraphic;
    // The built-in table places the button at position 1, so a button that stands for position 2
    // must hide its graphic.
    other->_positionId = 2;
    holder->SetActive(true);
    Step();
    EXPECT_FALSE(otherGraphic->ActiveSelf());

    // Takes back the loaded mark made in SetUp. The button started next is at the right place, so
    // the missing mark is what keeps it hidden.
    Mobile::GameManager::ResetForTests();
    StartMatch();
    EXPECT_FALSE(graphic->ActiveSelf());
}

// Nothing after a match runs at double speed, whichever way it ends and even when the
// controller's own switch-off cannot reach a button.
TEST_F(SpeedUpButtonTest, EveryMatchEndLeavesNormalSpeed) {
    struct Case {
        const char* name;
        bool pvp;
        bool pausedFirst;  // the pause menu's give-up: paused before the end
        bool win;
    };
    const Case cases[] = {
        {"campaign loss", false, false, false},
        {"campaign win", false, false, true},
        {"campaign give-up from the pause menu", false, true, false},
        {"PvP loss", true, false, false},
        {"PvP win", true, false, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh runtime and runner, so no speed or object carries over from the
        // last one. The loaded mark and the multiplayer mode are set after the globals are reset,
        // which could undo them, and before StartMatch, which depends on them.
        engine::Runtime::Reset();
        runner = std::make_unique<engine::HeadlessRunner>(1.0f / 60.0f);
        testsupport::ResetMatchGlobals();
        Mobile::GameManager::MarkLoadedForTests();
        // 0 picks the first PvP stage, and -1 means a campaign match.
        GameData::Multiplayer_Mode = c.pvp ? 0 : -1;
        StartMatch();
        // Toggle mode has no release that could end the speed, so a return to 1 has to come from
        // the match end.
        button->_buttonMode = Mode::Toggle;
        button->ToggleSpeedUpButton();
        // Without double speed running first, the checks after the end would pass without proving
        // anything.
        ASSERT_FLOAT_EQ(BetterTimer::Timescale, 2.0f) << c.name;
        if (c.pausedFirst) {
            LevelManager::Pause(true);
            // Double speed switched on behind the pause (a rewarded ad's own flow, say).
            level->SetSpeedUp(true);
        }
        if (c.win)
            LevelManager::Win(true);
        else
            LevelManager::Lose();
        EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f) << c.name;
        // Half a second at 60 frames per second, so that an update after the end cannot bring the
        // double speed back unnoticed.
        Step(30);
        EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f) << c.name;
    }
}

}  // namespace

namespace {

// The button at the second place: the activator swaps the placeholder for it once, and the
// moved button takes the running speed.
TEST_F(SpeedUpButtonTest, TheActivatorMovesTheButtonToTheSecondPlace) {
    StartMatch();
    auto* top = engine::SceneObject::Create("Top");
    auto* bottom = engine::SceneObject::Create("Bottom");
    bottom->SetActive(false);
    // Under the inactive second place the button is not active in the scene until the activator
    // shows that place.
    button->GetSceneObject()->GetTransform()->SetParent(bottom->GetTransform());
    auto* activator = engine::SceneObject::Create("Activator")->AddComponent<SpeedUpButtonActivator>();
    activator->_buttonTop = top;
    activator->_buttonBottom = bottom;
    Step();
    EXPECT_FALSE(activator->IsOn()) << "the built-in table places the button first";
    EXPECT_TRUE(top->ActiveSelf());

    const ABParameterMap secondPlace{{"Mode", 2}, {"ButtonMode", 2}, {"Position", 2}, {"ActiveTime", 600.0f}};
    // Position 2 is what turns the activator on. It reports itself on at once, while the swap of
    // the two places is checked after the next frame.
    activator->Activate({true, secondPlace});
    EXPECT_TRUE(activator->IsOn());
    EXPECT_FLOAT_EQ(activator->ActiveTime(), 600.0f);
    // The speed is raised through the controller and the button is never pressed, so its "x2" has
    // to come from the running game speed.
    level->SetSpeedUp(true);
    Step();
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_TRUE(bottom->ActiveSelf());
    EXPECT_TRUE(button->IsSpeedUp()) << "taken from the running game speed";
    EXPECT_EQ(text->Text(), "x2");
}

}  // namespace
