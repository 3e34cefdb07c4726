// The second and third stages' lessons in the real gameplay scene, on a fresh profile with the
// match started from the menu, played through the pointer onto what the scene marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/matchui/Tutorials/LaterTutorials.h"
#include "src/matchui/Tutorials/TutorialTarget.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/MatchPointer.h"

namespace {

class SkillsTutorialScene : public testsupport::GameplaySceneWorld {};

// The skills lesson of the third stage, played through the pointer: the skill bar and the shop
// wait for it; a cast of the gadget onto the marked point of the path spends a charge and moves
// it to the tower phase; buying a tower finishes it.
TEST_F(SkillsTutorialScene, SkillsLessonOnStageThreeThroughThePointer) {
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    GameData::SetStage_Current(2);

    ASSERT_NE(LoadStage(2), nullptr);
    Step();
    auto* lesson = engine::FindAnyOf<SkillsTutorial>();
    auto* shop = engine::FindAnyOf<ShopBehaviour>();
    auto* bar = engine::FindAnyOf<SkillBarBehaviour>();
    auto* camera = engine::FindAnyOf<engine::Camera>(true);
    ASSERT_TRUE(lesson && shop && bar && camera);
    ASSERT_FALSE(bar->GetSkillItems().empty()) << "the later stages bring a gadget";
    SkillItemUI* item = bar->GetSkillItems().front().Get();
    const int charges = item->GetAmount();
    ASSERT_GT(charges, 0);
    auto* castPoint = engine::FindAnyOf<FirstSkillTutorialSource>();
    ASSERT_NE(castPoint, nullptr) << "the scene marks the path where the skill goes";

    EXPECT_TRUE(bar->IsActionBlocked());
    EXPECT_TRUE(shop->IsActionBlocked());
    for (int frame = 0; frame < 60 * 60 && !lesson->IsRunning(); ++frame) Step();
    ASSERT_TRUE(lesson->IsRunning());
    EXPECT_FALSE(bar->IsActionBlocked());
    EXPECT_EQ(lesson->GetInstructions(0).FocusTarget.Get(), item->GetTransform());

    testsupport::DragWithPointer(testsupport::ScreenOfElement(*item->GetSceneObject()),
                                 testsupport::ScreenOfWorld(*camera, *castPoint->GetSceneObject()), [this] { Step(); });
    Step(10);
    ASSERT_EQ(item->GetAmount(), charges - 1) << "the cast spent a charge";
    ASSERT_EQ(lesson->CurrentStep(), SkillsTutorial::TowerStep);
    bool done = false;
    EXPECT_FALSE(GameData::GetTutorialsDone().TryGetValue(std::string(SkillsTutorial::Id), done) && done);

    // The tower goes where the drop step points: the cell the scene marks.
    auto* slot = lesson->GetInstructions(SkillsTutorial::TowerStep).FocusTarget.Get();
    auto* marker = engine::FindAnyOf<FirstTowerTutorialSource>();
    ASSERT_NE(marker, nullptr);
    CellBehaviour* cell = marker->GetComponent<CellBehaviour>();
    ASSERT_TRUE(slot && cell);
    // The fourth slot of a fresh profile is still locked: the lesson points at one it can buy.
    ASSERT_EQ(shop->GetShopItems().size(), 4u);
    ASSERT_TRUE(shop->GetShopItems()[3]->IsLocked());
    EXPECT_EQ(slot, shop->GetShopItems()[0]->GetTransform());
    const int cash = LevelManager::Cash();
    testsupport::DragWithPointer(testsupport::ScreenOfElement(*slot->GetSceneObject()),
                                 testsupport::ScreenOfWorld(*camera, *cell->GetSceneObject()), [this] { Step(); });
    EXPECT_NE(cell->GetGamePiece(), nullptr) << "the board took the tower";
    Step(10);
    EXPECT_LT(LevelManager::Cash(), cash);
    EXPECT_FALSE(lesson->IsRunning());
    EXPECT_TRUE(GameData::GetTutorialsDone().TryGetValue(std::string(SkillsTutorial::Id), done) && done);
}

class DestructibleTutorialScene : public testsupport::GameplaySceneWorld {};

// The destructible lesson of the second stage, played through the pointer: towers bought from
// the slot it points at until nothing is affordable, then a tap on the rock it points at.
TEST_F(DestructibleTutorialScene, DestructibleLessonOnStageTwoThroughThePointer) {
    MatchSeams::Operations fromMenu;
    fromMenu.BootControllerExists = [] { return true; };
    MatchSeams::Install(fromMenu);
    GameData::SetStage_Current(1);

    ASSERT_NE(LoadStage(1), nullptr);
    Step();
    auto* lesson = engine::FindAnyOf<DestructibleTutorial>();
    auto* shop = engine::FindAnyOf<ShopBehaviour>();
    auto* camera = engine::FindAnyOf<engine::Camera>(true);
    auto* dropMarker = engine::FindAnyOf<FirstTowerTutorialSource>();
    auto* rockMarker = engine::FindAnyOf<SecondTowerTutorialSource>();
    ASSERT_TRUE(lesson && shop && camera && dropMarker && rockMarker);
    CellBehaviour* rock = rockMarker->GetComponent<CellBehaviour>();
    ASSERT_TRUE(rock && rock->HasInteractable()) << "the scene marks the second stage's rock";
    EXPECT_TRUE(shop->IsActionBlocked());
    for (int frame = 0; frame < 60 * 60 && !lesson->IsRunning(); ++frame) Step();
    ASSERT_TRUE(lesson->IsRunning());

    // Outside its cut-out the cover takes the touches, so every drop goes onto the marked cell:
    // a tower, then a merge onto it, until no open slot is affordable (the prices do not add up
    // to the cash exactly).
    CellBehaviour* cell = dropMarker->GetComponent<CellBehaviour>();
    ASSERT_NE(cell, nullptr);
    int purchases = 0;
    for (; purchases < 4 && lesson->CurrentStep() == 0; ++purchases) {
        auto* slot = lesson->GetInstructions(0).FocusTarget.Get();
        ASSERT_NE(slot, nullptr);
        const int cash = LevelManager::Cash();
        testsupport::DragWithPointer(testsupport::ScreenOfElement(*slot->GetSceneObject()),
                                     testsupport::ScreenOfWorld(*camera, *cell->GetSceneObject()), [this] { Step(); });
        Step(10);
        ASSERT_LT(LevelManager::Cash(), cash) << "purchase " << purchases;
    }
    EXPECT_GT(LevelManager::Cash(), 0);
    ASSERT_GE(purchases, 2) << "the first purchase leaves cash";
    ASSERT_EQ(lesson->CurrentStep(), DestructibleTutorial::TapStep);
    bool done = false;
    EXPECT_FALSE(GameData::GetTutorialsDone().TryGetValue(std::string(DestructibleTutorial::Id), done) && done);

    testsupport::TapWithPointer(testsupport::ScreenOfWorld(*camera, *rock->GetSceneObject()), [this] { Step(); });
    Step(2);
    EXPECT_FALSE(lesson->IsRunning());
    EXPECT_TRUE(GameData::GetTutorialsDone().TryGetValue(std::string(DestructibleTutorial::Id), done) && done);
}

}  // namespace
