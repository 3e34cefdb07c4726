// A PvP match as the player sees it: the real gameplay scene drawn by the SDL front end after
// the rival has played a while, with the player's board below and the rival's pieces standing
// on the rival's board above.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Rival/AI_Player.h"
#include "src/core/BetterRandom.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempStore.h"

namespace {

// Runs the cloned gameplay scene for 480 steps from a fixed seed, then draws one frame and samples
// it at the projected centres of chosen cells. A free cell on each side must show this green,
// which proves both boards are in view. The centre of each rival piece must show something else,
// which proves the piece is drawn over its cell. The fixture swaps the content root and resets the
// match globals around the test, so the seed, mode and root have to be set before the scene is
// cloned.
const engine::Color Buildable{0.427f, 0.733f, 0.478f, 1.0f};

class RivalBoardScreenshot : public testsupport::ScreenshotTest {
protected:
    RivalBoardScreenshot() { GameData::ResetForTests(); }
    // Runs after TearDown, and puts back the global state that outlives the fixture, including the
    // multiplayer mode the test sets to 0.
    ~RivalBoardScreenshot() override {
        GameData::ResetForTests();
        GameData::Multiplayer_Mode = -1;
        Mobile::GameManager::ResetForTests();
        MatchSeams::Install({});
        GameplayAnalytics::Clear();
    }
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        // Saved before the switch, because TearDown has to hand the old root back.
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        // These resets follow the root switch, and in TearDown they precede the restore, so both
        // times they run under the default root.
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        ResourcesHandler<GamePieceData>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        ScreenshotTest::TearDown();
    }

    // Projects through the main camera, so it can only be used once the cloned scene has supplied
    // one; the depth is dropped.
    engine::Vector2 ScreenOf(const CellBehaviour* cell) const {
        const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint(cell->GetTransform()->Position());
        return {at.x, at.y};
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

TEST_F(RivalBoardScreenshot, TheRivalsPiecesStandOnItsBoardAboveThePlayers) {
    const testsupport::FakeClock deviceClock(engine::DateTime(2026, 3, 1, 12, 0, 0));
    // Seed and mode come before the clone, so whatever the scene reads while it is being built
    // already sees them.
    BetterRandom::SetSeed(7);
    GameData::Multiplayer_Mode = 0;
    engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)->Clone();
    Step(60 * 8);  // the rival buys its first pieces
    AI_Player* rival = engine::FindAnyOf<AI_Player>();
    ASSERT_NE(rival, nullptr);
    const std::vector<GamePieceObject*> pieces = rival->GetGamePieces();
    // At least two pieces, so the loop at the end can't pass by having nothing to check.
    ASSERT_GE(pieces.size(), 2u);
    PlacementSystem* playerBoard = nullptr;
    PlacementSystem* rivalBoard = nullptr;
    // The conditional picks which pointer is assigned. A side without a board stays null and stops
    // the test at the next assertion.
    for (PlacementSystem* board : engine::FindAllOf<PlacementSystem>()) (board->IsAiPlayer() ? rivalBoard : playerBoard) = board;
    ASSERT_TRUE(playerBoard && rivalBoard);
    CellBehaviour* freeRivalCell = nullptr;
    // There is no break, so the last free cell found is kept; any free one will do.
    for (CellBehaviour* cell : rivalBoard->GetCells())
        if (!cell->GetGamePiece() && !cell->HasInteractable()) freeRivalCell = cell;
    CellBehaviour* freePlayerCell = nullptr;
    for (CellBehaviour* cell : playerBoard->GetCells())
        if (!cell->GetGamePiece() && !cell->HasInteractable()) freePlayerCell = cell;
    ASSERT_TRUE(freeRivalCell && freePlayerCell);

    // No step runs between picking the cells and drawing, so the image shows the same board state
    // that was just queried.
    const engine::RgbaImage image = Draw();
    if (const char* keep = std::getenv("HEXGUARD_KEEP_SCREENSHOTS"))
        engine::WritePng(std::filesystem::path(keep) / "rival_board.png", image);
    ExpectPixels(image, {
                            {ScreenOf(freePlayerCell), Buildable, "a free cell of the player's board"},
                            {ScreenOf(freeRivalCell), Buildable, "a free cell of the rival's board"},
                        },
                 12);
    // The rival's pieces must lie at a greater z than the player's free cell, and the pixel at
    // each one's cell centre must differ from the free-cell green by more than the tolerance of 12
    // used above.
    for (GamePieceObject* piece : pieces) {
        const CellBehaviour* cell = piece->GetCenterCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_GT(cell->GetTransform()->Position().z, freePlayerCell->GetTransform()->Position().z);
        const engine::Vector2 at = ScreenOf(cell);
        EXPECT_FALSE(Near(Probe(image, static_cast<int>(at.x), static_cast<int>(at.y)), Buildable, 12))
            << "the rival's " << piece->GetGamePieceType() << " covers its cell";
    }
}

}  // namespace
