// The board effects in the real gameplay scene of the first stage, both sides of
// "GameplayEffects": off, the board stands still from the first frame; on, the cells come in
// row by row from the top and end where they were laid, and a picked card plays the effect of
// the towers it concerns, the lowest row first.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Stats/StatsManager.h"
#include "src/matchui/BoardEffects/GridCellAnimator.h"
#include "src/matchui/BoardEffects/GridCellsIteratorEffect.h"
#include "src/matchui/BoardEffects/PiecesIteratorEffect.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

class BoardEffectsScene : public testsupport::GameplaySceneWorld {
protected:
    void TearDown() override {
        ABShortcuts::SetGameplayEffectsForTests(std::nullopt);
        BetterTimer::Timescale = 1.0f;
        testsupport::GameplaySceneWorld::TearDown();
    }

    // Loads the first stage and steps its first frame; the player's board.
    PlacementSystem* StartStageOne(bool effects) {
        ABShortcuts::SetGameplayEffectsForTests(effects);
        if (!LoadStage(0)) return nullptr;
        Step();
        for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true))
            if (!found->IsAiPlayer()) return found;
        return nullptr;
    }

    static engine::SceneObject* SpriteOf(CellBehaviour* cell) { return cell->_spriteRenderer->GetSceneObject(); }
    static engine::SceneObject* ContentOf(CellBehaviour* cell) { return cell->GetContentParent()->GetSceneObject(); }

    // Each cell's laid-out place and size, to compare after the entrance.
    struct Laid {
        engine::Vector3 position, scale;
    };
    static std::map<CellBehaviour*, Laid> LaidOut(PlacementSystem& board) {
        std::map<CellBehaviour*, Laid> laid;
        for (CellBehaviour* cell : board.GetCells())
            laid[cell] = {cell->GetTransform()->LocalPosition(), cell->GetTransform()->LocalScale()};
        return laid;
    }
    static void ExpectLaidOut(const std::map<CellBehaviour*, Laid>& laid) {
        for (const auto& [cell, place] : laid) {
            const engine::Vector3 position = cell->GetTransform()->LocalPosition();
            const engine::Vector3 scale = cell->GetTransform()->LocalScale();
            EXPECT_NEAR(position.x, place.position.x, 1e-5f);
            EXPECT_NEAR(position.z, place.position.z, 1e-5f);
            EXPECT_NEAR(scale.x, place.scale.x, 1e-5f);
            EXPECT_NEAR(scale.z, place.scale.z, 1e-5f);
        }
    }
};

TEST_F(BoardEffectsScene, OffTheBoardStandsStillFromTheFirstFrame) {
    PlacementSystem* board = StartStageOne(false);
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->GetCells().empty());
    EXPECT_FALSE(board->GetComponent<GridCellsIteratorEffect>()->Enabled());
    const auto laid = LaidOut(*board);
    for (int frame = 0; frame < 120; frame += 10) {
        for (CellBehaviour* cell : board->GetCells()) {
            ASSERT_TRUE(SpriteOf(cell)->ActiveInHierarchy());
            ASSERT_TRUE(ContentOf(cell)->ActiveInHierarchy());
            ASSERT_FALSE(cell->GetComponent<GridCellAnimator>()->IsPlaying());
        }
        ExpectLaidOut(laid);
        Step(10);
    }
    // The status tint goes straight to the renderer.
    CellBehaviour* cell = board->GetCells().front();
    cell->SetStatus(CellBehaviour::CellStatus::Blocked);
    EXPECT_EQ(cell->_spriteRenderer->color, cell->_indicators[3]);
}

