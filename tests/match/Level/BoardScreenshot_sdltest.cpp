// The stage boards as the player sees them: the real board templates drawn by the SDL front
// end, probed where the path and the buildable cells must show.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

// The sprites' fills at a cell's centre: the buildable cell's inner hex, the path's sand.
const engine::Color Buildable{0.427f, 0.733f, 0.478f, 1.0f};
const engine::Color PathSand{0.847f, 0.706f, 0.478f, 1.0f};

constexpr float ColumnStep = 0.75f;
constexpr float RowStep = 0.8660254f;
constexpr float PixelsPerUnit = 480.0f / 16.0f;  // an orthographic size of 8 on 480 pixels

class BoardScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }

    void Build(const char* board) {
        const auto board_template = engine::Assets::Load<engine::SceneTemplate>(board);
        ASSERT_NE(board_template, nullptr) << board;
        board_template->Clone();
    }

    // The screen point (bottom-left origin) of a cell's centre on a board whose origin is at z.
    engine::Vector2 Cell(int column, int row, float originZ) const {
        const float x = ColumnStep * static_cast<float>(column);
        const float z = originZ + RowStep * static_cast<float>(row) + ((column & 1) ? RowStep * 0.5f : 0.0f);
        return {static_cast<float>(Width) / 2.0f + x * PixelsPerUnit, static_cast<float>(Height) / 2.0f + z * PixelsPerUnit};
    }

    std::filesystem::path previousRoot;
};

TEST_F(BoardScreenshot, TheFirstStageShowsItsWindingPathBetweenBuildableCells) {
    Build("Boards/Campaign/stage_01");
    const engine::RgbaImage image = Draw();
    const float origin = -RowStep * 4.0f;  // nine rows around the screen's middle
    ExpectPixels(image, {
                            {Cell(-3, 8, origin), PathSand, "the path enters down the left column"},
                            {Cell(0, 6, origin), PathSand, "and crosses the board"},
                            {Cell(0, 8, origin), Buildable, "a cell beside it can take a tower"},
                            {Cell(0, 4, origin), Buildable, "so can one between the crossings"},
                            {{5.0f, 5.0f}, Background, "the board leaves the screen's edge free"},
                        });
}

TEST_F(BoardScreenshot, APvpArenaShowsThePlayersBoardBelowAndTheRivalsAbove) {
    Build("Boards/PvP/arena_01");
    const engine::RgbaImage image = Draw();
    ExpectPixels(image, {
                            {Cell(0, 0, -5.2f), PathSand, "the player's path turns along the bottom row"},
                            {Cell(0, 3, -5.2f), Buildable, "the player's cells"},
                            {Cell(0, 0, 0.1f), PathSand, "the rival's path"},
                            {Cell(0, 3, 0.1f), Buildable, "the rival's cells"},
                            {Cell(0, 0, -0.8f), Background, "the middle of the screen between the boards"},
                        });
}

}  // namespace
