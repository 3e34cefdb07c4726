// The stage preview: which stage a selection past the list shows, the board as the preview
// shows it, and the board following the selection.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/matchui/Hud/PreviewManager.h"
#include "src/matchui/Tweens/DirectionIndicator.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempContent.h"
#include "tests/support/TempStore.h"

namespace {

TEST(PreviewStageIndex, StagesPastTheListRepeatItFromSkipInLoop) {
    struct Case {
        int selected, count, skip, expected;
    };
    // Past the list the index is skip + (selected - count) % (count - skip). With 10 stages and
    // skip 3 the loop has 7: 17 gives 3 + 7 % 7 = 3, and 16 gives 3 + 6 = 9. An index inside the
    // list stays as it is, and an empty list gives -1.
    const Case cases[] = {
        {5, 10, 3, 5}, {10, 10, 3, 3}, {17, 10, 3, 3}, {16, 10, 3, 9},
        {12, 10, 10, 9},  // a loop of no stages stays on the last one rather than spinning
        {0, 0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewManager::PreviewStageIndex(c.selected, c.count, c.skip), c.expected) << c.selected;
}

class PreviewManagerTest : public testsupport::HeadlessWorld {
protected:
    // The match state is global and outlives a test, so it is reset on the way in and again on the
    // way out.
    PreviewManagerTest() { testsupport::ResetMatchGlobals(); }
    ~PreviewManagerTest() override { testsupport::ResetMatchGlobals(); }

    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        content.WriteAsset("Levels/L0", "LevelData", R"({"LevelTemplate":"Templates/B0"})");
        // No such template is written below, so this stage has level data but no board to show.
        content.WriteAsset("Levels/L1", "LevelData", R"({"LevelTemplate":"Templates/Missing"})");
        content.WriteAsset("Stages", "Stages",
                           R"({"StagesInformation":[{"LevelData":"Levels/L0"},{"LevelData":"Levels/L1"}]})");
        // One child for each thing the preview handles: a background and direction arrows that it
        // hides, and a cell whose sprite it recolours.
        content.WriteAsset("Templates/B0", "SceneTemplate", R"({"Name":"Board","Children":[
            {"Name":"Background"},
            {"Name":"Cell","Components":[{"Type":"SpriteRenderer"},{"Type":"CellPreviewController"}]},
            {"Name":"Arrows","Components":[{"Type":"DirectionIndicator"}]}]})");
        // Done after the assets are written, so the next read of the stages takes this test's list
        // and not one kept from an earlier test.
        ResourceHandler<Stages>::ResetForTests();
    }

    testsupport::TempStore store;
    testsupport::TempContent content;
};

TEST_F(PreviewManagerTest, ShowsTheSelectedBoardInTheCellColourAndFollowsTheSelection) {
    // The stage is chosen before the preview wakes, because the board is expected as soon as the
    // object is activated, with no frame in between.
    GameData::SetStage_Selected(0);
    auto* object = engine::SceneObject::Create("Preview");
    object->SetActive(false);
    auto* preview = object->AddComponent<PreviewManager>();
    // Set while the object is inactive, so that the colour is known when the board is built and
    // its cells are tinted.
    preview->_cellsColor = {0.2f, 0.4f, 0.6f, 1.0f};
    object->SetActive(true);
    engine::SceneObject* board = preview->ShownBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->GetTransform()->Find("Background")->GetSceneObject()->ActiveSelf());
    // The search has to include inactive objects, since the arrows it looks for are expected to be
    // switched off.
    EXPECT_FALSE(board->ComponentInChildren<DirectionIndicator>(true)->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(board->ComponentInChildren<engine::SpriteRenderer>(true)->color, preview->_cellsColor);

    GameData::SetStage_Selected(1);  // its board is missing: the preview stays empty
    Step();
    EXPECT_EQ(preview->ShownBoard(), nullptr);
    // Index 2 in a list of two with skip 0 gives 0 + (2 - 2) % 2 = 0. It also shows that a missing
    // board does not stop the preview from following later selections.
    GameData::SetStage_Selected(2);  // past the list of two, SkipInLoop 0: the first stage again
    Step();
    EXPECT_NE(preview->ShownBoard(), nullptr);
}

}  // namespace
