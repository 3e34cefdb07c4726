// The first lesson as the player sees it: the real gameplay scene of the first stage on a fresh
// profile started from the menu, drawn by the SDL front end once the lesson's cover has faded in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/Input.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/matchui/Tutorials/FirstStageTutorials.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/MatchPointer.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

class TutorialOverlayScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    void SetUp() override {
        GameplaySceneWorldOf::SetUp();
        engine::Input::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameplaySceneWorldOf::TearDown();
    }

    static int Brightness(const std::array<int, 4>& pixel) { return pixel[0] + pixel[1] + pixel[2]; }
};

// Outside the cut-out the screen is dimmed; the shop slot to press shows through the cut-out.
TEST_F(TutorialOverlayScreenshot, TheCoverDimsAllButTheSlotToPress) {
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    GameData::SetStage_Current(0);
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step();
    auto* lesson = engine::FindAnyOf<FirstTowerTutorial>();
    auto* shop = engine::FindAnyOf<ShopBehaviour>();
    ASSERT_TRUE(lesson && shop);
    ShopItemUI* slot = shop->GetShopItems().front().Get();
    ASSERT_NE(slot, nullptr);
    const engine::Vector2 slotPoint = testsupport::ScreenOfElement(*slot->GetSceneObject());
    // Low on the board, left of the middle: the board's ground, away from slot and cell.
    const engine::Vector2 groundPoint{40.0f, 300.0f};
    const engine::RgbaImage before = Draw();

    for (int frame = 0; frame < 60 * 60 && !lesson->IsRunning(); ++frame) Step();
    ASSERT_TRUE(lesson->IsRunning());
    Step(60);  // the cover's fade
    const engine::RgbaImage image = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT")) {
        engine::WritePng(std::filesystem::path(out) / "match_tutorial.png", image);
        engine::WritePng(std::filesystem::path(out) / "match_tutorial_before.png", before);
    }

    const auto ground = Probe(image, static_cast<int>(groundPoint.x), static_cast<int>(groundPoint.y));
    const auto groundBefore = Probe(before, static_cast<int>(groundPoint.x), static_cast<int>(groundPoint.y));
    EXPECT_LT(Brightness(ground), Brightness(groundBefore) * 6 / 10) << "the board is dimmed";
    const auto inCut = Probe(image, static_cast<int>(slotPoint.x), static_cast<int>(slotPoint.y));
    const auto inCutBefore = Probe(before, static_cast<int>(slotPoint.x), static_cast<int>(slotPoint.y));
    EXPECT_GT(Brightness(inCut), Brightness(inCutBefore) * 8 / 10) << "the slot shows through the cut-out";
}

}  // namespace
