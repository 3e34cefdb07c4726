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

// Fixture for the tests that share one 5 by 5 player board. A new match is started for each test,
// so a piece bought in one test never shows up in the next.
class PlacementSystemTest : public BoardWorld {
protected:
    // The base set-up has to run before StartMatch, which works in the world it builds. A failed
    // ASSERT here makes gtest skip the test body, so the tests can use the board without checking
    // it for null.
    void SetUp() override {
        BoardWorld::SetUp();
        StartMatch(BoardTemplate(5, 5, false));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->IsInit());
    }

    // Every cell of the board points to a live piece that lists it, or to none; no two pieces
    // list the same cell.
    void ExpectConsistentCells() const {
        // The check runs in both directions. The first loop shows that a listed cell points back
        // to its piece and gathers the listed cells; the second shows that a cell pointing to a
        // piece is among them. One direction alone would miss a cell that still claims a piece
        // which has moved on.
        std::set<const CellBehaviour*> listed;
        for (const GamePieceObject* piece : engine::FindAllOf<GamePieceObject>()) {
            // A piece whose removal is requested can still be found until the frame ends. It is
            // skipped because its cell list may overlap with that of the piece that took its
            // place.
            if (piece->GetSceneObject()->IsDestroyRequested()) continue;
            for (const CellBehaviour* cell : piece->GetCells()) {
                // The insert reports false when the cell is already in the set, which means that
                // two pieces, or one piece twice, list it.
                EXPECT_TRUE(listed.insert(cell).second) << cell->GetSceneObject()->Name() << " listed twice";
                EXPECT_EQ(cell->GetGamePiece(), piece) << cell->GetSceneObject()->Name();
            }
        }
        // Cells without a piece pass unchecked, since an empty cell has nothing to agree with.
        for (const CellBehaviour* cell : board->GetCells()) {
            if (cell->GetGamePiece()) {
                EXPECT_TRUE(listed.contains(cell)) << cell->GetSceneObject()->Name();
            }
        }
    }
};

