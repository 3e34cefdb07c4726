// The pause menu: it opens only while the match plays and pauses it, the demo stage ends
// instead, its switches write the settings, and give-up, restart and the controller's calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Popups/PauseMenu.h"
#include "src/services/SettingsManager.h"
#include "src/services/TranslationsService.h"
#include "src/services/UI/UIToggle.h"
#include "tests/match/Popups/PopupsWorld.h"
#include "tests/support/FakeLocalizationProvider.h"

namespace popuptests {
namespace {

// The menu has no effect time, so it opens and closes within the call and the tests can check it
// without stepping a frame.
class PauseMenuTest : public PopupsWorld {
protected:
    // The provider is held statically by the service and would otherwise stay in place for later
    // tests.
    ~PauseMenuTest() override { TranslationsService::SetProvider(nullptr); }

    // Restart runs this again through the virtual call, which rebuilds the menu and its switches
    // and renews the fixture's pointers.
    void SetUp() override {
        PopupsWorld::SetUp();
        auto texts = std::make_shared<testsupport::FakeLocalizationProvider>();
        texts->Add("en", "StageValue", "Stage [Value]");
        TranslationsService::SetProvider(texts);
        menu = MakePopup<PauseMenu>("PauseMenu");
        // The loop goes over the addresses of the members, so each new switch is stored in the
        // fixture itself and not in a copy of the pointer.
        for (auto* toggle : {&bgm, &sfx, &vibration}) *toggle = engine::UI::Create<UIToggle>("Toggle", menu->GetSceneObject());
        menu->_bgmToggle = bgm;
        menu->_sfxToggle = sfx;
        menu->_vibrationToggle = vibration;
        menu->_txtStage = engine::UI::Create<engine::TextLabel>("Stage", menu->GetSceneObject());
    }

