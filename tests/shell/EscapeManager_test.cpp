// Tests of the back key: the first open listed screen takes it (a popup closes animated before
// the screen under it), and with none open a double press within the window quits.
#include "src/shell/EscapeManager.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/ui/Input.h"
#include "tests/gamedata/Screens/ScreenWorld.h"

namespace {

using testsupport::TestPopup;
using testsupport::TestScreen;

class EscapeManagerTest : public testsupport::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        engine::Input::Reset();
        engine::App::ResetQuit();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::App::ResetQuit();
        ScreenWorld::TearDown();
    }

    EscapeManager* MakeManager(std::vector<engine::Ref<Screen>> screens) {
        auto* manager = engine::SceneObject::Create("escape")->AddComponent<EscapeManager>();
        manager->SetScreens(std::move(screens));
        Step();
        return manager;
    }
    void PressBack() {
        engine::Input::TapKey(engine::KeyId::Escape);
        Step();
    }
};

TEST_F(EscapeManagerTest, PopupClosesFirstThenTheScreen) {
    MakeFeedback();
    TestPopup* popup = MakePopup();
    TestScreen* screen = MakeScreen();
    MakeManager({popup, screen});
    screen->Show();
    popup->Show(false);

    PressBack();
    EXPECT_TRUE(popup->IsOpen()) << "the popup's close is animated";
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(LightHaptics(), 1u);
    // Its hide runs on game time: at double speed it takes about half the frames.
    BetterTimer::Timescale = 2.0f;
    const int frames = FramesUntil([&] { return !popup->IsOpen(); });
    EXPECT_GT(frames, 4);
    EXPECT_LT(frames, 12);
    EXPECT_TRUE(screen->IsOpen());

    PressBack();
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_FALSE(engine::App::QuitRequested());
}

// A listed screen that is closed is passed over; only the first open one hears the key.
TEST_F(EscapeManagerTest, OnlyTheFirstOpenScreenReceivesTheKey) {
    TestScreen* closed = MakeScreen("closed");
    TestScreen* first = MakeScreen("first");
    TestScreen* second = MakeScreen("second");
    EscapeManager* manager = MakeManager({nullptr, closed, first, second});
    first->Show();
    second->Show();
    PressBack();
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    EXPECT_LT(manager->ExitTime(), 0.0f) << "a key taken by a screen opens no quit window";
    EXPECT_EQ(manager->GetScreens().size(), 4u);
}

// Frames of 0.035 s: the window of 0.2 s is still open two frames after a press and has run out
// eight frames (0.28 s) after it.
TEST_F(EscapeManagerTest, TwoPressesWithinTheWindowQuit) {
    EscapeManager* manager = MakeManager({MakeScreen()});
    PressBack();
    EXPECT_FLOAT_EQ(manager->ExitTime(), 0.2f);
    Step(8);
    EXPECT_LT(manager->ExitTime(), 0.0f);
    PressBack();
    EXPECT_FALSE(engine::App::QuitRequested()) << "the second press came too late";
    Step(2);
    PressBack();
    EXPECT_TRUE(engine::App::QuitRequested());
}

// The window runs on game time: while it stands still, the window stays open.
TEST_F(EscapeManagerTest, QuitWindowFollowsGameTime) {
    MakeManager({});
    PressBack();
    BetterTimer::Timescale = 0.0f;
    Step(60);
    PressBack();
    EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(EscapeManagerTest, NoQuittingWithoutAWindowLength) {
    EscapeManager* manager = MakeManager({});
    manager->SetExitDoubleTapTime(0.0f);
    PressBack();
    PressBack();
    EXPECT_FALSE(engine::App::QuitRequested());
    EXPECT_LT(manager->ExitTime(), 0.0f);
}

}  // namespace
