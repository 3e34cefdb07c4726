// The first lesson in the real gameplay scene of the first stage, on a fresh profile with the
// match started from the menu: the lessons, their steps and the board markers come from the
// scene, the shop waits for the lesson, and the player finishes it by buying a tower with the
// pointer onto the cell it points at.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/matchui/Tutorials/FirstStageTutorials.h"
#include "src/matchui/Tutorials/TutorialTarget.h"
#include "src/services/Tutorials/TutorialManager.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchPointer.h"

namespace {

class FirstStageTutorialsScene : public testsupport::GameplaySceneWorld {};

TEST_F(FirstStageTutorialsScene, FirstTowerLessonOnStageOneThroughThePointer) {
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    GameData::SetStage_Current(0);

    ASSERT_NE(LoadStage(0), nullptr);
    Step();
    auto* shop = engine::FindAnyOf<ShopBehaviour>(true);
    auto* camera = engine::FindAnyOf<engine::Camera>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(camera, nullptr);
    PlacementSystem* board = shop->GetPlacementSystem();
    ASSERT_NE(board, nullptr);
    // The lessons, their steps and the overlay come from the gameplay scene.
    auto* lesson = engine::FindAnyOf<FirstTowerTutorial>();
    ASSERT_NE(lesson, nullptr);
    ASSERT_EQ(lesson->StepCount(), 2);
    auto* row = dynamic_cast<engine::RectNode*>(shop->_shopLayoutNode.Get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(lesson->GetInstructions(0).FocusTarget.Get(), row);
    auto* manager = engine::FindAnyOf<TutorialsManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetTutorialManager(), nullptr);
    // The scene marks a cell of the stage's board for the first tower.
    auto* source = engine::FindAnyOf<FirstTowerTutorialSource>();
    ASSERT_NE(source, nullptr);
    CellBehaviour* cell = source->GetComponent<CellBehaviour>();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetGamePiece(), nullptr);

    // Until the first enemy is past its start the lesson is not running, and the shop waits.
    EXPECT_TRUE(shop->IsActionBlocked());
    for (int frame = 0; frame < 60 * 60 && !lesson->IsRunning(); ++frame) {
        ASSERT_TRUE(shop->IsActionBlocked());
        Step();
    }
    ASSERT_TRUE(lesson->IsRunning()) << "the first enemy came past its start";
    EXPECT_FALSE(shop->IsActionBlocked());
    ShopItemUI* slot = shop->GetShopItems().front().Get();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(lesson->GetInstructions(0).FocusTarget.Get(), slot->GetTransform());
    EXPECT_TRUE(manager->GetTutorialManager()->GetCoverImage()->IsOn());
    // The drop step points at the marked cell, through the rectangle that follows its marker.
    auto* target = engine::FindAnyOf<FirstTowerTutorialTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(lesson->GetInstructions(1).FocusTarget.Get(), engine::RectOf(target));
    const engine::Vector2 over = testsupport::ScreenOfElement(*target->GetSceneObject());
    const engine::Vector2 onCell = testsupport::ScreenOfWorld(*camera, *cell->GetSceneObject());
    EXPECT_NEAR(over.x, onCell.x, 2.0f);
    EXPECT_NEAR(over.y, onCell.y, 2.0f);

    const int cash = LevelManager::Cash();
    testsupport::DragWithPointer(testsupport::ScreenOfElement(*slot->GetSceneObject()),
                                 testsupport::ScreenOfWorld(*camera, *cell->GetSceneObject()), [this] { Step(); });
    ASSERT_NE(cell->GetGamePiece(), nullptr) << "the board took the tower";
    EXPECT_LT(LevelManager::Cash(), cash);
    EXPECT_EQ(lesson->CurrentStep(), 1) << "the drag moved the lesson on";
    Step(10);
    EXPECT_FALSE(lesson->IsRunning());
    bool done = false;
    EXPECT_TRUE(GameData::GetTutorialsDone().TryGetValue(std::string(FirstTowerTutorial::Id), done) && done);
}

}  // namespace
