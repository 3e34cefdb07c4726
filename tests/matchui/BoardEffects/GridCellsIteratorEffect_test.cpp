// The board's entrance: rows by rounded depth, their timing on the engine clock, and both
// sides of "GameplayEffects" on a real board (off: every cell at once, tints set directly).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/matchui/BoardEffects/GridCellAnimator.h"
#include "src/matchui/BoardEffects/GridCellsIteratorEffect.h"
#include "src/matchui/BoardEffects/SpriteColorController.h"
#include "tests/support/BoardWorld.h"

namespace {

using Rows = std::vector<std::vector<int>>;

TEST(GridCellsIteratorEffect, RowsAreRoundedDepthsLargestFirst) {
    struct Case {
        float z;
        int key;
    } keys[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {1.49f, 1}, {0.51f, 1}};
    for (const Case& c : keys) EXPECT_EQ(GridCellsIteratorEffect::RowKey(c.z), c.key) << c.z;

    EXPECT_EQ(GridCellsIteratorEffect::Rows({}), Rows{});
    // List order within a row; 2.5 and 1.6 share key 2, 3.5 goes to 4.
    EXPECT_EQ(GridCellsIteratorEffect::Rows({0.0f, 2.5f, 3.5f, 1.6f, 0.2f}), (Rows{{2}, {1, 3}, {0, 4}}));
}

TEST(GridCellsIteratorEffect, WaitAfterEachRow) {
    GridCellsIteratorEffect effect;
    EXPECT_FLOAT_EQ(effect.RowDelay(0, 7), 0.1f);
    EXPECT_FLOAT_EQ(effect.RowDelay(6, 7), 0.1f);
    effect._useLerpedDelay = true;
    const float lerped[] = {0.2f, 0.155f, 0.11f, 0.065f, 0.02f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(effect.RowDelay(i, 5), lerped[i], 1e-6f) << i;
    EXPECT_FLOAT_EQ(effect.RowDelay(0, 1), 0.2f) << "fewer than two rows take the start delay";
    // The curve's value is clamped to 0..1.
    effect._delayCurve = engine::Curve::Linear(0.0f, -1.0f, 1.0f, 2.0f);
    EXPECT_FLOAT_EQ(effect.RowDelay(0, 5), 0.2f);
    EXPECT_FLOAT_EQ(effect.RowDelay(4, 5), 0.02f);
}

// A board of two columns and `rows` rows at z = row, each cell with a colour sprite and a
// content node below it, an entrance animator, and the entrance effect on the board.
std::string EntranceBoard(int rows, const std::string& effectFields = "{}") {
    std::string cells;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < rows; ++r) {
            const std::string id = std::to_string(c) + "_" + std::to_string(r);
            if (!cells.empty()) cells += ",";
            cells += R"({"Name":"Cell_)" + id + R"(","Layer":8,"Position":{"x":)" + std::to_string(c) +
                     R"(,"y":0,"z":)" + std::to_string(r) + R"(},"Components":[
                 {"Type":"CellBehaviour","Fields":{"_spriteRenderer":"sprite)" + id +
                     R"(","_spriteRendererController":"tint)" + id + R"(","_contentParent":"content)" + id +
                     R"(","_indicators":[{"r":1,"g":1,"b":1,"a":1},{"r":0,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":1,"a":1},{"r":1,"g":0,"b":0,"a":1}]}},
                 {"Type":"GridCellAnimator","Fields":{"_spriteColorController":"tint)" + id +
                     R"(","_parentContent":"content)" + id + R"(","_startColor":{"r":0,"g":0,"b":0,"a":0}}}],
               "Children":[
                 {"Name":"Sprite","Components":[{"Type":"SpriteRenderer","Id":"sprite)" + id +
                     R"("},{"Type":"SpriteColorController","Id":"tint)" + id + R"(","Fields":{"_spriteRenderer":"sprite)" + id +
                     R"("}}]},
                 {"Name":"Content","Id":"content)" + id + R"(","Scale":{"x":0.8,"y":0.8,"z":0.8}}]})";
        }
    }
    return R"({"Name":"PlayerBoard","Components":[{"Type":"PlacementSystem"},{"Type":"GridCellsIteratorEffect","Fields":)" +
           effectFields + R"(}],"Children":[)" + cells + "]}";
}

class BoardEntranceTest : public testsupport::BoardWorld {
protected:
    void TearDown() override {
        ABShortcuts::SetGameplayEffectsForTests(std::nullopt);
        BetterTimer::Timescale = 1.0f;
        BoardWorld::TearDown();
    }

    static engine::SceneObject* SpriteOf(CellBehaviour* cell) { return cell->GetTransform()->GetChild(0)->GetSceneObject(); }
    static engine::SceneObject* ContentOf(CellBehaviour* cell) { return cell->GetTransform()->GetChild(1)->GetSceneObject(); }
    static engine::SpriteRenderer* RendererOf(CellBehaviour* cell) {
        return SpriteOf(cell)->GetComponent<engine::SpriteRenderer>();
    }
    // The row (z) of every cell whose sprite is shown.
    std::vector<int> ShownRows() const {
        std::vector<int> shown;
        for (CellBehaviour* cell : board->GetCells())
            if (SpriteOf(cell)->ActiveSelf()) shown.push_back(static_cast<int>(cell->GetTransform()->Position().z));
        return shown;
    }
    // Frames until the next row shows its sprites; -1 when none does within `limit` frames.
    int FramesUntilMoreShown(int limit = 200) {
        const std::size_t before = ShownRows().size();
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (ShownRows().size() > before) return frame;
        }
        return -1;
    }
};

