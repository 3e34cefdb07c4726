// The authored drag interface: in the real gameplay scene the drag controller is the one the
// board and the match find, the sell button is set up by the player's board and waits hidden,
// and the range circle is sized on the gameplay camera.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/ui/RectNode.h"
#include "src/board/Drag/DragController.h"
#include "src/board/Drag/RefundButton.h"
#include "src/board/Focus/EnemiesPointer.h"
#include "src/board/Links/BoardLinks.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/MatchLinks.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"

namespace {

class DragInterfaceContent : public testsupport::GameplaySceneWorld {
protected:

};

TEST_F(DragInterfaceContent, TheGameplaySceneCarriesAWiredDragControllerAndAHiddenSellButton) {
    GameData::SetStage_Selected(0);
    const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
    ASSERT_NE(scene, nullptr);
    scene->Clone();
    Step(3);

    DragController* controller = DragController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(BoardLinks::DragControl(), controller);
    EXPECT_EQ(engine::FindAnyOf<MatchLinks::IDragController>(false), controller);
    EXPECT_NE(engine::FindAnyOf<EnemiesPointer>(), nullptr);
    ASSERT_NE(controller->_dragParent.Get(), nullptr);
    EXPECT_FALSE(controller->_dragParent->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(controller->_positions.size(), 4u);  // every level a tower reaches, and the ultimate's 3

    auto* button = dynamic_cast<RefundButton*>(BoardLinks::RefundButton());
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->_rect.Get(), nullptr);
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->_rect->GetSceneObject()->ActiveSelf());

    // A range of one board unit on the gameplay camera: 120 pixels either side.
    controller->SetDrag("Towers/weapons.ball", "", nullptr, 0, 1.0f, GamePieceLayoutSlot::None);
    EXPECT_NEAR(controller->_draggedRange->SizeDelta().x, 240.0f, 1.0f);
}

}  // namespace
