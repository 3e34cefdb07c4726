// The first stage played whole, headless, by a fixed simple strategy that acts only through the
// pointer, as a player does: it presses a shop slot, drags the piece over a cell and lets go,
// and presses a piece on the board and drops it onto an equal one to merge them. Towers shoot,
// enemies die and pay, waves advance, and the match ends. The strategy that merges wins; the
// same strategy without merges, or with one tower fewer, does not: the stage's balance, not
// only its running, is what the test holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Shop/ShopBehaviour.h"
#include "src/board/Shop/ShopItemUI.h"
#include "src/core/Input/WorldRaycast.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchPointer.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/TempStore.h"

namespace {

struct Strategy {
    bool merges = true;
    // The most towers the player keeps on the board at once (merges free a place).
    int maxTowers = 1000;
};

struct EndState {
    MatchSeams::MatchResult::Outcome outcome = MatchSeams::MatchResult::Outcome::Lose;
    int wave = 0;
    int lives = 0;
    int cash = 0;
    int purchases = 0;
    int merges = 0;
    int mostTowers = 0;  // the most pieces on the board at once
    std::vector<std::string> board;  // "cell:type@level" per piece, in board order

    bool operator==(const EndState&) const = default;
};

class StageOneStrategy : public testsupport::HeadlessWorld {
protected:
    StageOneStrategy() { testsupport::ResetMatchGlobals(); }
    ~StageOneStrategy() override { testsupport::ResetMatchGlobals(); }
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
        previousRaycaster = WorldRaycast::SetRaycaster(std::make_shared<PhysicsWorldRaycaster>());
    }
    void TearDown() override {
        WorldRaycast::SetRaycaster(previousRaycaster);
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    // ---- the pointer, as a player uses it ----
    engine::Vector2 ScreenOf(const CellBehaviour* cell) const { return testsupport::ScreenOfWorld(*camera, *cell->GetSceneObject()); }
    static engine::Vector2 ScreenOf(const ShopItemUI* slot) { return testsupport::ScreenOfElement(*slot->GetSceneObject()); }
    void DragWithPointer(const engine::Vector2& from, const engine::Vector2& to) {
        testsupport::DragWithPointer(from, to, [this] { Step(); });
    }

    // ---- what the strategy reads ----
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
    bool Act(const Strategy& strategy, EndState& state) {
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
                    DragWithPointer(ScreenOf(dragged->GetCenterCell()), ScreenOf(target->GetCenterCell()));
                    ++state.merges;
                    return true;
                }
            }
        }
        if (static_cast<int>(pieces.size()) >= strategy.maxTowers) return false;
        ShopItemUI* slot = CheapestAffordableSlot();
        CellBehaviour* cell = FirstFreeCell();
        if (!slot || !cell) return false;
        DragWithPointer(ScreenOf(slot), ScreenOf(cell));
        return true;
    }

    // Ends the played match's scene and starts the next one from the same clean state.
    void Replay() {
        TearDown();
        engine::Runtime::Reset();
        testsupport::ResetMatchGlobals();
        store.emplace();
        SetUp();
    }

    EndState Play(const Strategy& strategy, std::uint32_t seed) {
        engine::Random::InitState(seed);
        GameData::SetStage_Selected(0);
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        EXPECT_NE(scene, nullptr);
        root = scene->Clone();
        Step();
        camera = engine::FindAnyOf<engine::Camera>(true);
        shop = engine::FindAnyOf<ShopBehaviour>(true);
        for (PlacementSystem* found : engine::FindAllOf<PlacementSystem>(true)) {
            if (!found->IsAiPlayer()) board = found;
        }
        EXPECT_NE(camera, nullptr);
        EXPECT_NE(shop, nullptr);
        EXPECT_NE(board, nullptr);
        EndState state;
        if (!camera || !shop || !board) return state;

        // An hour of game time at most; the strategy looks at the board twice a second.
        constexpr int MaxFrames = 60 * 60 * 60;
        constexpr int DecisionFrames = 30;
        int frames = 0;
        for (int frame = 0; frame < MaxFrames && !MatchSeams::LastResult(); ++frame, ++frames) {
            if (frame % DecisionFrames == 0 && LevelManager::IsPlaying()) {
                // A few actions per look; a drop the board refuses must not loop for ever.
                for (int actions = 0; actions < 8 && !MatchSeams::LastResult() && Act(strategy, state); ++actions) {
                }
            }
            Step();
        }
        const auto result = MatchSeams::LastResult();
        EXPECT_TRUE(result.has_value()) << "the match did not end";
        if (result) {
            state.outcome = result->outcome;
            state.wave = result->wave;
        }
        state.lives = LevelManager::Health();
        state.cash = LevelManager::Cash();
        state.purchases = LevelManager::PurchaseCounter();
        // The end state of each match, for tuning the stage by hand.
        if (std::getenv("HEXGUARD_STRATEGY_LOG"))
            std::printf("frames %d outcome %d wave %d lives %d cash %d purchases %d merges %d most %d\n", frames,
                        static_cast<int>(state.outcome), state.wave, state.lives, state.cash, state.purchases,
                        state.merges, state.mostTowers);
        for (GamePieceObject* piece : Pieces()) {
            state.board.push_back(piece->GetCenterCell()->GetSceneObject()->Name() + ":" + piece->GetGamePieceType() +
                                  "@" + std::to_string(piece->GetLevel()));
        }
        return state;
    }

    std::optional<testsupport::TempStore> store{std::in_place};
    std::filesystem::path previousRoot;
    std::shared_ptr<IWorldRaycaster> previousRaycaster;
    engine::SceneObject* root = nullptr;
    engine::Camera* camera = nullptr;
    ShopBehaviour* shop = nullptr;
    PlacementSystem* board = nullptr;
};

constexpr std::uint32_t Seed = 20261229;

TEST_F(StageOneStrategy, BuyingTheCheapestPieceAndMergingEqualOnesWinsTheStage) {
    const EndState state = Play({}, Seed);
    EXPECT_EQ(state.outcome, MatchSeams::MatchResult::Outcome::Win);
    const auto level = LevelManager::GetLevelData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(state.wave, static_cast<int>(level->Waves.size()));
    EXPECT_GT(state.merges, 0);
    EXPECT_GT(state.purchases, 0);
    EXPECT_GT(state.lives, 0);
}

TEST_F(StageOneStrategy, WithoutMergesTheSameBuyingLosesOrEndsCloseToLosing) {
    const EndState merging = Play({}, Seed);
    Replay();
    const EndState plain = Play({.merges = false}, Seed);
    const bool lost = plain.outcome == MatchSeams::MatchResult::Outcome::Lose;
    EXPECT_TRUE(lost || plain.lives * 2 <= merging.lives)
        << "without merges: " << plain.lives << " lives left, with merges " << merging.lives;
}

TEST_F(StageOneStrategy, OneTowerFewerLosesOrEndsCloseToLosing) {
    const EndState full = Play({}, Seed);
    const int towers = full.mostTowers;
    Replay();
    const EndState fewer = Play({.maxTowers = towers - 1}, Seed);
    EXPECT_TRUE(fewer.outcome == MatchSeams::MatchResult::Outcome::Lose || fewer.lives * 2 <= full.lives)
        << "with " << towers - 1 << " towers: " << fewer.lives << " lives left";
}

TEST_F(StageOneStrategy, TheSameSeedPlaysTheSameMatch) {
    const EndState first = Play({}, Seed);
    Replay();
    const EndState second = Play({}, Seed);
    EXPECT_EQ(first, second);
}

}  // namespace
