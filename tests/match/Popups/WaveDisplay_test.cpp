// The wave display: its text per stage mode, counting waves without the gold-rush ones, the
// bar easing towards the killed share while the match plays, the counter's pop, and the wave
// calls of the match controller.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "src/match/Popups/WaveDisplay.h"
#include "tests/match/Popups/PopupsWorld.h"

namespace popuptests {
namespace {

// An eighth of a second is exact in binary, so stepped frames add up without rounding and the
// expected bar positions can be worked out by hand.
constexpr float Frame = 0.125f;

// Both a component, so it can sit on a scene object, and the display's tween interface, so each
// call to Scale is counted instead of animated.
struct CountingTween : engine::Component, WaveDisplay::IScaleTween {
    int pops = 0;
    void Scale() override { ++pops; }
};

class WaveDisplayTest : public PopupsWorld {
protected:
    WaveDisplay* MakeDisplay() {
        engine::SceneObject* object = engine::UI::CreateElement("WaveDisplay");
        // The object stays inactive until every reference below is filled in, so whatever the
        // display does on becoming active finds its label, slider, panel and tween.
        object->SetActive(false);
        auto* display = object->AddComponent<WaveDisplay>();
        display->_wavesText = engine::UI::Create<engine::TextLabel>("Waves", object);
        display->_waveTextsDisplay = {display->_wavesText->GetSceneObject()};
        display->_waveProgressSlider = engine::UI::Create<engine::Slider>("Progress", object);
        display->_goldRushPanel = engine::UI::CreateElement("GoldRush", object);
        tween = engine::UI::Create<CountingTween>("Tween", object);
        // The display is given the scene object, not the component; the fixture keeps the
        // component pointer to read the count.
        display->_scaleTween = tween->GetSceneObject();
        object->SetActive(true);
        return display;
    }
    static std::string Text(const WaveDisplay& display) { return display._wavesText->Text(); }
    static bool GoldRushShown(const WaveDisplay& display) { return display._goldRushPanel->ActiveSelf(); }
    static float Bar(const WaveDisplay& display) { return display._waveProgressSlider->Value(); }

