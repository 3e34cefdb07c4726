// Whole PvP matches on the real content, headless, against each authored rival personality:
// the player's enemies are struck down as they come, so the match runs until the rival's
// towers let its last life go; the same seed plays the same match to the same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Rival/AI_Player.h"
#include "src/core/BetterRandom.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/MatchTestReset.h"
#include "tests/support/StagePlayer.h"
#include "tests/support/TempStore.h"

namespace {

class RivalMatch : public testsupport::HeadlessWorld {
protected:
    RivalMatch() { testsupport::ResetMatchGlobals(); }
    ~RivalMatch() override {
        testsupport::ResetMatchGlobals();
        GameData::Multiplayer_Mode = -1;
        GameData::Current_MultiplayerData = {};
        GameData::Current_MultiplayerExtraData = {};
    }
    void SetUp() override {
        HeadlessWorld::SetUp();
        GameDataSetup::RegisterAssetTypes();
        GameDataSetup::InstallHooks();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        ResourceHandler<Stages>::ResetForTests();
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
    }
    void TearDown() override {
        ResourceHandler<Stages>::ResetForTests();
        engine::Assets::SetContentRoot(previousRoot);
        HeadlessWorld::TearDown();
    }

    struct EndState {
        std::string text;  // outcome, rival lives and cash, and its board
        int purchases = 0;
        float firstPurchase = -1.0f;  // seconds of play
    };

    // One PvP match against the rival of that personality, from that seed.
    EndState Play(const std::string& personality, int seed) {
        BetterRandom::SetSeed(seed);
        GameData::Multiplayer_Mode = 0;
        GameData::Current_MultiplayerExtraData = {};
        GameData::Current_MultiplayerData = {};
        PVPData::MultiplayerPlayerStageData rival = PVPData::GetCurrent();
        rival.Personality = personality;
        GameData::Current_MultiplayerData = rival;
        MatchSeams::ClearResult();
        engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)->Clone();
        Step();
        EndState end;
        AI_Player* player = engine::FindAnyOf<AI_Player>(true);
        if (!player) return end;
        EXPECT_EQ(player->GetPersonality(), personality);
        int lastCash = player->GetCash();
        // Half an hour of game time at most; the player holds its board for the first ten
        // minutes, then lets its enemies through, so every match ends, won or lost.
        constexpr int MaxFrames = 60 * 60 * 30;
        constexpr int HoldFrames = 60 * 60 * 10;
        int frame = 0;
        for (; frame < MaxFrames && !MatchSeams::LastResult(); ++frame) {
            Step();
            // The card screen pauses the match after the waves that offer cards: take one.
            testsupport::TakeOfferedCard([this] { Step(); });
            for (EnemyBase* enemy : EnemiesManager::GetPlayerEnemies()) {
                if (frame >= HoldFrames) break;
                auto* health = dynamic_cast<Health*>(enemy->GetHealth());
                if (health && !health->IsDead()) health->Damage(1.0e7f, "test", DamageType::None);
            }
            if (player->GetCash() < lastCash) {
                ++end.purchases;
                if (end.firstPurchase < 0.0f) end.firstPurchase = static_cast<float>(frame) / 60.0f;
            }
            lastCash = player->GetCash();
        }
        std::ostringstream out;
        const auto result = MatchSeams::LastResult();
        out << (result ? (result->outcome == MatchSeams::MatchResult::Outcome::Win ? "win" : "loss") : "none") << " after "
            << frame << " frames; rival lives " << player->GetHealth() << ", cash " << player->GetCash() << ";";
        std::vector<std::string> pieces;
        for (GamePieceObject* piece : player->GetGamePieces()) {
            const CellBehaviour* cell = piece->GetCenterCell();
            pieces.push_back(piece->GetGamePieceType() + "@" + std::to_string(piece->GetLevel()) + "@" +
                             (cell ? cell->GetSceneObject()->Name() : "none"));
        }
        for (const std::string& piece : pieces) out << " " << piece;
        end.text = out.str();
        return end;
    }

    // A fresh runtime between two matches, as between two tests.
    void Reset() {
        TearDown();
        engine::Runtime::Reset();
        testsupport::ResetMatchGlobals();
        SetUp();
    }

    testsupport::TempStore store;
    std::filesystem::path previousRoot;
};

TEST_F(RivalMatch, EachPersonalityPlaysAWholeMatchTheSameWayFromTheSameSeed) {
    const testsupport::FakeClock deviceClock(engine::DateTime(2026, 3, 1, 12, 0, 0));
    ResourcesHandler<AIPersonality>::ResetForTests();
    std::vector<std::string> ids;
    for (const auto& personality : AIPersonality::GetFiles()) ids.push_back(personality->Id);
    std::sort(ids.begin(), ids.end());
    ASSERT_GE(ids.size(), 3u);
    std::vector<EndState> ends;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const EndState first = Play(id, 1234);
        Reset();
        const EndState second = Play(id, 1234);
        Reset();
        std::printf("[%s] %s; %d purchases, the first after %.2f s\n", id.c_str(), first.text.c_str(), first.purchases,
                    first.firstPurchase);
        EXPECT_EQ(first.text, second.text);
        EXPECT_EQ(first.purchases, second.purchases);
        EXPECT_FALSE(first.text.starts_with("none")) << "the match ends: " << first.text;
        EXPECT_GT(first.purchases, 0);
        ends.push_back(first);
    }
    // The personalities play differently: no two matches end alike.
    for (std::size_t i = 0; i < ends.size(); ++i)
        for (std::size_t j = i + 1; j < ends.size(); ++j) EXPECT_NE(ends[i].text, ends[j].text) << ids[i] << " and " << ids[j];
}

}  // namespace