    // The scene objects own these. After a Restart the old values are gone, so a test must not
    // keep its own copies across one.
    PauseMenu* menu = nullptr;
    UIToggle* bgm = nullptr;
    UIToggle* sfx = nullptr;
    UIToggle* vibration = nullptr;
};

TEST_F(PauseMenuTest, OpeningPausesTheMatchWithTheCurrentSettingsAndClosingResumesIt) {
    // The selected stage counts from zero while the label counts from one: 2 is shown as "Stage
    // 3".
    GameData::SetStage_Selected(2);
    SettingsManager::SetSound_Background(false);
    SettingsManager::SetSound_SFX(true);
    SettingsManager::SetHaptics(false);
    int changes = 0;
    // The listeners are added before the menu opens, so a change raised while it fills in the
    // settings would be counted.
    for (UIToggle* toggle : {bgm, sfx, vibration}) toggle->ValueChanged().AddListener([&](bool) { ++changes; });

    menu->Show(true);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_FALSE(LevelManager::IsPlaying());
    EXPECT_EQ(menu->_txtStage->Text(), "Stage 3");
    EXPECT_FALSE(bgm->Value());
    EXPECT_TRUE(sfx->Value());
    EXPECT_FALSE(vibration->Value());
    EXPECT_EQ(changes, 0) << "the switches take the settings without raising their change";

    menu->Hide();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(LevelManager::IsPlaying());
    EXPECT_EQ(PauseStatuses("Falkrim_GameplayPaused"), (std::vector<bool>{true, false}));
}

TEST_F(PauseMenuTest, TheMenuStaysClosedWhileTheMatchIsNotPlaying) {
    struct Case {
        const char* why;
        // A plain function pointer is enough because the cases capture nothing and reach the match
        // through LevelManager's static functions.
        void (*stop)();
    };
    const Case cases[] = {
        {"paused by another popup", [] { LevelManager::Pause(true); }},
        {"no lives left", [] { LevelManager::ChangeHealth(-LevelManager::Health()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Restart();
        // The match is stopped after the restart, which would otherwise set it playing again.
        // Taking away the current health brings it to exactly zero, whatever the starting value.
        c.stop();
        menu->Show(true);
        EXPECT_FALSE(menu->IsOpen());
        // A menu that refuses to open must not report a pause either.
        EXPECT_TRUE(PauseStatuses("Falkrim_GameplayPaused").empty());
    }
}

TEST_F(PauseMenuTest, InTheDemoStageThePauseEndsTheDemoAsALoss) {
    struct EndScreen {
        bool win;
        int level, wave, totalWaves, loops;
        bool skipDelay;
    };
    std::vector<EndScreen> screens;
    MatchSeams::Operations seams;
    // The recorder stores the arguments of each call in order, so the test can check both that the
    // end screen was asked for once and what it was told.
    seams.ShowEndLevelScreen = [&](bool win, int level, int wave, int total, int loops, bool skipDelay) {
        screens.push_back({win, level, wave, total, loops, skipDelay});
    };
    MatchSeams::Install(seams);
    // Index 4 is reported to the end screen as level 5.
    GameData::SetStage_Selected(4);
    GameData::StageMode_Selected = StageMode::Preview;

    menu->Show(true);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(LevelManager::IsPlaying());
    // An assertion, because the lines below read the first element.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_FALSE(screens[0].win);
    EXPECT_EQ(screens[0].level, 5);
    EXPECT_EQ(screens[0].wave, 1);
    EXPECT_EQ(screens[0].totalWaves, 1);
    EXPECT_EQ(screens[0].loops, 0);
    EXPECT_TRUE(screens[0].skipDelay);
}

TEST_F(PauseMenuTest, EachSwitchWritesItsOwnSetting) {
    struct Case {
        const char* name;
        UIToggle* toggle;
        bool (*setting)();
    };
    // The table copies the switch pointers, so this loop must not call Restart as the table above
    // does.
    const Case cases[] = {
        {"music", bgm, &SettingsManager::Sound_Background},
        {"sound effects", sfx, &SettingsManager::Sound_SFX},
        {"vibration", vibration, &SettingsManager::Haptics},
    };
    menu->Show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing false and then true changes the setting at least once, whatever it was before,
        // so a switch that writes nothing cannot pass.
        for (bool value : {false, true}) {
            c.toggle->SetValue(value);
            EXPECT_EQ(c.setting(), value);
        }
    }
}

TEST_F(PauseMenuTest, GivingUpClosesTheMenuAndLosesTheMatch) {
    menu->Show(true);
    menu->Button_GiveUp();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(LevelManager::GameEnded());
    ASSERT_TRUE(MatchSeams::LastResult().has_value());
    // Giving up here counts as Lose, while the continue button of the connection notice ends with
    // the outcome GiveUp.
    EXPECT_EQ(MatchSeams::LastResult()->outcome, MatchSeams::MatchResult::Outcome::Lose);
}

TEST_F(PauseMenuTest, RestartReportsTheGiveUpCountsTheAttemptAndStartsAgain) {
    int starts = 0;
    MatchSeams::Operations seams;
    seams.StageStartAnalyticsEvent = [&](bool pvp) {
        EXPECT_FALSE(pvp);
        ++starts;
    };
    seams.BootControllerExists = [] { return true; };  // reload through the level loader
    MatchSeams::Install(seams);
    GameData::SetStage_Selected(1);
    GameData::SetTotalAttempts(4);
    menu->Show(true);
    // Drops what was recorded during set-up and opening, so that the failures found below come
    // from the restart button.
    analytics->Clear();

    menu->Button_Restart();
    EXPECT_EQ(GameData::TotalAttempts(), 5);
    EXPECT_EQ(starts, 1);
    std::vector<std::string> failures;
    for (const auto& event : analytics->Events()) {
        if (event.name != "StageFailed" && event.name != "LevelFailed") continue;
        failures.push_back(event.name + "(" + event.args + ")");
        const auto reason = event.parameters.find("Falkrim_Reason");
        // The iterator is read on the next line, so a missing parameter has to stop the test here.
        ASSERT_NE(reason, event.parameters.end());
        EXPECT_EQ(std::get<std::string>(reason->second), "Restart");
    }
    // Both the order and the number are checked: the stage failure comes first, then the level
    // failure, once each. Their arguments say "giveup" although the reason parameter says
    // "Restart".
    EXPECT_EQ(failures, (std::vector<std::string>{"StageFailed(1|1|giveup)", "LevelFailed(1|giveup)"}));
}

TEST_F(PauseMenuTest, TheControllerOpensTheMenuWhenTheGameLosesFocusAndClosesItAtNoLives) {
    // Called directly on the controller, whose own frame the fixture has switched off. No frame is
    // stepped in this test, so opening and closing must both happen inside the calls.
    level->OnAppFocus(false);
    ASSERT_TRUE(menu->IsOpen());
    level->OnAppFocus(true);
    EXPECT_TRUE(menu->IsOpen()) << "resuming leaves the menu to the player";

    // With no lives left the controller closes the menu itself, although regaining focus did not.
    LevelManager::ChangeHealth(-LevelManager::Health());
    EXPECT_FALSE(menu->IsOpen());
}

}  // namespace
}  // namespace popuptests
