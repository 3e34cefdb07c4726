// Ad blockers: the layout the footprint flags pick, the extra cells they block, the tap that
// pauses the match for the rewarded ad, the ad's end, and the modes in which a cleared blocker
// stays cleared or comes back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Input.h"
#include "src/board/CellObjects/RVInteractable.h"
#include "src/services/AdsManager.h"
#include "tests/board/CellObjects/CellObjectWorld.h"

namespace {

using cellobjecttest::CellObjectWorld;
using Slot = GamePieceLayoutSlot;

// Checks how ad blockers choose their layout, cover neighbouring cells and get cleared. The first
// test feeds flags straight to the layout lookup; the others start a board with one blocker on
// cell (1, 1). Tests that need a standing blocker set the mode before starting the match, because
// a blocker can already be removed when the board comes up. Clearing is then driven either by
// calling the ad's end directly or by a real pointer tap.
TEST(RVInteractableLayout, TheFirstMatchingRowOfTheFlagsPicksTheLayout) {
    struct Case {
        GamePieceLayoutSlot flags;
        int index;
    };
    // Flags may hold more than a row needs: Top, Right and Left together match both pairs, and the
    // earlier one, 1, wins. Top alone reaches 5 only because the rows pairing it with a side come
    // first. Left or Bot alone matches no row and gives -1.
    const Case cases[] = {
        {Slot::Top | Slot::TopRight, 0}, {Slot::TopRight, 0},         {Slot::Top | Slot::Right, 1},
        {Slot::Top | Slot::Left, 2},     {Slot::Bot | Slot::Right, 3}, {Slot::Bot | Slot::Left, 4},
        {Slot::Top, 5},                  {Slot::Right, 6},            {Slot::Top | Slot::Right | Slot::Left, 1},
        {Slot::None, -1},                {Slot::Left, -1},            {Slot::Bot, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(RVInteractable::LayoutIndex(c.flags), c.index) << static_cast<int>(c.flags);
}

class AdBlockers : public CellObjectWorld {
protected:
    void SetUp() override {
        CellObjectWorld::SetUp();
        WriteObject("RV", "RVInteractable");
    }

    // A blocker on cell (1, 1) with the layout flags.
    RVInteractable* StartWithBlocker(GamePieceLayoutSlot layout) {
        StartWithCells({{{1, 1}, R"("_interactableType":"RV","_interactableLayout":)" + std::to_string(static_cast<int>(layout))}});
        // Null when the cell has no object or one of another class, so callers assert the result
        // before using it.
        return dynamic_cast<RVInteractable*>(ObjectOn(Cell(1, 1)));
    }

    // The first index grows to the right and the second upwards: from (1, 1), Top is (1, 2), Right
    // is (2, 1) and TopRight is (2, 2).
    std::vector<CellBehaviour*> FourCells() const { return {Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2)}; }
};

TEST_F(AdBlockers, ABlockerOverFourCellsBlocksThemAllUntilTheAdIsWatched) {
    RVInteractable::SetBlockersModeForTests(2);
    RVInteractable* blocker = StartWithBlocker(Slot::Top | Slot::TopRight);
    ASSERT_NE(blocker, nullptr);
    const auto tower = Tower("cannon", 1);
    // Counts only the extra cells, not the blocker's own. Layout 0 covers the full square, so (2,
    // 1) is blocked too although the flags don't include Right.
    ASSERT_EQ(blocker->GetLayoutCells().size(), 3u);
    for (CellBehaviour* cell : FourCells()) {
        EXPECT_TRUE(cell->HasInteractable()) << cell->GetSceneObject()->Name();
        EXPECT_EQ(Buy(tower, cell), nullptr) << cell->GetSceneObject()->Name();
    }
    EXPECT_EQ(Cell(1, 2)->GetInteractableType(), RVInteractable::CoveredCellType);
    EXPECT_FALSE(Cell(0, 1)->HasInteractable());

    blocker->OnAdFinished(false);
    EXPECT_FALSE(blocker->IsRemoved()) << "an ad not watched leaves the blocker";
    for (CellBehaviour* cell : FourCells()) EXPECT_TRUE(cell->HasInteractable());

    blocker->OnAdFinished(true);
    EXPECT_TRUE(blocker->IsRemoved());
    EXPECT_FALSE(blocker->GetSceneObject()->ActiveSelf());
    for (CellBehaviour* cell : FourCells()) EXPECT_FALSE(cell->HasInteractable()) << cell->GetSceneObject()->Name();
    EXPECT_NE(Buy(tower, Cell(2, 2)), nullptr);
    EXPECT_TRUE(GameData::GetBlockingInteractableStatus(blocker->GetCellId()));
    // The id joins the stage and the cell's sibling index, here "0_6" on the five-wide board.
    EXPECT_EQ(blocker->GetCellId(), "0_" + std::to_string(Cell(1, 1)->GetTransform()->GetSiblingIndex()));
}

TEST_F(AdBlockers, WithBlockersOffTheBlockerIsRemovedAtOnce) {
    // No mode is set, so the default applies. The blocker object is still created and reachable
    // from its cell, while HasInteractable already reports the cell as free.
    RVInteractable* blocker = StartWithBlocker(Slot::Top | Slot::Right);
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->IsRemoved());
    for (CellBehaviour* cell : {Cell(1, 1), Cell(1, 2), Cell(2, 1)}) EXPECT_FALSE(cell->HasInteractable());
}

TEST_F(AdBlockers, InModeOneABlockerClearedOnThisStageCellDoesNotComeBackInOtherModesItDoes) {
    // The cell id of (1, 1): stage 0 and the cell's place among the board's cells.
    GameData::UnlockBlockingInteractable("0_" + std::to_string(1 * 5 + 1));
    struct Case {
        int mode;
        bool removed;
    };
    // The unlock recorded above stays in place for both passes, so the mode alone decides the
    // result.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.mode);
        RVInteractable::SetBlockersModeForTests(c.mode);
        RVInteractable* blocker = StartWithBlocker(Slot::Top);
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->IsRemoved(), c.removed);
        // The covered cell must follow its blocker: free when the blocker is removed at creation,
        // blocked when it stands.
        EXPECT_EQ(Cell(1, 2)->HasInteractable(), !c.removed);
        // Board and level of this pass must go before the next one starts its own match.
        engine::DestroyNow(board->GetSceneObject()->GetTransform()->Parent()->GetSceneObject());
        engine::DestroyNow(level->GetSceneObject());
        Step();
    }
}