TEST_F(PlacementSystemTest, SetUpCollectsEveryCellAndLinksNeighboursOnce) {
    EXPECT_EQ(board->GetCells().size(), 25u);
    // The centre is used because it has a neighbour on every side. Cell takes the column first and
    // the row second, and up means the next higher row: from (2, 2) up is (2, 3) and top right is
    // (3, 3).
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
    // The layout flags name the cells covered besides the anchor, so Top and Right together give a
    // footprint of three cells.
    auto data = Tower("weapons.wide", 3, static_cast<int>(Slot::Top | Slot::Right));
    GamePieceObject* piece = Buy(data, Cell(1, 1), 15);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetCenterCell(), Cell(1, 1));
    // The comparison depends on order: the anchor comes first, then the Top cell (1, 2), then the
    // Right cell (2, 1).
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(1, 1), Cell(1, 2), Cell(2, 1)}));
    for (CellBehaviour* cell : {Cell(1, 1), Cell(1, 2), Cell(2, 1)}) EXPECT_EQ(cell->GetGamePiece(), piece);
    EXPECT_EQ(piece->GetPriceTag(), 15);
    // The match opens with 100, and the price of 15 is taken once for the piece, not once for each
    // of its three cells.
    EXPECT_EQ(LevelManager::Cash(), 85);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);
    // The piece hangs under the content parent of its anchor alone; the other two cells only point
    // to it.
    EXPECT_EQ(piece->GetTransform()->Parent(), Cell(1, 1)->GetContentParent());
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, TheShopDropTestNeedsAFreeFittingCellOrAFirstLevelPieceOfTheSameTower) {
    // The ball bought at (2, 2) is the obstacle for the wide piece and the merge partner for the
    // second ball, so it has to stand before the cases run.
    auto wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    auto ball = Tower("weapons.ball", 3);
    ASSERT_NE(Buy(ball, Cell(2, 2)), nullptr);
    struct Case {
        const char* name;
        std::shared_ptr<GamePieceData> data;
        int column, row;
        bool placed;
    };
    // The cases share one board and run in order. Wide at (4, 0) would need column 5, and wide at
    // (1, 2) would need (2, 2), which the ball holds. At (0, 0) it takes (0, 0) and (1, 0), which
    // leaves (2, 2) untouched for the last two cases.
    const Case cases[] = {
        {"footprint runs off the board", wide, 4, 0, false},
        {"footprint reaches a piece", wide, 1, 2, false},
        {"free and fitting", wide, 0, 0, true},
        {"first-level piece of the same tower merges", ball, 2, 2, true},
        {"a piece of another tower", wide, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cash is read anew in each case because the accepted purchases before it have already
        // lowered it.
        const int cash = LevelManager::Cash();
        // Buy gives null when the drop is refused and a piece when it is placed or merged, so one
        // test of the result covers both kinds of success.
        GamePieceObject* piece = Buy(c.data, Cell(c.column, c.row), 5);
        EXPECT_EQ(piece != nullptr, c.placed);
        EXPECT_EQ(LevelManager::Cash(), c.placed ? cash - 5 : cash);
    }
    Step();
    // Level 1 comes from the single accepted ball on ball. The wide piece refused afterwards must
    // not have raised or replaced it.
    EXPECT_EQ(Cell(2, 2)->GetGamePiece()->GetLevel(), 1);
    ExpectConsistentCells();
}


TEST_F(PlacementSystemTest, EqualPiecesMergeIntoTheNextLevelWithTheirPriceTagsAddedAndCountTheQuests) {
    auto data = Tower("weapons.ball", 3);
    GamePieceObject* target = Buy(data, Cell(2, 2), 10);
    // A Ref compares equal to null once its object is destroyed, so it can be tested after the
    // merge, when a raw pointer would dangle.
    const engine::Ref<GamePieceObject> dragged = Buy(data, Cell(0, 0), 15);
    DragPiece(Cell(0, 0), Cell(2, 2));
    // The piece under the drop survives and rises a level, while the dragged one goes. Pointers to
    // the target therefore stay valid across a merge.
    EXPECT_EQ(Cell(2, 2)->GetGamePiece(), target);
    EXPECT_EQ(target->GetLevel(), 1);
    EXPECT_EQ(TowerOf(target)->level, 1);
    // The sum of both price tags, 10 + 15. Selling pays from this tag, so a merge must not lose
    // what was spent on the dragged piece.
    EXPECT_EQ(target->GetPriceTag(), 25);
    EXPECT_FALSE(TowerOf(target)->paused);
    EXPECT_EQ(Cell(0, 0)->GetGamePiece(), nullptr);
    EXPECT_EQ(dragged, nullptr);  // destroyed at the frame's end
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);
    EXPECT_EQ(board->GetCurrentMouseSelected(), Cell(2, 2));
    EXPECT_EQ(QuestValue("MergedTower"), 1);
    EXPECT_EQ(QuestValue("MergedTower-weapons.ball"), 1);
    // The number in the counter's name is the level the two pieces had before merging, not the one
    // they reach.
    EXPECT_EQ(QuestValue("MergedTowerLevel0"), 1);
    // With three levels the last is level 2, so reaching level 1 does not count as maxed.
    EXPECT_EQ(QuestValue("MaxedTower"), 0);

    // Two pieces at level 1 of three reach the last level: "MergedTowerLevel1" and "MaxedTower".
    Buy(data, Cell(4, 4), 1);
    // The second purchase on the same cell merges at once with the first, which gives a level 1
    // piece with a price tag of 1 + 1 = 2, ready to merge with the target.
    Buy(data, Cell(4, 4), 1);
    DragPiece(Cell(4, 4), Cell(2, 2));
    EXPECT_EQ(target->GetLevel(), 2);
    // 25 from the first merge plus the 2 of the piece just dragged in.
    EXPECT_EQ(target->GetPriceTag(), 27);
    EXPECT_EQ(QuestValue("MergedTowerLevel1"), 1);
    EXPECT_EQ(QuestValue("MaxedTower"), 1);
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, TheUltimateMergeBuildsTheChosenFormOnTheTargetsAnchorWithItsWholeFootprint) {
    // Two levels make level 1 the last one. The Top flag belongs to the ultimate only; the
    // ordinary pieces cover a single cell, so the merge has to claim a cell that neither of them
    // held.
    auto data = Tower("weapons.ball", 2, 0, RangedTemplate, "[" + Ultimate("weapons.ball.ultimate", static_cast<int>(Slot::Top)) + "]");
    // Each pair of purchases on one cell gives a piece at level 1, the last level, which is what
    // the ultimate needs on both sides of the drag.
    Buy(data, Cell(2, 2), 10);
    Buy(data, Cell(2, 2), 10);
    Buy(data, Cell(0, 0), 5);
    Buy(data, Cell(0, 0), 5);
    ASSERT_EQ(Cell(2, 2)->GetGamePiece()->GetLevel(), 1);
    ASSERT_EQ(Cell(0, 0)->GetGamePiece()->GetLevel(), 1);
    // Read after the two ordinary merges, so that the later comparison sees only what the ultimate
    // adds.
    const int mergesBefore = QuestValue("MergedTower");

    DragPiece(Cell(0, 0), Cell(2, 2));
    GamePieceObject* ultimate = Cell(2, 2)->GetGamePiece();
    ASSERT_NE(ultimate, nullptr);
    EXPECT_TRUE(ultimate->IsUltimateTower());
    EXPECT_EQ(ultimate->GetGamePieceType(), "weapons.ball.ultimate");
    // The ultimate is a new piece of its own type and starts again at level 0; it does not carry
    // on from the level of the pieces it was made of.
    EXPECT_EQ(ultimate->GetLevel(), 0);
    // All four purchases are carried over: 10 + 10 + 5 + 5.
    EXPECT_EQ(ultimate->GetPriceTag(), 30);
    EXPECT_EQ(ultimate->GetCells(), (std::vector<CellBehaviour*>{Cell(2, 2), Cell(2, 3)}));
    EXPECT_EQ(Cell(0, 0)->GetGamePiece(), nullptr);
    // Both merged pieces are gone from the scene, and the tower list checked next must not keep
    // their towers either.
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>().size(), 1u);
    ASSERT_EQ(LevelManager::GetTowers()->size(), 1u);
    EXPECT_EQ(LevelManager::GetTowers()->front(), TowerOf(ultimate));
    EXPECT_FALSE(TowerOf(ultimate)->paused);
    EXPECT_EQ(QuestValue("MergedTower"), mergesBefore);  // no quest counter for the ultimate
    ExpectConsistentCells();
}

