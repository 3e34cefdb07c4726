// Tests of the screen base: Show's quest value, the screen views on activation and
// deactivation, and the default close and back-key handling of screens and popups.
#include "src/gamedata/Screens/Screen.h"

#include <gtest/gtest.h>

#include "tests/gamedata/Screens/ScreenWorld.h"

namespace {

using testsupport::TestPopup;
using testsupport::TestScreen;
using Calls = std::vector<std::string>;

class ScreenTest : public testsupport::ScreenWorld {};

TEST_F(ScreenTest, ShowCountsEveryCallAndActivates) {
    TestScreen* screen = MakeScreen();
    EXPECT_FALSE(screen->IsOpen());
    screen->Show();
    EXPECT_TRUE(screen->IsOpen());
    screen->Show();
    EXPECT_EQ(QuestValue("Screen_screen.test"), 2);
    EXPECT_EQ(GameData::GetDailyQuestValues()["Screen_screen.test"], 2);
    EXPECT_EQ(Views(), (Calls{"ScreenView(screen.test|True)"}));
    screen->Hide();
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(Views(), (Calls{"ScreenView(screen.test|True)", "ScreenView(screen.test|False)"}));
}

TEST_F(ScreenTest, EmptyNameCountsThePrefixAloneAndReportsNoViews) {
    TestScreen* screen = MakeScreen("");
    screen->Show();
    screen->Hide();
    TestPopup* popup = MakePopup();
    popup->name = "";
    popup->Show(false);
    popup->SilentHide();
    EXPECT_EQ(QuestValue("Screen_"), 1);
    EXPECT_EQ(QuestValue("Popup_"), 1);
    EXPECT_TRUE(Views().empty());
}

// Views follow the scene object's active state, however it changes; open means its own flag.
TEST_F(ScreenTest, ViewsFollowActivationAndOpenIsTheOwnFlag) {
    auto* parent = engine::SceneObject::Create("menu");
    TestScreen* screen = MakeScreen();
    screen->GetTransform()->SetParent(parent->GetTransform());
    screen->GetSceneObject()->SetActive(true);
    parent->SetActive(false);
    EXPECT_TRUE(screen->IsOpen()) << "its own flag, whatever its parents";
    parent->SetActive(true);
    EXPECT_EQ(Views(), (Calls{"ScreenView(screen.test|True)", "ScreenView(screen.test|False)",
                              "ScreenView(screen.test|True)"}));
}

TEST_F(ScreenTest, TypedScreenFormsShowLikeThePlainOne) {
    class Settled : public ScreenBaseOf<bool, bool, bool> {
    public:
        std::string AnalyticsScreenName() const override { return "screen.peek"; }
        void Show(bool a, bool b, bool c) override {
            flags = (a ? 4 : 0) + (b ? 2 : 0) + (c ? 1 : 0);
            ScreenBaseOf::Show(a, b, c);
        }
        int flags = 0;
    };
    auto* object = engine::SceneObject::Create("peek");
    object->SetActive(false);
    auto* screen = object->AddComponent<Settled>();
    screen->Show(true, false, true);
    EXPECT_EQ(screen->flags, 5);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(QuestValue("Screen_screen.peek"), 1);
}

// The back key on a screen that keeps the default handling presses its close button: click,
// light haptic, then Hide: a plain deactivation for a screen, the animated close for a popup.
TEST_F(ScreenTest, BackKeyDefaultIsTheCloseButton) {
    MakeFeedback();
    TestScreen* screen = MakeScreen();
    screen->Show();
    screen->HandleEscape();
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(LightHaptics(), 1u);
    EXPECT_FALSE(screen->IsOpen());

    Step(5);  // past the haptics cooldown
    TestPopup* popup = MakePopup();
    popup->Show(false);
    popup->HandleEscape();
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(LightHaptics(), 2u);
    EXPECT_TRUE(popup->IsOpen()) << "animated";
    EXPECT_GT(FramesUntil([&] { return !popup->IsOpen(); }), 10);
    EXPECT_EQ(popup->calls, (Calls{"open false inactive", "hide inactive"}));
}

}  // namespace
