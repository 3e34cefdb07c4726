// Late campaign stages played whole, headless, by the simple pointer strategy of the first
// stage, with the lives kept up so that every wave comes: each enemy kind the stage's waves
// name walks the path as its own kind, and the boss and gold-rush events come in the waves
// whose lines say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/match/Bodies/BossVisualManager.h"
#include "src/match/Bodies/DiamondEnemy.h"
#include "src/match/Bodies/HexBoss.h"
#include "src/match/Bodies/SnakeBoss.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/towers/DeathEffects/InteractableEnemy.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/StagePlayer.h"

namespace {

// The kind a live enemy was built as, by the names the waves use.
std::string KindOf(EnemyBase* enemy) {
    if (dynamic_cast<SnakeBoss*>(enemy)) return "Snake";
    if (dynamic_cast<HexBoss*>(enemy)) return "Boss";
    if (dynamic_cast<DiamondEnemy*>(enemy)) return "Diamond";
    if (dynamic_cast<ExplosiveEnemy*>(enemy)) return "Explosive";
    if (dynamic_cast<FireBombEnemy*>(enemy)) return "FireBomb";
    if (dynamic_cast<FreezeBombEnemy*>(enemy)) return "FreezeBomb";
    return "";
}

struct Seen {
    std::set<std::string> kinds;
    std::set<int> bossWaves;
    std::set<int> goldRushWaves;
    bool ended = false;
    int wave = 0;
};

class LateStageWaves : public testsupport::GameplaySceneWorld {
protected:
    Seen Play(int stage) {
        Seen seen;
        testsupport::StagePlayer player([&] {
            Step();
            for (EnemyBase* enemy : EnemiesManager::GetPlayerEnemies()) {
                if (enemy && enemy->GetSceneObject()->ActiveInHierarchy()) seen.kinds.insert(KindOf(enemy));
            }
            // Lives kept up: the test is about the waves coming, not the strategy holding.
            if (LevelManager::Health() < LevelManager::StartHealth())
                LevelManager::ChangeHealth(LevelManager::StartHealth() - LevelManager::Health());
        });
        testsupport::StageEndState state;
        EXPECT_TRUE(player.Start(stage, 20261229u));
        const auto boss = LevelManager::OnSpawnedBoss().Add([&] { seen.bossWaves.insert(LevelManager::CurrentWave()); });
        const auto goldRush =
            LevelManager::OnSpawnedGoldRush().Add([&] { seen.goldRushWaves.insert(LevelManager::CurrentWave()); });
        player.PlayFrames({}, state, 60 * 60 * 60);
        player.Finish(state);
        LevelManager::OnSpawnedBoss().Remove(boss);
        LevelManager::OnSpawnedGoldRush().Remove(goldRush);
        seen.ended = state.ended;
        seen.wave = state.wave;
        return seen;
    }
};

TEST_F(LateStageWaves, EveryKindComesAndBossAndGoldRushWavesAreWhereTheDataSays) {
    // A middle stage with a gold rush and bombs, and the late stages with the snake boss.
    for (const int stage : {11, 13, 19}) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        if (stage != 11) RestartWorld();
        const Seen seen = Play(stage);
        const auto level = LevelManager::GetLevelData();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(seen.ended);
        EXPECT_EQ(seen.wave, static_cast<int>(level->Waves.size())) << "every wave came";
        std::set<int> bossWaves, goldRushWaves;
        std::set<std::string> named;
        for (std::size_t w = 0; w < level->Waves.size(); ++w) {
            for (const auto& line : level->Waves[w].Enemies) {
                if (line.IsBoss()) bossWaves.insert(static_cast<int>(w));
                if (line.IsDiamond()) goldRushWaves.insert(static_cast<int>(w));
                const std::string& kind = line.Type.Type;
                if (kind != "Basic" && kind != "Runner" && kind != "Brute") named.insert(kind);
            }
        }
        EXPECT_EQ(seen.bossWaves, bossWaves);
        EXPECT_EQ(seen.goldRushWaves, goldRushWaves);
        for (const std::string& kind : named) EXPECT_TRUE(seen.kinds.contains(kind)) << kind << " never walked";
    }
}

}  // namespace