// Mend: an ultimate whose footprint would reach a cell of a third piece is not built there, so
// no cell is claimed by the ultimate while the third piece still covers it.
TEST_F(PlacementSystemTest, AnUltimateWhoseFootprintDoesNotFitIsNotBuilt) {
    // With a single level, freshly bought pieces are already at their last level, so one drag is
    // enough to ask for the ultimate.
    auto data = Tower("weapons.ball", 1, 0, RangedTemplate, "[" + Ultimate("weapons.ball.ultimate", static_cast<int>(Slot::Top)) + "]");
    auto other = Tower("weapons.other", 3);
    Buy(data, Cell(2, 2), 10);
    Buy(data, Cell(0, 0), 10);
    // The third piece stands on (2, 3), exactly the Top cell that an ultimate anchored at (2, 2)
    // would need.
    GamePieceObject* third = Buy(other, Cell(2, 3), 10);

    DragPiece(Cell(0, 0), Cell(2, 2));
    EXPECT_EQ(Cell(2, 3)->GetGamePiece(), third);
    EXPECT_EQ(third->GetCells(), (std::vector<CellBehaviour*>{Cell(2, 3)}));
    for (const GamePieceObject* piece : engine::FindAllOf<GamePieceObject>()) EXPECT_FALSE(piece->IsUltimateTower());
    // Three pieces remain, so a refused ultimate uses up neither the dragged piece nor the target.
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>().size(), 3u);
    ExpectConsistentCells();

    // Nor may the shop drop a piece there to make one.
    board->SetCurrentLayout(Slot::None);
    // CanPlace is given no cell and answers from what the board was told before, so the hover over
    // (2, 2) has to be set up first. The dragging flag is on just for that call.
    drag->dragging = true;
    board->SetCurrentMouseOver(Cell(2, 2));
    drag->dragging = false;
    EXPECT_FALSE(board->CanPlace("weapons.ball", 0, Slot::None));
    board->ResetCurrentDragObject();
}