    // Belongs to the display made last: a second MakeDisplay replaces it, and it is null before
    // the first.
    CountingTween* tween = nullptr;
};

TEST_F(WaveDisplayTest, TheTextShowsTheTotalOutsideEndlessAndDemoPlay) {
    struct Case {
        StageMode mode;
        const char* text;
        bool textsShown;
    };
    const Case cases[] = {
        {StageMode::Normal, "3 / 20", true},
        {StageMode::RandomWeapons, "3 / 20", true},
        {StageMode::Endless, "3", true},
        {StageMode::Preview, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // This static is the only input that differs between the cases, so it is set before the
        // display is made and reads its mode.
        GameData::StageMode_Selected = c.mode;
        WaveDisplay* display = MakeDisplay();
        display->UpdateMode();
        display->UpdateTotalWaves(20);
        // The 0 starts the count at 1 and the two calls after it add one each, which gives the 3
        // in every expected text.
        display->UpdateCurrentWave(0);
        display->UpdateCurrentWave(1);
        display->UpdateCurrentWave(2);
        // The text is checked even for Preview, where the label is hidden but still written.
        EXPECT_EQ(Text(*display), c.text);
        EXPECT_EQ(display->_wavesText->GetSceneObject()->ActiveSelf(), c.textsShown);
        // Destroyed at once, so the next case's display never shares the static wave calls with
        // this one.
        engine::DestroyNow(display->GetSceneObject());
    }
}

TEST_F(WaveDisplayTest, AGoldRushWaveShowsTheBannerAndIsNotCounted) {
    WaveDisplay* display = MakeDisplay();
    display->UpdateTotalWaves(5);
    display->UpdateCurrentWave(0);
    display->UpdateCurrentWave(7);  // only a 0 means anything: the number counts one on
    EXPECT_EQ(Text(*display), "2 / 5");
    display->SetGoldRush();
    EXPECT_TRUE(GoldRushShown(*display));
    EXPECT_EQ(display->DisplayedWave(), 2);
    // Again just a number that is not 0: the count goes from 2 to 3, as the gold-rush wave left it
    // alone, and the banner goes away.
    display->UpdateCurrentWave(3);
    EXPECT_EQ(Text(*display), "3 / 5");
    EXPECT_FALSE(GoldRushShown(*display));
    display->UpdateCurrentWave(0);
    EXPECT_EQ(Text(*display), "1 / 5") << "a 0 starts the count again";
}

TEST_F(WaveDisplayTest, TheBarEasesTowardsTheKilledShareOnlyWhileTheMatchPlays) {
    WaveDisplay* display = MakeDisplay();
    display->UpdateCurrentProgress(0.5f);
    Step(1, Frame);
    // One frame moves it by the gap x fill time x frame time: 0.5 x 0.5 x 0.125.
    EXPECT_NEAR(Bar(*display), 0.03125f, 1e-5f);
    LevelManager::Pause(true);
    Step(10, Frame);
    EXPECT_NEAR(Bar(*display), 0.03125f, 1e-5f) << "paused";
    LevelManager::Pause(false);
    // Each frame leaves 15/16 of the gap, so 400 frames of uninterrupted easing would bring it to
    // almost nothing. The lower bound below therefore shows that the easing stops early.
    Step(400, Frame);
    EXPECT_LT(std::abs(Bar(*display) - 0.5f), WaveDisplay::ProgressTolerance);
    EXPECT_GT(std::abs(Bar(*display) - 0.5f), 0.009f) << "it stops once within the tolerance";

    // No frame is stepped before the check, so a 0 skips the easing and drops the bar straight
    // from nearly 0.5.
    display->UpdateCurrentProgress(0.0f);
    EXPECT_EQ(Bar(*display), 0.0f) << "a new wave's zero is set at once";
    display->UpdateCurrentProgress(0.8f);
    display->UpdateCurrentWave(1);
    EXPECT_EQ(Bar(*display), 0.0f);
}

TEST_F(WaveDisplayTest, WithTheFixedABTableTheCounterNeverPops) {
    WaveDisplay* display = MakeDisplay();
    // One start of the count and three steps up, none of which may reach the tween.
    for (int wave = 0; wave < 4; ++wave) display->UpdateCurrentWave(wave);
    EXPECT_EQ(tween->pops, 0);
}

TEST_F(WaveDisplayTest, TheControllerSetsItUpAndReachesItThroughItsWaveCalls) {
    WaveDisplay* display = MakeDisplay();
    Step(1, Frame);  // Start takes the controller's mode and total
    EXPECT_EQ(display->TotalWaves(), level->TotalDisplayWaves());
    EXPECT_EQ(Text(*display), "1 / 1");
    EXPECT_EQ(display->GetRectTransform(), display->GetTransform());

    // The live display fills in these static calls; the assertion ends the test before an empty
    // one is called.
    ASSERT_NE(LevelManager::WaveCalls::ShowWave, nullptr);
    LevelManager::WaveCalls::ShowWave(2);
    EXPECT_EQ(display->DisplayedWave(), 2);
    LevelManager::WaveCalls::ShowGoldRush();
    EXPECT_TRUE(GoldRushShown(*display));
    LevelManager::WaveCalls::ShowWaveProgress(0.25f);
    // No frame has run since the call, so the target is read rather than the bar.
    EXPECT_EQ(display->TargetProgress(), 0.25f);

    // Immediate destruction, because the next lines expect the static calls and the current
    // display to be cleared already.
    engine::DestroyNow(display->GetSceneObject());
    EXPECT_EQ(LevelManager::WaveCalls::ShowWave, nullptr);
    EXPECT_EQ(WaveDisplay::Current(), nullptr);
}

}  // namespace
}  // namespace popuptests
