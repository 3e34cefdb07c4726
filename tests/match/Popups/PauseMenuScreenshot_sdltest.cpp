// The pause menu as the player sees it: the real gameplay scene on the first stage, drawn by
// the SDL front end, with the menu open over the dimmed board.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Popups/PauseMenu.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempStore.h"

namespace {

class PauseMenuScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:

};

TEST_F(PauseMenuScreenshot, TheMenuOpensOverTheDimmedBoard) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    const engine::RgbaImage before = Draw();
    auto* menu = engine::FindAnyOf<PauseMenu>(true);
    ASSERT_NE(menu, nullptr);
    menu->Show(false);
    Step();
    ASSERT_TRUE(menu->IsOpen());
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "pause_menu.png", image);

    // The canvas is 1080 x 1920 on 270 x 480 pixels: a quarter. The panel (860 x 1200) is
    // centred; its buttons sit 340, 200 and 40 above its bottom edge, 130 high (probed beside
    // their words).
    const engine::Color panel{0.191f, 0.218f, 0.275f, 1.0f};
    const engine::Color mainButton{0.949f, 0.663f, 0.231f, 1.0f};
    const engine::Color secondaryButton{0.231f, 0.510f, 0.839f, 1.0f};
    // Three quarters of the ink over the screen's background.
    const engine::Color dimmed{0.25f * 0.1f + 0.75f * 0.106f, 0.25f * 0.1f + 0.75f * 0.122f,
                               0.25f * 0.1f + 0.75f * 0.165f, 1.0f};
    const engine::Vector2 cell{112.0f, 358.0f};
    ExpectPixels(before, {{cell, {0.427f, 0.733f, 0.478f, 1.0f}, "a buildable cell of the board before the pause"}});
    ExpectPixels(image, {
                            {cell, panel, "the menu's panel lies over the board"},
                            {{10.0f, 300.0f}, dimmed, "the screen beside the panel is dimmed"},
                            {{75.0f, 191.0f}, mainButton, "resume"},
                            {{75.0f, 156.0f}, secondaryButton, "restart"},
                            {{75.0f, 116.0f}, secondaryButton, "give up"},
                            {{135.0f, 216.0f}, panel, "between the switches and the buttons"},
                        });
}

}  // namespace