// A tower without stats rows counts as one level: its pieces never merge, and they make the
// ultimate when one is chosen. Mend: without an ultimate the shop's drop test refuses the drop,
// so such a purchase is neither charged nor left placed nowhere.
TEST_F(PlacementSystemTest, ASingleLevelTowerMergesOnlyIntoItsUltimate) {
    auto plain = Tower("weapons.single", 0);
    // This tower also has no stats rows; the ultimate in its list is what sets it apart from the
    // plain one.
    auto withUltimate = Tower("weapons.singleu", 0, 0, RangedTemplate, "[" + Ultimate("weapons.singleu.ultimate") + "]");
    ASSERT_NE(Buy(plain, Cell(1, 1), 10), nullptr);
    const int cash = LevelManager::Cash();
    // Null and unchanged cash belong together here: a purchase that was charged but gave no piece
    // would fail on the next line.
    EXPECT_EQ(Buy(plain, Cell(1, 1), 10), nullptr);
    EXPECT_EQ(LevelManager::Cash(), cash);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);

    ASSERT_NE(Buy(withUltimate, Cell(3, 3), 10), nullptr);
    // The same second drop that was refused for the plain tower is accepted, because the two
    // pieces have an ultimate to become.
    ASSERT_NE(Buy(withUltimate, Cell(3, 3), 10), nullptr);
    Step();
    ASSERT_NE(Cell(3, 3)->GetGamePiece(), nullptr);
    EXPECT_TRUE(Cell(3, 3)->GetGamePiece()->IsUltimateTower());
    EXPECT_EQ(Cell(3, 3)->GetGamePiece()->GetPriceTag(), 20);
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, PiecesOfOneFootprintSwapAndTheOneThatSlidesSettlesInItsNewCell) {
    auto ball = Tower("weapons.ball", 3);
    auto kunai = Tower("weapons.kunai", 3);
    GamePieceObject* first = Buy(ball, Cell(0, 0), 10);
    GamePieceObject* second = Buy(kunai, Cell(3, 3), 10);
    // The towers differ, so the pieces cannot merge, but both cover one cell and each fits where
    // the other stood. That makes the drop a swap.
    DragPiece(Cell(0, 0), Cell(3, 3));
    EXPECT_EQ(Cell(3, 3)->GetGamePiece(), first);
    EXPECT_EQ(Cell(0, 0)->GetGamePiece(), second);
    EXPECT_EQ(second->GetCenterCell(), Cell(0, 0));
    // The dragged piece belongs to its new cell at once. The other one is checked only after its
    // slide.
    EXPECT_EQ(first->GetTransform()->Parent(), Cell(3, 3)->GetContentParent());
    // The swapped-out piece slides in over 0.2 s and then sits at the cell's centre, scale one.
    Step(20);
    // Twenty frames at 60 a second are about 0.33 s, enough for the slide to end.
    EXPECT_EQ(second->GetTransform()->Parent(), Cell(0, 0)->GetContentParent());
    // The position is local to the content parent, so a length of zero means the piece sits
    // exactly on the cell's centre, wherever that cell is on the board.
    EXPECT_NEAR(glm::length(second->GetTransform()->LocalPosition()), 0.0f, 1e-4f);
    EXPECT_NEAR(second->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, APieceDroppedWhereItCannotGoReturnsToItsAnchor) {
    auto ball = Tower("weapons.ball", 3);
    auto wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    // The wide piece covers (3, 0) and (4, 0). It is of another tower and another footprint than
    // the ball, which rules out both a merge and a swap.
    Buy(wide, Cell(3, 0), 10);
    Cell(4, 4)->AddInteractable("Obstacle");
    engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
    engine::SceneObject* panel = engine::UI::CreateElement("Panel", canvas->GetSceneObject());
    engine::RectNode* rect = engine::RectOf(panel);
    // Anchors and pivot at zero put the panel in the lower left corner, where it fills a strip 200
    // high. The pointer at y 100 lies within it, and the one at y 1500 lies well above.
    rect->SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
    rect->SetPivot(engine::Vector2(0.0f));
    rect->SetSizeDelta({1080.0f, 200.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    panel->AddComponent<engine::Image>();
    Step();

    struct Case {
        const char* name;
        CellBehaviour* to;
        engine::Vector2 dragPointer;
        int dropEvents;  // the piece's drop event: not raised by the occupied-cell return
    };
    const engine::Vector2 onBoard{540.0f, 1500.0f};
    // Cell (0, 4) in the last case is free, so only the interface under the pointer can send the
    // piece back.
    const Case cases[] = {
        {"off the cells", nullptr, onBoard, 1},
        {"on a cell object", Cell(4, 4), onBoard, 1},
        {"on a piece it can neither merge nor swap with", Cell(3, 0), onBoard, 0},
        {"over the interface", Cell(0, 4), {540.0f, 100.0f}, 1},
    };
    drag->pointer = onBoard;
    GamePieceObject* piece = Buy(ball, Cell(1, 2), 10);
    int drops = 0;
    // The handler stays on the same piece through all the cases and counts into a local variable,
    // which is why the count goes back to zero for each case.
    piece->_onDrop.AddHandler([&drops] { ++drops; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drops = 0;
        drag->pointer = c.dragPointer;
        // Each case drags from (1, 2) again, which works only because the case before returned the
        // piece there.
        DragPiece(Cell(1, 2), c.to);
        EXPECT_EQ(piece->GetCenterCell(), Cell(1, 2));
        EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(1, 2)}));
        EXPECT_EQ(Cell(1, 2)->GetGamePiece(), piece);
        EXPECT_EQ(drops, c.dropEvents);
        // The board must also let go of the dragged piece when the drop fails, or the next drag
        // would start with an old one.
        EXPECT_EQ(board->GetDragObject(), nullptr);
        ExpectConsistentCells();
    }
}

TEST_F(PlacementSystemTest, APieceMovesToAFreeCellAndDroppedOnItsPressedFootprintCellMovesByThatOffset) {
    auto wide = Tower("weapons.wide", 3, static_cast<int>(Slot::Right));
    GamePieceObject* piece = Buy(wide, Cell(0, 0), 10);
    DragPiece(Cell(0, 0), Cell(0, 3));
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(0, 3), Cell(1, 3)}));
    // Pressed on its footprint cell and released there: the anchor becomes that cell.
    DragPiece(Cell(1, 3), Cell(1, 3));
    // The pressed cell (1, 3) lies one column right of the anchor (0, 3), so the whole piece moves
    // one column right. The new footprint overlaps the old one at (1, 3), which shows that a
    // piece's own cells do not block its move.
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(1, 3), Cell(2, 3)}));
    // A footprint that does not fit at the drop cell sends it back.
    DragPiece(Cell(1, 3), Cell(4, 1));
    // Anchored at (4, 1) the piece would need column 5, so it keeps both of its cells.
    EXPECT_EQ(piece->GetCells(), (std::vector<CellBehaviour*>{Cell(1, 3), Cell(2, 3)}));
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, ACellThatPointsToARemovedPieceIsFree) {
    auto ball = Tower("weapons.ball", 3);
    GamePieceObject* piece = Buy(ball, Cell(2, 2), 10);
    // Destroy only requests the removal and the object lives on until the frame ends. The cell has
    // to count as free before that.
    engine::Destroy(piece->GetSceneObject());
    // Already within the frame of the removal, and after it.
    EXPECT_EQ(Cell(2, 2)->GetGamePiece(), nullptr);
    EXPECT_NE(Buy(ball, Cell(2, 2), 10), nullptr);
    Step();
    // The frame that really removes the old piece must not clear the claim the new one made on the
    // same cell in the meantime.
    EXPECT_NE(Cell(2, 2)->GetGamePiece(), nullptr);
    EXPECT_TRUE(board->HasAvailableCells(*ball));
}

