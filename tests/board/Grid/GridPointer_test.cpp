// The pointer over the cells, driven through the pointer input of a headless frame: presses,
// moves and releases over cells reach the cells' hooks and the board; a pointer over the
// interface clears every frame.
#include <gtest/gtest.h>

#include "engine/render/Renderers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "tests/support/BoardWorld.h"

namespace {

using testsupport::BoardWorld;
using Status = CellBehaviour::CellStatus;

class GridPointerTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(5, 5, false));
        // The ray's targets: a sphere on each cell (the game's cells carry flat boxes).
        for (CellBehaviour* cell : board->GetCells()) cell->GetSceneObject()->AddComponent<testsupport::FakeSphereCollider>()->radius = 0.45f;
    }

    // The screen point above a board point (120 pixels a unit, the origin at the centre).
    static engine::Vector2 ScreenOf(float x, float z) { return {540.0f + 120.0f * x, 960.0f + 120.0f * z}; }
    void Press(float x, float z) {
        engine::Input::PointerDown(ScreenOf(x, z));
        Step();
    }
    void Hold(float x, float z) {
        engine::Input::SetPointerPosition(ScreenOf(x, z));
        Step();
    }
    void Release(float x, float z) {
        engine::Input::PointerUp(ScreenOf(x, z));
        Step();
    }
};

TEST_F(GridPointerTest, PressMoveAndReleaseOverCellsDragAPieceAcrossTheBoard) {
    GamePieceObject* piece = Buy(Tower("weapons.ball", 3), Cell(1, 1), 10);
    ASSERT_TRUE(pointer->IsActive());  // the board switched it on at its set-up
    Press(1, 1);
    EXPECT_EQ(pointer->GetStartCell(), Cell(1, 1));
    ASSERT_EQ(drag->armed.size(), 1u);  // the press on a piece armed its drag
    drag->Begin();                      // the drag controller saw the pointer travel
    EXPECT_TRUE(piece->GetCells().empty());
    Hold(2, 1);
    Hold(3, 3);
    EXPECT_EQ(pointer->GetCurrentCell(), Cell(3, 3));
    EXPECT_EQ(Cell(3, 3)->GetStatus(), Status::MouseOver);
    EXPECT_EQ(Cell(2, 1)->GetStatus(), Status::None);  // untinted when the pointer left it
    EXPECT_EQ(Cell(3, 3)->_spriteRenderer->color, Cell(3, 3)->_indicators[1]);
    Release(3, 3);
    drag->Finish();
    Step();
    EXPECT_EQ(piece->GetCenterCell(), Cell(3, 3));
    EXPECT_EQ(Cell(1, 1)->GetGamePiece(), nullptr);
    EXPECT_EQ(pointer->GetStartCell(), nullptr);
    EXPECT_EQ(Cell(3, 3)->GetStatus(), Status::None);
}

TEST_F(GridPointerTest, AHoverWhereTheFootprintDoesNotFitIsTintedBlocked) {
    auto wide = Tower("weapons.wide", 3, static_cast<int>(GamePieceLayoutSlot::Right));
    Buy(wide, Cell(0, 0), 10);
    Press(0, 0);
    drag->Begin();
    Hold(4, 2);  // its Right neighbour is off the board
    EXPECT_EQ(Cell(4, 2)->GetStatus(), Status::Blocked);
    Hold(2, 2);
    EXPECT_EQ(Cell(2, 2)->GetStatus(), Status::MouseOver);
    EXPECT_EQ(Cell(3, 2)->GetStatus(), Status::MouseOver);
    EXPECT_EQ(Cell(4, 2)->GetStatus(), Status::None);
    Release(2, 2);
    drag->Finish();
}

TEST_F(GridPointerTest, ReleasingOnThePressedCellClicksItAndElsewhereDoesNot) {
    GamePieceObject* piece = Buy(Tower("weapons.ball", 3), Cell(2, 2), 10);
    Press(2, 2);
    drag->Cancel();  // released without travel
    Release(2, 2);
    EXPECT_EQ(board->GetCurrentMouseSelected(), Cell(2, 2));
    EXPECT_EQ(Cell(2, 2)->GetStatus(), Status::None);  // the release untints every cell
    EXPECT_EQ(piece->GetCenterCell(), Cell(2, 2));

    Press(0, 0);
    Hold(1, 0);
    Release(1, 0);
    EXPECT_EQ(board->GetCurrentMouseSelected(), nullptr);  // no click: the press cleared it
}

TEST_F(GridPointerTest, APointerOverTheInterfaceClearsEveryFrame) {
    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
    engine::SceneObject* panel = engine::UI::CreateElement("Shop", canvas->GetSceneObject());
    engine::RectNode* rect = engine::RectOf(panel);
    rect->SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
    rect->SetPivot(engine::Vector2(0.0f));
    rect->SetSizeDelta({1080.0f, 200.0f});
    panel->AddComponent<engine::Image>();
    int clears = 0;
    const auto id = pointer->OnPointerClear().Add([&clears] { ++clears; });
    engine::Input::SetPointerPosition({540.0f, 100.0f});
    Step(3);
    EXPECT_EQ(clears, 3);
    // A press there reaches no cell.
    engine::Input::PointerDown({540.0f, 100.0f});
    Step();
    EXPECT_EQ(pointer->GetStartCell(), nullptr);
    pointer->OnPointerClear().Remove(id);
}

}  // namespace
