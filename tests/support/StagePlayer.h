// A player of a whole headless match that acts only through the pointer, as a person does: it
// presses a shop slot, drags the piece over a cell and lets go, and presses a piece on the board
// and drops it onto an equal one to merge them. The strategy is fixed and simple: merge two equal
// pieces when there are any (and the strategy merges), else buy the cheapest affordable piece
// onto the first free cell of the board.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/matchui/Cards/CardEffects.h"
#include "src/matchui/Cards/UpgradeCard.h"
#include "src/matchui/Cards/UpgradeCardsScreen.h"
#include "tests/support/MatchPointer.h"

namespace testsupport {

// While the card screen offers cards, taps the take button of the first card that has one (the
// rarest cards are taken through an ad); `step` runs one frame. False when there was nothing to
// take.
inline bool TakeOfferedCard(const std::function<void()>& step) {
    UpgradeCardsScreen* screen = engine::FindAnyOf<UpgradeCardsScreen>(true);
    if (!screen || !screen->IsShowing() || screen->_claimedCard) return false;
    for (const auto& card : screen->_upgradeCards) {
        if (!card || !card->GetUpgradeData() || card->ShowsAdButton() || !card->_buy) continue;
        const CardEffects* effects = card->GetCardEffects();
        if (effects && (effects->IsSelected() || !effects->IsShown())) return false;
        // The cards taken, for tuning the stage by hand.
        if (std::getenv("HEXGUARD_STRATEGY_LOG"))
            std::printf("card %s rarity %d\n", card->GetUpgradeData()->Id.c_str(), static_cast<int>(card->GetUpgradeRarity()));
        TapWithPointer(ScreenOfElement(*card->_buy), step);
        return true;
    }
    return false;
}

struct Strategy {
    bool merges = true;
    // The most towers the player keeps on the board at once (merges free a place).
    int maxTowers = 1000;
};

struct StageEndState {
    MatchSeams::MatchResult::Outcome outcome = MatchSeams::MatchResult::Outcome::Lose;
    int wave = 0;
    int lives = 0;
    int cash = 0;
    int purchases = 0;
    int frames = 0;
    bool ended = false;
    int merges = 0;
    int cardsTaken = 0;
    int mostTowers = 0;  // the most pieces on the board at once
    std::vector<std::string> board;  // "cell:type@level" per piece, in board order

    bool operator==(const StageEndState&) const = default;
};

class StagePlayer {
public:
    explicit StagePlayer(std::function<void()> step) : _step(std::move(step)) {}

    // Loads the gameplay scene of the campaign stage (0-based) from the seed and sets it up.
    bool Start(int stage, std::uint32_t seed) {
        engine::Random::InitState(seed);
        GameData::SetStage_Selected(stage);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        if (!scene) return false;
        scene->Clone();
        _step();
        camera = engine::Camera::Main();
        shop = engine::FindAnyOf<ShopBehaviour>(true);
        for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
            if (!found->IsAiPlayer()) board = found;
        }
        return camera && shop && board;
    }

    // Plays until the match ends or `maxFrames` have passed; the strategy looks at the board
    // twice a second.
    void PlayFrames(const Strategy& strategy, StageEndState& state, int maxFrames) {
        constexpr int DecisionFrames = 30;
        for (int frame = 0; frame < maxFrames && !MatchSeams::LastResult(); ++frame, ++_frame) {
            if (TakeCard()) ++state.cardsTaken;
            if (_frame % DecisionFrames == 0 && LevelManager::IsPlaying()) {
                // A few actions per look; a drop the board refuses must not loop for ever.
                for (int actions = 0; actions < 8 && !MatchSeams::LastResult() && Act(strategy, state); ++actions) {
                }
            }
            _step();
        }
    }

    // The end state after the match: its result, lives, cash, purchases and the pieces.
    void Finish(StageEndState& state) const {
        if (const auto result = MatchSeams::LastResult()) {
            state.ended = true;
            state.outcome = result->outcome;
            state.wave = result->wave;
        }
        state.lives = LevelManager::Health();
        state.cash = LevelManager::Cash();
        state.purchases = LevelManager::PurchaseCounter();
        state.frames = _frame;
        state.board.clear();
        for (GamePieceObject* piece : Pieces()) {
            state.board.push_back(piece->GetCenterCell()->GetSceneObject()->Name() + ":" + piece->GetGamePieceType() +
                                  "@" + std::to_string(piece->GetLevel()));
        }
    }

    engine::Vector2 ScreenOf(const CellBehaviour* cell) const { return ScreenOfWorld(*camera, *cell->GetSceneObject()); }
    static engine::Vector2 ScreenOf(const ShopItemUI* slot) { return ScreenOfElement(*slot->GetSceneObject()); }

    std::vector<GamePieceObject*> Pieces() const {
        std::vector<GamePieceObject*> pieces;
        for (CellBehaviour* cell : board->GetCells()) {
            GamePieceObject* piece = cell->GetGamePiece();
            if (piece && piece->GetCenterCell() == cell && !piece->IsHeroTower()) pieces.push_back(piece);
        }
        return pieces;
    }
    CellBehaviour* FirstFreeCell() const {
        for (CellBehaviour* cell : board->GetCells()) {
            if (cell->GetSceneObject()->ActiveInHierarchy() && !cell->GetGamePiece() && !cell->HasInteractable())
                return cell;
        }
        return nullptr;
    }
    ShopItemUI* CheapestAffordableSlot() const {
        ShopItemUI* best = nullptr;
        for (const auto& slot : shop->GetShopItems()) {
            if (!slot || slot->IsCovered() || slot->GetCurrentPrice() > LevelManager::Cash()) continue;
            if (!best || slot->GetCurrentPrice() < best->GetCurrentPrice()) best = slot.Get();
        }
        return best;
    }

    // One decision: a merge of two equal pieces when the strategy merges and there is one, else a
    // purchase of the cheapest affordable piece onto the first free cell. False when it did nothing.
    bool Act(const Strategy& strategy, StageEndState& state) {
        const std::vector<GamePieceObject*> pieces = Pieces();
        state.mostTowers = std::max(state.mostTowers, static_cast<int>(pieces.size()));
        if (strategy.merges) {
            for (std::size_t a = 0; a < pieces.size(); ++a) {
                for (std::size_t b = a + 1; b < pieces.size(); ++b) {
                    GamePieceObject* target = pieces[a];
                    GamePieceObject* dragged = pieces[b];
                    if (target->GetGamePieceType() != dragged->GetGamePieceType() ||
                        target->GetLevel() != dragged->GetLevel() || target->GetLevel() + 1 >= target->GetMaxLevel())
                        continue;
                    DragWithPointer(ScreenOf(dragged->GetCenterCell()), ScreenOf(target->GetCenterCell()), _step);
                    ++state.merges;
                    return true;
                }
            }
        }
        if (static_cast<int>(pieces.size()) >= strategy.maxTowers) return false;
        ShopItemUI* slot = CheapestAffordableSlot();
        CellBehaviour* cell = FirstFreeCell();
        if (!slot || !cell) return false;
        DragWithPointer(ScreenOf(slot), ScreenOf(cell), _step);
        return true;
    }

    bool TakeCard() { return TakeOfferedCard(_step); }

    engine::Camera* camera = nullptr;
    ShopBehaviour* shop = nullptr;
    PlacementSystem* board = nullptr;

private:
    std::function<void()> _step;
    int _frame = 0;
};

}  // namespace testsupport