TEST_F(PlacementSystemTest, TheFreeTowerLandsOnAFreeFittingCellAndNothingIsPlacedWithoutOne) {
    // Top and Bot make a column of three cells, so on five rows the anchor can only be in rows 1
    // to 3.
    auto tall = Tower("weapons.tall", 3, static_cast<int>(Slot::Top | Slot::Bot));
    // The seed makes a failing run repeatable. The checks below accept any fitting cell, so they
    // do not rely on the one it leads to.
    BetterRandom::SetSeed(7);
    // The second argument is the merge level and the third the meta level.
    GamePieceObject* piece = board->PlaceGamePieceAtRandomCell(tall, 1, 4);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetLevel(), 1);
    EXPECT_EQ(TowerOf(piece)->metaLevel, 4);
    // Nothing was paid for the piece, so its price tag is zero.
    EXPECT_EQ(piece->GetPriceTag(), 0);
    // Rows run along z and the cells stand one unit apart, so the z position is the row number.
    const int row = piece->GetCenterCell()->GetTransform()->Position().z;
    EXPECT_GE(row, 1);
    EXPECT_LE(row, 3);
    // Fill the board's middle rows: no cell then fits a three-cell column.
    auto ball = Tower("weapons.ball", 3);
    // Every column of three needs its anchor in rows 1 to 3, so filling those rows is enough even
    // though cells in rows 0 and 4 stay free. Cells under the tall piece are skipped, and a price
    // of 0 keeps the cash from running out.
    for (int c = 0; c < 5; ++c) {
        for (int r = 1; r < 4; ++r) {
            if (!Cell(c, r)->GetGamePiece()) Buy(ball, Cell(c, r), 0);
        }
    }
    EXPECT_FALSE(board->HasAvailableCells(*tall));
    EXPECT_EQ(board->PlaceGamePieceAtRandomCell(tall, 0, 0), nullptr);
    ExpectConsistentCells();
}

