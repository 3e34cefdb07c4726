// The match HUD as the player sees it: the real gameplay scene on the first stage, drawn by the
// SDL front end, with the double-speed button held through the pointer and the boss banner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Offers/FreeTowerButton.h"
#include "src/matchui/Offers/SpeedUpButton.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

class MatchHudScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    void SetUp() override {
        GameplaySceneWorldOf::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameplaySceneWorldOf::TearDown();
    }
};

TEST_F(MatchHudScreenshot, TheTopBarTheSpeedButtonAndTheBossBannerInAMatch) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();

    // The counters show the match's lives and cash.
    const auto* lives = engine::FindAnyOf<LevelManager>(true)->_healthTexts.at(0).Get();
    const auto* cash = engine::FindAnyOf<LevelManager>(true)->_shopCoinsTexts.at(0).Get();
    ASSERT_TRUE(lives && cash);
    EXPECT_EQ(lives->Text(), std::to_string(LevelManager::Health()));
    EXPECT_EQ(cash->Text(), std::to_string(LevelManager::Cash()));
    const auto* offer = engine::FindAnyOf<FreeTowerButton>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->_button->ActiveSelf()) << "no free-tower offer on the first stage";
    ASSERT_EQ(offer->_optionalGamePieceDatas.size(), 3u);
    for (const auto& tower : offer->_optionalGamePieceDatas) EXPECT_NE(tower, nullptr) << "the offer's towers load";

    // The canvas is 1080 x 1920 on 270 x 480 pixels: a quarter. The speed button (140 x 140)
    // stands 30 from the right edge and 200 below the top: pixels 227.5..262.5 across and
    // 395..430 up; its "x1" sits in its middle, so the face is probed left of the text.
    const engine::Color buttonFace{0.949f, 0.663f, 0.231f, 1.0f};
    const engine::Vector2 speedButton{245.0f, 412.0f};
    const engine::Vector2 speedFace{231.0f, 412.0f};
    auto* button = engine::FindAnyOf<SpeedUpButton>(true);
    ASSERT_NE(button, nullptr);
    const auto* speedText = button->_speedText.Get();
    EXPECT_EQ(speedText->Text(), "x1");

    engine::Input::PointerDown(speedButton);
    Step();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f) << "held on touch-down";
    EXPECT_EQ(speedText->Text(), "x2");
    Step(6);
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 2.0f);
    const engine::RgbaImage held = Draw();
    engine::Input::PointerUp(speedButton);
    Step();
    EXPECT_FLOAT_EQ(BetterTimer::Timescale, 1.0f) << "released";
    EXPECT_EQ(speedText->Text(), "x1");
    Step(12);  // the press scaling settles

    // The boss banner (720 x 120, 250 below the top, centred) pops enlarged and settles back.
    const engine::Color bossBanner{0.62f, 0.18f, 0.22f, 1.0f};
    const engine::Vector2 bannerSide{56.0f, 402.0f};
    LevelManager::OnSpawnedBoss().Raise();
    Step(30);
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT")) {
        engine::WritePng(std::filesystem::path(out) / "match_hud.png", image);
        engine::WritePng(std::filesystem::path(out) / "match_hud_speed_held.png", held);
    }
    ExpectPixels(image, {
                            {speedFace, buttonFace, "the speed button's face"},
                            {bannerSide, bossBanner, "the boss banner beside its words"},
                        });
    Step(60);
    const engine::RgbaImage after = Draw();
    EXPECT_FALSE(Near(Probe(after, 56, 402), bossBanner, 3)) << "the banner hides once its pop ends";
}

}  // namespace

namespace {

TEST_F(MatchHudScreenshot, APvpMatchShowsTheRivalPanel) {
    GameData::Multiplayer_Mode = 0;
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    const LevelManager* level = engine::FindAnyOf<LevelManager>(true);
    ASSERT_EQ(level->_multiplayerToggleDisplay.size(), 1u);
    EXPECT_TRUE(level->_multiplayerToggleDisplay[0]->ActiveSelf());
    // The rival's own player writes its name and lives there; the counters are the controller's.
    ASSERT_NE(level->_aiHealthTexts.at(0).Get(), nullptr);
    ASSERT_NE(level->_aiPlayerNameText.Get(), nullptr);
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "match_hud_pvp.png", image);
}

}  // namespace
