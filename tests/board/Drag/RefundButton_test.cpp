// Drags through the pointer input on the real board with the real drag controller and sell
// button: drops that land, drops that send the piece back to its anchor cell, and sales over
// the sell button (which decides before the board).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/DragBoardWorld.h"

namespace {

using testsupport::DragBoardWorld;
using Slot = GamePieceLayoutSlot;

class PointerDragTest : public DragBoardWorld {
protected:
    void SetUp() override {
        DragBoardWorld::SetUp();
        StartMatch(BoardTemplate(5, 5, false), 100, 0.5f);
        ASSERT_NE(board, nullptr);
        ball = Tower("weapons.ball", 3);
        wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
        piece = Buy(ball, Cell(1, 1), 25);
        ASSERT_NE(piece, nullptr);
        cashAfterBuying = LevelManager::Cash();
    }

    std::shared_ptr<GamePieceData> ball;
    std::shared_ptr<GamePieceData> wide;
    GamePieceObject* piece = nullptr;
    int cashAfterBuying = 0;
};

TEST_F(PointerDragTest, ADropOnAFreeCellMovesThePiece) {
    UseRealDrag();
    DragWithPointer(ScreenOf(Cell(1, 1)), ScreenOf(Cell(3, 2)));
    EXPECT_EQ(piece->GetCenterCell(), Cell(3, 2));
    EXPECT_EQ(Cell(3, 2)->GetGamePiece(), piece);
    EXPECT_EQ(Cell(1, 1)->GetGamePiece(), nullptr);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FALSE(TowerOf(piece)->paused);  // the drag paused it, the drop resumed it
    EXPECT_FALSE(sell->IsShown());
}

TEST_F(PointerDragTest, APressAndReleaseOnAPieceWithoutTravelIsATapNotADrag) {
    GamePieceObject* other = Buy(wide, Cell(2, 3), 10);
    ASSERT_NE(other, nullptr);
    UseRealDrag();
    // The last drag ended elsewhere: the next press must not count that distance as travel.
    DragWithPointer(ScreenOf(Cell(1, 1)), ScreenOf(Cell(4, 4)));
    ASSERT_EQ(piece->GetCenterCell(), Cell(4, 4));
    int started = 0;
    int cancelled = 0;
    controller->OnStartDragging().Add([&started] { ++started; });
    controller->OnCancelDragging().Add([&cancelled] { ++cancelled; });
    Press(ScreenOf(Cell(2, 3)));
    Step();
    Release();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(other->GetCenterCell(), Cell(2, 3));
    EXPECT_EQ(board->GetCurrentMouseSelected(), Cell(2, 3));
}

TEST_F(PointerDragTest, ADropWhereThePieceCannotGoReturnsItToItsAnchorCell) {
    GamePieceObject* other = Buy(wide, Cell(3, 3), 10);
    ASSERT_NE(other, nullptr);
    Cell(1, 3)->AddInteractable("Blocked");
    UseRealDrag();
    // An interface element over the board, away from the sell button.
    engine::SceneObject* panel =
        engine::UI::CreateElementAt("Panel", controller->GetSceneObject(), {700.0f, 100.0f}, {300.0f, 200.0f});
    panel->AddComponent<engine::Image>();

    struct Case {
        const char* name;
        engine::Vector2 to;
    };
    int started = 0;
    controller->OnStartDragging().Add([&started] { ++started; });
    const Case cases[] = {
        {"over the interface", {850.0f, 200.0f}},
        {"off the cells", ScreenOf(Cell(1, 1)) + engine::Vector2{-600.0f, 0.0f}},
        {"on a cell object", ScreenOf(Cell(1, 3))},
        {"on a piece it can neither merge nor swap with", ScreenOf(Cell(3, 3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = started;
        DragWithPointer(ScreenOf(Cell(1, 1)), c.to);
        EXPECT_EQ(started, before + 1);
        EXPECT_EQ(piece->GetCenterCell(), Cell(1, 1));
        EXPECT_EQ(Cell(1, 1)->GetGamePiece(), piece);
        EXPECT_EQ(other->GetCenterCell(), Cell(3, 3));
        EXPECT_EQ(LevelManager::Cash(), cashAfterBuying - 10);
        EXPECT_EQ(board->GetDragObject(), nullptr);
        EXPECT_FALSE(TowerOf(piece)->paused);
    }
}

TEST_F(PointerDragTest, APieceDroppedOnAnEqualOneMergesIt) {
    GamePieceObject* twin = Buy(ball, Cell(3, 1), 25);
    ASSERT_NE(twin, nullptr);
    UseRealDrag();
    DragWithPointer(ScreenOf(Cell(1, 1)), ScreenOf(Cell(3, 1)));
    EXPECT_EQ(Cell(1, 1)->GetGamePiece(), nullptr);
    ASSERT_EQ(Cell(3, 1)->GetGamePiece(), twin);
    EXPECT_EQ(twin->GetLevel(), 1);
    EXPECT_EQ(twin->GetPriceTag(), 50);
}

TEST_F(PointerDragTest, ReleasingOverTheSellButtonSellsForTheFlooredShare) {
    UseRealDrag();
    Press(ScreenOf(Cell(1, 1)));
    MoveTo(ScreenOf(Cell(2, 1)));
    ASSERT_TRUE(controller->IsDragging());
    EXPECT_TRUE(sell->IsShown());
    EXPECT_EQ(price->Text(), "12");  // floor(25 x 0.5)
    MoveTo(SellPoint());
    EXPECT_TRUE(sell->IsEntered());
    Release();
    EXPECT_EQ(LevelManager::Cash(), cashAfterBuying + 12);
    EXPECT_EQ(QuestValue("RefundTower"), 1);
    EXPECT_EQ(QuestValue("RefundTower-weapons.ball"), 1);
    EXPECT_EQ(Cell(1, 1)->GetGamePiece(), nullptr);
    EXPECT_TRUE(LevelManager::GetTowers()->empty());
    EXPECT_FALSE(sell->IsShown());
    EXPECT_FALSE(sell->IsEntered());
}

TEST_F(PointerDragTest, EverySaleInARowPays) {
    // The button's detector must not keep the last sale's "over" state for the next drag.
    GamePieceObject* second = Buy(ball, Cell(3, 3), 25);
    ASSERT_NE(second, nullptr);
    const int cash = LevelManager::Cash();
    UseRealDrag();
    DragWithPointer(ScreenOf(Cell(1, 1)), SellPoint());
    DragWithPointer(ScreenOf(Cell(3, 3)), SellPoint());
    EXPECT_EQ(LevelManager::Cash(), cash + 24);
    EXPECT_EQ(QuestValue("RefundTower"), 2);
}

TEST_F(PointerDragTest, LeavingTheSellButtonBeforeReleasingSellsNothing) {
    UseRealDrag();
    Press(ScreenOf(Cell(1, 1)));
    MoveTo(SellPoint());
    EXPECT_TRUE(sell->IsEntered());
    MoveTo(ScreenOf(Cell(2, 2)));
    EXPECT_FALSE(sell->IsEntered());
    Release();
    EXPECT_EQ(LevelManager::Cash(), cashAfterBuying);
    EXPECT_EQ(piece->GetCenterCell(), Cell(2, 2));
}

TEST_F(PointerDragTest, TheSellButtonStaysOutForAShopDrag) {
    UseRealDrag();
    // A shop drag has no pressed cell: the board cannot sell it.
    board->SetMouseDown(nullptr);
    sell->DisplayButton();
    EXPECT_FALSE(sell->IsShown());
    EXPECT_FALSE(sell->_rect->GetSceneObject()->ActiveSelf());
    // A press on a board piece can be sold.
    board->SetMouseDown(Cell(1, 1));
    board->SetCurrentDragObject(piece);
    sell->DisplayButton();
    EXPECT_TRUE(sell->IsShown());
    EXPECT_TRUE(sell->_rect->GetSceneObject()->ActiveSelf());
    board->ResetCurrentDragObject();
}

}  // namespace