// Builds a character with one stats row and one level sprite. The layout comes in as a number so
// that a test can pass combined flags or 0 for a single cell.
std::shared_ptr<CharacterData> Hero(int layout) {
    auto hero = std::make_shared<CharacterData>();
    hero->Id = "characters.test";
    hero->IsWeapon = true;
    hero->Layout = static_cast<GamePieceLayoutSlot>(layout);
    hero->GamePieceObject = BoardWorld::HeroTemplate;
    hero->ShopSprite = "Sprites/hero_shop";
    hero->LevelSprites = {"Sprites/hero_0"};
    hero->Stats.resize(1);
    return hero;
}

TEST_F(PlacementSystemTest, TheHeroLandsOnAHeroCellWhenOneFitsElseOnAnyFittingCell) {
    // Of the two hero cells only (3, 3) has room above it, so the outcome is certain even though
    // the cell is drawn at random.
    Cell(3, 3)->_heroCell = true;
    Cell(1, 4)->_heroCell = true;  // its Top neighbour is off the board
    auto* hero = dynamic_cast<HeroPieceObject*>(board->PlaceGamePieceAtRandomCell(Hero(static_cast<int>(Slot::Top)), 3));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetCenterCell(), Cell(3, 3));
    EXPECT_TRUE(hero->IsHeroTower());
    ASSERT_NE(hero->GetHeroSpecialTower(), nullptr);
    // The hero carries a second tower beside its ordinary one, yet the tower list further down
    // counts a single entry.
    EXPECT_NE(hero->GetHeroSpecialTower(), hero->GetTower());
    EXPECT_NE(TowerOf(hero)->data, nullptr);
    EXPECT_EQ(LevelManager::GetTowers()->size(), 1u);

    // The only hero cell left is (1, 4), which cannot take the Top cell. The second hero therefore
    // has to fall back to an ordinary cell.
    Cell(3, 3)->_heroCell = false;
    auto* second = board->PlaceGamePieceAtRandomCell(Hero(static_cast<int>(Slot::Top)), 3);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetCenterCell()->IsHeroCell());
    ExpectConsistentCells();
}

// Mend: a board without a fitting cell for the hero places no hero and goes on.
TEST_F(PlacementSystemTest, AHeroWithNoFittingCellIsNotPlacedAndNothingBreaks) {
    const int everyDirection = 255;
    EXPECT_NE(board->PlaceGamePieceAtRandomCell(Hero(everyDirection), 1), nullptr);  // only the centre fits
    // The hero needs a block of three by three cells, and on a 5 by 5 board every such block
    // covers (2, 2). Wherever the first one stands, a second cannot fit.
    EXPECT_EQ(board->PlaceGamePieceAtRandomCell(Hero(everyDirection), 1), nullptr);
    Step();
    EXPECT_EQ(engine::FindAllOf<GamePieceObject>().size(), 1u);
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, TheHeroCanBeMovedAndSwappedButNeverSold) {
    auto ball = Tower("weapons.ball", 3);
    GamePieceObject* hero = board->PlaceGamePieceAtRandomCell(Hero(0), 1);
    CellBehaviour* home = hero->GetCenterCell();
    // The hero's cell is drawn at random, so a corner is chosen that is certain not to be that
    // cell.
    CellBehaviour* free = home == Cell(0, 0) ? Cell(4, 4) : Cell(0, 0);
    const int cash = LevelManager::Cash();
    // No cell is under the drop and the last argument puts it over the sell button, the same drag
    // that sells an ordinary piece.
    DragPiece(home, nullptr, true);
    EXPECT_EQ(refund->shown, 0);
    EXPECT_EQ(hero->GetCenterCell(), home);
    EXPECT_EQ(LevelManager::Cash(), cash);

    DragPiece(home, free);
    EXPECT_EQ(hero->GetCenterCell(), free);
    GamePieceObject* piece = Buy(ball, home, 0);
    // Hero and ball cover one cell each, so dropping the hero on the ball swaps them like two
    // ordinary pieces.
    DragPiece(free, home);
    EXPECT_EQ(hero->GetCenterCell(), home);
    EXPECT_EQ(piece->GetCenterCell(), free);
    ExpectConsistentCells();
}

