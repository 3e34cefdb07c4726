// A stage board with pieces on it, drawn by the SDL front end: a piece anchored on a cell is
// drawn over the cell, at the cell's centre, and a cell without a piece still shows itself.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Renderers.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempStore.h"

namespace {

// Renders a real stage board with two hand-built pieces and compares single pixels with known
// colours. Cells are looked up by name, given a piece, and mapped to screen points by ScreenOf,
// which has to agree with the view the fixture draws. The board must be loaded and set up before
// Piece or CellNamed is called, because both use the fixture's board pointer.
const engine::Color Buildable{0.427f, 0.733f, 0.478f, 1.0f};
// The ball's level icon: its outer hex and the dark centre.
const engine::Color BallIconRim{0.628f, 0.338f, 0.208f, 1.0f};
// Differs clearly from the cell's green, so a cell drawn over its piece fails the check at the
// centre.
const engine::Color BallIconCentre{0.106f, 0.122f, 0.165f, 1.0f};

// 30 pixels a unit; an offset of 0.3 units is therefore 9 pixels on the image.
constexpr float PixelsPerUnit = 480.0f / 16.0f;

class BoardPiecesScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        // Game data is global, so it is reset both here and in TearDown to keep state from passing
        // between tests.
        GameData::ResetForTests();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        GameData::ResetForTests();
        ScreenshotTest::TearDown();
    }

    // A piece as its template lays it out: a draw-order group over its icon sprite.
    GamePieceObject* Piece(const std::shared_ptr<GamePieceData>& data, int level) {
        engine::SceneObject* object = engine::SceneObject::Create("Piece");
        auto* piece = object->AddComponent<GamePieceObject>();
        // The group and the icon renderer are assigned before InitGamePiece and SetLevel run, as
        // no template fills these fields here.
        piece->_sortingGroup = object->AddComponent<engine::DrawOrderGroup>();
        engine::SceneObject* icon = engine::SceneObject::Create("Icon");
        icon->GetTransform()->SetParent(object->GetTransform(), false);
        auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
        // The icon reaches 0.45 units to each side of the centre, so a probe 0.3 units out still
        // lands on it.
        sprite->size = {0.9f, 0.9f};
        piece->_spriteRendererIcon = sprite;
        piece->InitGamePiece(data, board);
        // Levels count from 0 and follow the data's sprite list: level 1 goes with the second
        // entry, ball_level_2.
        piece->SetLevel(level);
        return piece;
    }

    CellBehaviour* CellNamed(const std::string& name) const {
        for (CellBehaviour* cell : board->GetCells()) {
            if (cell->GetSceneObject()->Name() == name) return cell;
        }
        // No cell has that name; callers must check for null before using the result.
        return nullptr;
    }

    engine::Vector2 ScreenOf(const CellBehaviour* cell, float dx = 0.0f) const {
        const engine::Vector3 at = cell->GetTransform()->Position();
        // World x and z are measured from the image centre: a cell at x = 2 with dx = 0.3 lies 2.3
        // * 30 = 69 pixels right of it.
        return {static_cast<float>(Width) / 2.0f + (at.x + dx) * PixelsPerUnit,
                static_cast<float>(Height) / 2.0f + at.z * PixelsPerUnit};
    }

    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it
    // exists during both game data resets.
    testsupport::TempStore store;
    std::filesystem::path previousRoot;
    PlacementSystem* board = nullptr;
};

TEST_F(BoardPiecesScreenshot, PiecesOnTheFirstStageAreDrawnOverTheirCells) {
    const auto tree = engine::Assets::Load<engine::SceneTemplate>("Boards/Campaign/stage_01");
    ASSERT_NE(tree, nullptr);
    engine::SceneObject* root = tree->Clone();
    board = root->ComponentInChildren<PlacementSystem>();
    ASSERT_NE(board, nullptr);
    board->SetupNow();
    ASSERT_GT(board->GetCells().size(), 20u);

    auto ball = std::make_shared<GamePieceData>();
    ball->Id = "weapons.ball";
    ball->LevelSprites = {"Sprites/Pieces/ball_level_1", "Sprites/Pieces/ball_level_2"};
    // One stats entry for each of the two level sprites.
    ball->Stats.resize(2);
    CellBehaviour* first = CellNamed("Cell_0_8");
    CellBehaviour* second = CellNamed("Cell_0_4");
    CellBehaviour* empty = CellNamed("Cell_1_4");
    // The names come from the authored board, so a renamed cell stops the test here instead of
    // being dereferenced below.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(empty, nullptr);
    first->SetGamePiece(Piece(ball, 0), false);
    second->SetGamePiece(Piece(ball, 1), false);
    // Runs a frame after the pieces are placed and before the image is taken.
    Step();

    const engine::RgbaImage image = Draw();
    // The rim probes sit off centre and expect the same colour at both levels; the empty cell
    // shows that the board itself is drawn.
    ExpectPixels(image, {
                            {ScreenOf(first, 0.0f), BallIconCentre, "a first-level piece centred on its cell"},
                            {ScreenOf(first, 0.3f), BallIconRim, "its icon's rim over the cell"},
                            {ScreenOf(second, 0.3f), BallIconRim, "a merged piece on its cell"},
                            {ScreenOf(empty, 0.0f), Buildable, "a free cell beside them"},
                        });
}

}  // namespace