TEST_F(BoardEntranceTest, OffEveryCellShowsAtOnceAndTintsDirectly) {
    ABShortcuts::SetGameplayEffectsForTests(false);
    StartMatch(EntranceBoard(3));
    Step(200);
    EXPECT_FALSE(board->GetComponent<GridCellsIteratorEffect>()->Enabled());
    for (CellBehaviour* cell : board->GetCells()) {
        EXPECT_TRUE(SpriteOf(cell)->ActiveSelf());
        EXPECT_TRUE(ContentOf(cell)->ActiveSelf());
        EXPECT_FALSE(cell->GetComponent<GridCellAnimator>()->IsPlaying());
    }
    CellBehaviour* cell = Cell(1, 1);
    cell->SetStatus(CellBehaviour::CellStatus::Blocked);
    EXPECT_EQ(RendererOf(cell)->color, engine::Color::Red);
}

TEST_F(BoardEntranceTest, OnSevenRowsTopToBottomOnTheEngineClock) {
    ABShortcuts::SetGameplayEffectsForTests(true);
    StartMatch(EntranceBoard(7));
    ASSERT_TRUE(board->IsInit());
    EXPECT_TRUE(ShownRows().empty()) << "the cells wait hidden for their row";
    for (CellBehaviour* cell : board->GetCells()) EXPECT_FALSE(ContentOf(cell)->ActiveSelf());
    // The game speed does not hurry the rows.
    BetterTimer::Timescale = 2.0f;
    // 1 s after set-up (60 frames of 1/60 s) the top row shows; each further row 0.1 s later.
    const int first = FramesUntilMoreShown();
    EXPECT_NEAR(first, 60, 1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{6, 6}));
    int total = 0;
    for (int row = 5; row >= 0; --row) {
        const int frames = FramesUntilMoreShown();
        EXPECT_NEAR(frames, 6, 1) << row;
        total += frames;
        EXPECT_EQ(ShownRows().size(), static_cast<std::size_t>(2 * (7 - row)));
    }
    EXPECT_NEAR(total, 36, 1) << "the last row 0.6 s after the first";
    Step(120);
    EXPECT_FALSE(board->GetComponent<GridCellsIteratorEffect>()->IsPlaying());
    for (CellBehaviour* cell : board->GetCells()) {
        EXPECT_TRUE(ContentOf(cell)->ActiveSelf());
        EXPECT_FALSE(cell->GetComponent<GridCellAnimator>()->IsPlaying());
    }
}

TEST_F(BoardEntranceTest, BottomToTopWithLerpedDelaysStartsAtTheLowestRow) {
    ABShortcuts::SetGameplayEffectsForTests(true);
    StartMatch(EntranceBoard(5, R"({"_direction":1,"_useLerpedDelay":true,"_playRowSound":false})"));
    ASSERT_NEAR(FramesUntilMoreShown(), 60, 1);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 0}));
    // The lowest row is last in the largest-first order: it waits 0.02 s, the next 0.065 s.
    EXPECT_NEAR(FramesUntilMoreShown(), 1, 1);
    EXPECT_NEAR(FramesUntilMoreShown(), 4, 1);
}

TEST_F(BoardEntranceTest, OnCellGrowsFadesAndPopsItsContent) {
    ABShortcuts::SetGameplayEffectsForTests(true);
    StartMatch(EntranceBoard(1));
    CellBehaviour* cell = Cell(0, 0);
    auto* tint = SpriteOf(cell)->GetComponent<SpriteColorController>();
    ASSERT_EQ(FramesUntilMoreShown(), 60);
    EXPECT_TRUE(tint->IsAnimating());
    // Half-way through the fade a tint arrives: the fade goes on and ends on it.
    Step(15);
    const engine::Color midway = RendererOf(cell)->color;
    EXPECT_GT(midway.a, 0.0f);
    EXPECT_LT(midway.a, 1.0f);
    cell->SetStatus(CellBehaviour::CellStatus::Selected);
    EXPECT_EQ(RendererOf(cell)->color, midway) << "no jump while the fade runs";
    EXPECT_FALSE(ContentOf(cell)->ActiveSelf()) << "the content comes 0.5 s into the entrance";
    Step(20);
    EXPECT_FALSE(tint->IsAnimating());
    EXPECT_EQ(RendererOf(cell)->color, engine::Color::Blue);
    EXPECT_TRUE(ContentOf(cell)->ActiveSelf());
    Step(40);
    const engine::Vector3 scale = cell->GetTransform()->LocalScale();
    EXPECT_NEAR(scale.x, 1.2f, 1e-5f);
    EXPECT_NEAR(ContentOf(cell)->GetTransform()->LocalScale().x, 0.8f, 1e-5f) << "the pop ends at the content's own scale";
    // After the fade a tint shows at once.
    cell->SetStatus(CellBehaviour::CellStatus::Blocked);
    EXPECT_EQ(RendererOf(cell)->color, engine::Color::Red);
}

}  // namespace
