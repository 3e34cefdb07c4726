// The PvP board templates of the content: each rival board carries the rival, and its cells
// and paths mirror the player's board left to right.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Rival/AI_Player.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Clones each template in the PvP folder and compares its two boards as sets of points. Cells and
// waypoints are gathered from the transform tree by child name and taken relative to their own
// board, so where the boards stand in the scene doesn't matter. Each player point is then looked
// up with its x negated among the rival's points. Each clone is destroyed before the next one is
// loaded.
class RivalBoards : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    // The waypoints of the paths below a board's object, relative to the board.
    static std::vector<engine::Vector3> Waypoints(engine::Transform* board) {
        std::vector<engine::Vector3> points;
        for (engine::Transform* child : board->Children()) {
            // Found by object name: a board without a child of this name yields an empty list,
            // which the test rejects for the player's board.
            if (child->GetSceneObject()->Name() != "Paths") continue;
            for (engine::Transform* path : child->Children())
                for (engine::Transform* point : path->Children()) points.push_back(point->Position() - board->Position());
        }
        return points;
    }
    // Reads the children of the "Cells" object directly, again relative to the board, so the test
    // compares the layout as authored in the template.
    static std::vector<engine::Vector3> Cells(PlacementSystem* board) {
        std::vector<engine::Vector3> cells;
        for (engine::Transform* child : board->GetTransform()->Children()) {
            if (child->GetSceneObject()->Name() != "Cells") continue;
            for (engine::Transform* cell : child->Children()) cells.push_back(cell->Position() - board->GetTransform()->Position());
        }
        return cells;
    }
    // Compares x and z only, each to within 0.001; height is ignored, and the match may be
    // anywhere in the list.
    static bool Contains(const std::vector<engine::Vector3>& points, const engine::Vector3& p) {
        for (const engine::Vector3& q : points)
            if (std::fabs(q.x - p.x) < 1e-3f && std::fabs(q.z - p.z) < 1e-3f) return true;
        return false;
    }

    std::filesystem::path previousRoot;
};

TEST_F(RivalBoards, EveryPvpBoardCarriesTheRivalOnABoardThatMirrorsThePlayers) {
    const std::filesystem::path folder = engine::Assets::DefaultContentRoot() / "Boards" / "PvP";
    int boards = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The extension is dropped, so a file "X.ext" is loaded as "Boards/PvP/X".
        const std::string path = "Boards/PvP/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        const auto tree = engine::Assets::Load<engine::SceneTemplate>(path);
        ASSERT_NE(tree, nullptr);
        engine::SceneObject* root = tree->Clone();
        PlacementSystem* player = nullptr;
        PlacementSystem* rival = nullptr;
        for (PlacementSystem* board : root->ComponentsInChildren<PlacementSystem>(true))
            (board->IsAiPlayer() ? rival : player) = board;
        ASSERT_TRUE(player && rival);
        // The rival component must sit on the rival's board object itself, and the player's board
        // must not have one.
        EXPECT_NE(rival->GetComponent<AI_Player>(), nullptr);
        EXPECT_EQ(player->GetComponent<AI_Player>(), nullptr);

        const auto playerCells = Cells(player);
        const auto rivalCells = Cells(rival);
        ASSERT_EQ(playerCells.size(), rivalCells.size());
        // Only x changes sign: a player cell at (1.5, 0, 2) needs a rival cell at (-1.5, 0, 2).
        // The equal sizes checked above rule out surplus rival cells.
        for (const engine::Vector3& cell : playerCells) EXPECT_TRUE(Contains(rivalCells, {-cell.x, cell.y, cell.z}));
        const auto playerPath = Waypoints(player->GetTransform());
        const auto rivalPath = Waypoints(rival->GetTransform());
        // Two empty lists would match each other, so the player's board must have waypoints at
        // all.
        ASSERT_FALSE(playerPath.empty());
        ASSERT_EQ(playerPath.size(), rivalPath.size());
        for (const engine::Vector3& point : playerPath) EXPECT_TRUE(Contains(rivalPath, {-point.x, point.y, point.z}));
        engine::DestroyNow(root);
        ++boards;
    }
    // Without a minimum, an empty folder would skip the loop and pass.
    EXPECT_GE(boards, 3);
}

}  // namespace