TEST_F(BoardEffectsScene, OnTheCellsComeInRowByRowFromTheTopAndEndWhereTheyWereLaid) {
    PlacementSystem* board = StartStageOne(true);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsInit());
    const auto laid = LaidOut(*board);
    for (CellBehaviour* cell : board->GetCells()) {
        EXPECT_FALSE(SpriteOf(cell)->ActiveSelf()) << "each cell waits hidden for its row";
        EXPECT_FALSE(ContentOf(cell)->ActiveSelf());
    }
    // The path's cells are ground under the enemies: shown all along.
    int pathCells = 0;
    for (engine::Transform* cell : board->GetTransform()->GetChild(0)->Children()) {
        if (cell->GetSceneObject()->GetComponent<CellBehaviour>()) continue;
        ++pathCells;
        EXPECT_TRUE(cell->GetChild(0)->GetSceneObject()->ActiveInHierarchy());
    }
    EXPECT_GT(pathCells, 0);

    // The frame on which each cell's sprite shows; the game speed does not hurry the rows.
    BetterTimer::Timescale = 2.0f;
    std::map<CellBehaviour*, int> shownAt;
    for (int frame = 1; frame <= 240; ++frame) {
        Step();
        for (CellBehaviour* cell : board->GetCells())
            if (SpriteOf(cell)->ActiveSelf() && !shownAt.contains(cell)) shownAt[cell] = frame;
    }
    ASSERT_EQ(shownAt.size(), board->GetCells().size()) << "every cell came in";
    // Rows by rounded depth, the top row first, half a second after the set-up, then one
    // row every 0.08 s (about five frames).
    std::map<int, int, std::greater<>> rowFrame;
    for (const auto& [cell, frame] : shownAt) {
        const int key = GridCellsIteratorEffect::RowKey(cell->GetTransform()->Position().z);
        const auto [row, added] = rowFrame.emplace(key, frame);
        EXPECT_EQ(row->second, frame) << "the cells of one row come in together";
    }
    ASSERT_GE(rowFrame.size(), 5u);
    EXPECT_NEAR(rowFrame.begin()->second, 30, 2);
    int previous = 0;
    for (const auto& [key, frame] : rowFrame) {
        if (previous != 0) {
            EXPECT_NEAR(frame - previous, 5, 1) << "row " << key;
        }
        previous = frame;
    }
    // Popped, slid and faded in, each cell stands where it was laid, in its tint, with its
    // content at its own size.
    EXPECT_FALSE(board->GetComponent<GridCellsIteratorEffect>()->IsPlaying());
    ExpectLaidOut(laid);
    for (CellBehaviour* cell : board->GetCells()) {
        EXPECT_FALSE(cell->GetComponent<GridCellAnimator>()->IsPlaying());
        EXPECT_TRUE(ContentOf(cell)->ActiveSelf());
        EXPECT_NEAR(ContentOf(cell)->GetTransform()->LocalScale().x, 1.0f, 1e-5f);
        EXPECT_EQ(cell->_spriteRenderer->color, cell->_indicators[0]);
    }
}

TEST_F(BoardEffectsScene, OnInPvpBothBoardsComeIn) {
    ABShortcuts::SetGameplayEffectsForTests(true);
    GameData::Multiplayer_Mode = 0;
    ASSERT_NE(LoadStage(0), nullptr);
    Step();
    const auto boards = engine::FindAllOf<PlacementSystem>(true);
    ASSERT_EQ(boards.size(), 2u) << "the player's board and the rival's";
    for (PlacementSystem* board : boards)
        for (CellBehaviour* cell : board->GetCells()) ASSERT_FALSE(SpriteOf(cell)->ActiveSelf());
    Step(240);
    for (PlacementSystem* board : boards) {
        SCOPED_TRACE(board->IsAiPlayer() ? "rival" : "player");
        EXPECT_FALSE(board->GetComponent<GridCellsIteratorEffect>()->IsPlaying());
        for (CellBehaviour* cell : board->GetCells()) {
            EXPECT_TRUE(SpriteOf(cell)->ActiveSelf());
            EXPECT_TRUE(ContentOf(cell)->ActiveSelf());
        }
    }
}

TEST_F(BoardEffectsScene, OnAPickedCardPlaysTheEffectOfTheTowersItConcernsTheLowestFirst) {
    PlacementSystem* board = StartStageOne(true);
    ASSERT_NE(board, nullptr);
    Step(240);  // past the entrance
    auto* shop = engine::FindAnyOf<ShopBehaviour>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->GetShopItems().empty());
    const std::shared_ptr<GamePieceData> data = shop->GetShopItems().front()->GetItemData();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->UpgradeParameters, CardsParameters::None);
    // Towers on the board, each counting its card effects.
    std::vector<GamePieceObject*> towers;
    std::vector<int> played;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        GamePieceObject* tower = board->PlaceGamePieceAtRandomCell(data, 1, 1);
        ASSERT_NE(tower, nullptr);
        towers.push_back(tower);
    }
    played.assign(towers.size(), 0);
    for (std::size_t i = 0; i < towers.size(); ++i)
        towers[i]->_onCardEffectsTower.AddHandler([&played, &order, i] {
            ++played[i];
            order.push_back(static_cast<int>(i));
        });
    Step();

    // A card of kinds no tower has plays nothing.
    UpgradeData other;
    other.Id = "upgrades.effects_test";
    other.UpgradeParameters = CardsParameters::Heal;
    ASSERT_FALSE(EnumFlagsHelper::ContainsFlag(data->UpgradeParameters, CardsParameters::Heal));
    StatsManager::BuyUpgrade(other, UpgradeRarity::Common, 0.0f);
    Step(120);
    EXPECT_EQ(played, std::vector<int>(towers.size(), 0));

    UpgradeData card;
    card.Id = "upgrades.effects_test";
    card.UpgradeParameters = data->UpgradeParameters;
    StatsManager::BuyUpgrade(card, UpgradeRarity::Common, 0.0f);
    Step(55);
    EXPECT_TRUE(order.empty()) << "a second on the engine clock before the first row";
    Step(120);
    EXPECT_EQ(played, std::vector<int>(towers.size(), 1)) << "each concerned tower once";
    // The lowest tower first.
    ASSERT_EQ(order.size(), towers.size());
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(towers[order[i - 1]]->GetTransform()->Position().z, towers[order[i]]->GetTransform()->Position().z + 1e-4f);
}

}  // namespace
