// The board's entrance as the player sees it half-way: the real gameplay scene of the first
// stage with "GameplayEffects" on, drawn by the SDL front end; the top rows stand in their
// colour, the lowest still wait, the path shows throughout.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/matchui/BoardEffects/GridCellsIteratorEffect.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

class BoardEntranceScreenshot : public testsupport::GameplaySceneWorldOf<testsupport::ScreenshotTest> {
protected:
    void TearDown() override {
        ABShortcuts::SetGameplayEffectsForTests(std::nullopt);
        GameplaySceneWorldOf::TearDown();
    }

    static engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

TEST_F(BoardEntranceScreenshot, HalfWayTheTopRowsStandAndTheLowestWait) {
    ABShortcuts::SetGameplayEffectsForTests(true);
    ASSERT_NE(LoadStage(0), nullptr);
    Step();
    PlacementSystem* board = nullptr;
    for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true))
        if (!found->IsAiPlayer()) board = found;
    ASSERT_NE(board, nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);

    // The highest and the lowest buildable cell, and a path cell.
    CellBehaviour* top = nullptr;
    CellBehaviour* bottom = nullptr;
    for (CellBehaviour* cell : board->GetCells()) {
        const float z = cell->GetTransform()->Position().z;
        if (!top || z > top->GetTransform()->Position().z) top = cell;
        if (!bottom || z < bottom->GetTransform()->Position().z) bottom = cell;
    }
    ASSERT_TRUE(top && bottom);
    engine::Transform* path = nullptr;
    for (engine::Transform* cell : board->GetTransform()->GetChild(0)->Children())
        if (!cell->GetSceneObject()->GetComponent<CellBehaviour>()) path = cell;
    ASSERT_NE(path, nullptr);
    const engine::Vector2 topAt = ScreenOf(top->GetTransform()->Position());
    const engine::Vector2 bottomAt = ScreenOf(bottom->GetTransform()->Position());
    const engine::Vector2 pathAt = ScreenOf(path->Position());

    // Before the first row: what lies under the cells shows where they will stand.
    const engine::RgbaImage empty = Draw();
    while (!top->_spriteRenderer->GetSceneObject()->ActiveSelf()) Step();
    // Twenty frames on, the first rows have faded in; the lowest has not come yet.
    Step(20);
    ASSERT_TRUE(board->GetComponent<GridCellsIteratorEffect>()->IsPlaying());
    ASSERT_FALSE(bottom->_spriteRenderer->GetSceneObject()->ActiveSelf());
    const engine::RgbaImage half = Draw();
    if (const char* out = std::getenv("HEXGUARD_SCREENSHOT_OUT"))
        engine::WritePng(std::filesystem::path(out) / "board_entrance.png", half);

    const engine::Color buildable{0.427f, 0.733f, 0.478f, 1.0f};
    const engine::Color pathSand{0.847f, 0.706f, 0.478f, 1.0f};
    const auto under = Probe(empty, static_cast<int>(bottomAt.x), static_cast<int>(bottomAt.y));
    EXPECT_FALSE(Near(under, buildable)) << "no cell drawn before its row";
    EXPECT_FALSE(Near(Probe(empty, static_cast<int>(topAt.x), static_cast<int>(topAt.y)), buildable));
    ExpectPixels(empty, {{pathAt, pathSand, "the path before the entrance"}});
    ExpectPixels(half, {
                           {topAt, buildable, "the top row stands in its colour"},
                           {pathAt, pathSand, "the path throughout"},
                       });
    EXPECT_EQ(Probe(half, static_cast<int>(bottomAt.x), static_cast<int>(bottomAt.y)), under)
        << "the lowest row still waits";
}

}  // namespace