TEST_F(AdBlockers, ATapOnTheBlockerAsksForTheAdAndAWatchedOneClearsIt) {
    RVInteractable::SetBlockersModeForTests(2);
    RVInteractable* blocker = StartWithBlocker(Slot::Right);
    ASSERT_NE(blocker, nullptr);
    ASSERT_FALSE(blocker->GetCheckColliders().empty());
    Step();
    const engine::Vector3 screen = camera->WorldToScreenPoint(blocker->GetTransform()->Position());
    // Press and release each get their own frame, so that both are processed as separate input
    // states.
    auto tap = [&] {
        engine::Input::PointerDown({screen.x, screen.y});
        Step();
        engine::Input::PointerUp({screen.x, screen.y});
        Step();
    };

    // Without an ad the request is refused: the blocker stays and the match is not left waiting.
    tap();
    EXPECT_FALSE(blocker->IsWaitingForAd());
    EXPECT_FALSE(blocker->IsRemoved());

    // A skip token stands in for a watched ad, answered inside the request.
    AdsManager::SetRvSkips(1);
    tap();
    EXPECT_EQ(AdsManager::RvSkips(), 0);
    // The test never calls OnAdFinished here; the tap alone leads to the reward and the removal.
    EXPECT_TRUE(blocker->IsRemoved());
    EXPECT_FALSE(Cell(1, 1)->HasInteractable());
    EXPECT_FALSE(Cell(2, 1)->HasInteractable());
}

}  // namespace