TEST_F(PlacementSystemTest, TheClosestPointIsTheNearestCellsCentreTheEarlierOnATie) {
    // The height of 3 does not affect the choice, and the result is the cell's own centre at
    // height 0: x 2.2 goes to 2 and z 0.9 to 1.
    EXPECT_EQ(board->GetClosestPoint({2.2f, 3.0f, 0.9f}), engine::Vector3(2.0f, 0.0f, 1.0f));
    // A point far outside the board still gets an answer, here the nearest corner cell.
    EXPECT_EQ(board->GetClosestPoint({-9.0f, 0.0f, -9.0f}), engine::Vector3(0.0f, 0.0f, 0.0f));
    // Halfway between two columns: the cell listed first (column 1 before column 2).
    EXPECT_EQ(board->GetClosestPoint({1.5f, 0.0f, 4.0f}), engine::Vector3(1.0f, 0.0f, 4.0f));
}

// Starts no match in its set-up, because each test and each case picks its own mode and sell
// factor first.
class SellTest : public BoardWorld {};

TEST_F(SellTest, SellingPaysTheFlooredShareOfThePriceTagOrAllOfItInTheRandomWeaponsMode) {
    struct Case {
        StageMode mode;
        float sellFactor;
        int priceTag;
        int refund;
    };
    // 25 x 0.5 = 12.5 is cut to 12, and a factor of 1 returns the whole 7. In the last case the
    // factor is again 0.5, but the mode pays the full 25.
    const Case cases[] = {{StageMode::Normal, 0.5f, 25, 12}, {StageMode::Normal, 1.0f, 7, 7},
                          {StageMode::Normal, 0.3f, 10, 3}, {StageMode::RandomWeapons, 0.5f, 25, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceTag);
        // gtest has already run SetUp once before the body, so that world is cleared before each
        // case builds its own.
        engine::Runtime::Reset();
        SetUp();
        // Has to be set before StartMatch, so that the match begins in this mode.
        GameData::StageMode_Selected = c.mode;
        StartMatch(BoardTemplate(3, 3, false), 100, c.sellFactor);
        const engine::Ref<GamePieceObject> piece = Buy(Tower("weapons.ball", 3), Cell(1, 1), c.priceTag);
        // Read after the purchase, so the difference below is the refund alone.
        const int cash = LevelManager::Cash();
        DragPiece(Cell(1, 1), nullptr, true);
        EXPECT_EQ(refund->shown, 1);
        EXPECT_EQ(LevelManager::Cash(), cash + c.refund);
        EXPECT_EQ(piece, nullptr);
        EXPECT_EQ(Cell(1, 1)->GetGamePiece(), nullptr);
        EXPECT_TRUE(LevelManager::GetTowers()->empty());
        // Exactly 1 in each case, so the count must also start afresh with every new world.
        EXPECT_EQ(QuestValue("RefundTower"), 1);
        EXPECT_EQ(QuestValue("RefundTower-weapons.ball"), 1);
        TearDown();
    }
    // The last case has torn its world down, and gtest will call TearDown once more after the
    // body. This gives that call a world to work on.
    SetUp();
}

TEST_F(SellTest, ReleasingAwayFromTheSellButtonSellsNothing) {
    StartMatch(BoardTemplate(3, 3, false));
    GamePieceObject* piece = Buy(Tower("weapons.ball", 3), Cell(1, 1), 10);
    const int cash = LevelManager::Cash();
    // Off the cells and not over the button: the piece goes back to its anchor.
    DragPiece(Cell(1, 1), nullptr, false);
    EXPECT_EQ(LevelManager::Cash(), cash);
    EXPECT_EQ(Cell(1, 1)->GetGamePiece(), piece);
    // Over the sell button but still over a cell: the board's drop decides.
    DragPiece(Cell(1, 1), Cell(2, 2), true);
    EXPECT_EQ(LevelManager::Cash(), cash);
    // The piece has moved to (2, 2) with the cash unchanged, so a cell under the drop takes
    // precedence over the sell button.
    EXPECT_EQ(Cell(2, 2)->GetGamePiece(), piece);
}

}  // namespace
