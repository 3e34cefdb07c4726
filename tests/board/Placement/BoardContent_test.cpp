// The authored boards: every stage board carries its placement system and the player's pointer,
// and the cells of its hex grid link only to cells they touch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Grid/GridPointer.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Loads real board templates from the default content root instead of test data, clones each one
// and inspects the placement systems found in the clone. For each board the test has the cells
// work out their neighbours from that board's own cells, then measures the links by distance. The
// content root is global state, so the fixture saves it and puts it back afterwards.
class BoardContentTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        GameDataSetup::RegisterAssetTypes();
    }
    void TearDown() override {
        // The runtime is cleared while the content root is still the one its objects were loaded
        // from; the teardown then undoes the set-up in reverse order.
        engine::Runtime::Reset();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }
    std::filesystem::path previousRoot;
};

TEST_F(BoardContentTest, StageBoardsLinkTouchingCellsOnly) {
    for (const char* path : {"Boards/Campaign/stage_01", "Boards/Campaign/stage_04", "Boards/PvP/arena_01"}) {
        SCOPED_TRACE(path);
        // Drops the clone of the previous path, so each board is examined alone.
        engine::Runtime::Reset();
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(path);
        ASSERT_NE(tree, nullptr);
        engine::SceneObject* root = tree->Clone();
        auto boards = root->ComponentsInChildren<PlacementSystem>();
        ASSERT_FALSE(boards.empty());
        int heroCells = 0;
        for (PlacementSystem* board : boards) {
            // Only boards that are not the AI's need a pointer.
            if (!board->IsAiPlayer()) {
                EXPECT_NE(board->_gridPointer.Get(), nullptr);
            }
            auto cells = board->GetSceneObject()->ComponentsInChildren<CellBehaviour>();
            // Without a minimum, a board that lost its cells would pass, since the loops below
            // would check nothing.
            ASSERT_GT(cells.size(), 10u);
            std::vector<GridCell*> all(cells.begin(), cells.end());
            for (CellBehaviour* cell : cells) {
                cell->IdentifyNeighbors(all);
                heroCells += cell->IsHeroCell() ? 1 : 0;
                int links = 0;
                for (GridCell* neighbour : cell->GetGridNeighbors()) {
                    // A neighbour entry may be null, so only real links are counted and measured.
                    if (!neighbour) continue;
                    ++links;
                    const engine::Vector3 d = neighbour->GetTransform()->Position() - cell->GetTransform()->Position();
                    // Distance on the ground plane, height ignored: an offset of (0.6, 0.7) gives
                    // about 0.92 and passes, (0.8, 0.7) gives about 1.06 and fails.
                    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 1.0f) << cell->GetSceneObject()->Name();
                }
                EXPECT_LE(links, 6);
            }
        }
        // Summed over the boards of one path, so a single board may have no hero cell.
        EXPECT_GT(heroCells, 0);
    }
}

}  // namespace
