// The player's board: set-up, placing, merging, the ultimate merge, swapping, the drop rules
// that send a piece back to its anchor, selling, random and hero placement, and the support
// upkeep after each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UI.h"
#include "src/core/BetterRandom.h"
#include "tests/support/BoardWorld.h"

namespace {

using testsupport::BoardWorld;
using Slot = GamePieceLayoutSlot;

class PlacementSystemTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(5, 5, false));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->IsInit());
    }

    // Every cell of the board points to a live piece that lists it, or to none; no two pieces
    // list the same cell.
    void ExpectConsistentCells() const {
        std::set<const CellBehaviour*> listed;
        for (const GamePieceObject* piece : engine::FindAllOf<GamePieceObject>()) {
            if (piece->GetSceneObject()->IsDestroyRequested()) continue;
            for (const CellBehaviour* cell : piece->GetCells()) {
                EXPECT_TRUE(listed.insert(cell).second) << cell->GetSceneObject()->Name() << " listed twice";
                EXPECT_EQ(cell->GetGamePiece(), piece) << cell->GetSceneObject()->Name();
            }
        }
        for (const CellBehaviour* cell : board->GetCells()) {
            if (cell->GetGamePiece()) {
                EXPECT_TRUE(listed.contains(cell)) << cell->GetSceneObject()->Name();
            }
        }
    }
};

TEST_F(PlacementSystemTest, SetUpCollectsEveryCellAndLinksNeighboursOnce) {
    EXPECT_EQ(board->GetCells().size(), 25u);
    CellBehaviour* centre = Cell(2, 2);
    EXPECT_EQ(centre->GetUpCell(), Cell(2, 3));
    EXPECT_EQ(centre->GetDownCell(), Cell(2, 1));
    EXPECT_EQ(centre->GetRightCell(), Cell(3, 2));
    EXPECT_EQ(centre->GetLeftCell(), Cell(1, 2));
    EXPECT_EQ(centre->GetTopRightCell(), Cell(3, 3));
    EXPECT_EQ(centre->GetBottomLeftCell(), Cell(1, 1));
    EXPECT_EQ(centre->GetPlacementSystem(), board);
    EXPECT_FALSE(centre->IsAiCell());
    // The match controller found the board as its placement system.
    EXPECT_EQ(level->GetPlacementSystem(), board);
}

TEST_F(PlacementSystemTest, ABoughtPieceTakesItsAnchorAndFootprintAndIsCharged) {
    auto data = Tower("weapons.wide", 3, static_cast<int>(Slot::Top | Slot::Right));
    GamePieceObject* piece = Buy(data, Cell(1, 1), 15);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetCenterCell(), Cell(1, 1));
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(1, 1), Cell(1, 2), Cell(2, 1)}));
    for (CellBehaviour* cell : {Cell(1, 1), Cell(1, 2), Cell(2, 1)}) EXPECT_EQ(cell->GetGamePiece(), piece);
    EXPECT_EQ(piece->GetPriceTag(), 15);
    EXPECT_EQ(LevelManager::Cash(), 85);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);
    EXPECT_EQ(piece->GetTransform()->Parent(), Cell(1, 1)->GetContentParent());
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, TheShopDropTestNeedsAFreeFittingCellOrAFirstLevelPieceOfTheSameTower) {
    auto wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    auto ball = Tower("weapons.ball", 3);
    ASSERT_NE(Buy(ball, Cell(2, 2)), nullptr);
    struct Case {
        const char* name;
        std::shared_ptr<GamePieceData> data;
        int column, row;
        bool placed;
    };
    const Case cases[] = {
        {"footprint runs off the board", wide, 4, 0, false},
        {"footprint reaches a piece", wide, 1, 2, false},
        {"free and fitting", wide, 0, 0, true},
        {"first-level piece of the same tower merges", ball, 2, 2, true},
        {"a piece of another tower", wide, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int cash = LevelManager::Cash();
        GamePieceObject* piece = Buy(c.data, Cell(c.column, c.row), 5);
        EXPECT_EQ(piece != nullptr, c.placed);
        EXPECT_EQ(LevelManager::Cash(), c.placed ? cash - 5 : cash);
    }
    Step();
    EXPECT_EQ(Cell(2, 2)->GetGamePiece()->GetLevel(), 1);
    ExpectConsistentCells();
}

}  // namespace
