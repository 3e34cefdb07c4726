// The first stage played whole, headless, by a fixed simple strategy that acts only through the
// pointer, as a player does (tests/support/StagePlayer.h). Towers shoot,
// enemies die and pay, waves advance, and the match ends. The strategy that merges wins; the
// same strategy without merges, or with one tower fewer, does not: the stage's balance, not
// only its running, is what the test holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/StagePlayer.h"

namespace {

using testsupport::StageEndState;
using testsupport::Strategy;

class StageOneStrategy : public testsupport::GameplaySceneWorld {
protected:
    // Plays the first stage to its end, an hour of game time at most.
    StageEndState Play(const Strategy& strategy, std::uint32_t seed) {
        testsupport::StagePlayer player([this] { Step(); });
        StageEndState state;
        EXPECT_TRUE(player.Start(0, seed)) << "the gameplay scene has a camera, a shop and a board";
        player.PlayFrames(strategy, state, 60 * 60 * 60);
        player.Finish(state);
        EXPECT_TRUE(state.ended) << "the match did not end";
        // The end state of each match, for tuning the stage by hand.
        if (std::getenv("HEXGUARD_STRATEGY_LOG"))
            std::printf("frames %d outcome %d wave %d lives %d cash %d purchases %d merges %d most %d\n", state.frames,
                        static_cast<int>(state.outcome), state.wave, state.lives, state.cash, state.purchases,
                        state.merges, state.mostTowers);
        return state;
    }

};

constexpr std::uint32_t Seed = 20261229;

TEST_F(StageOneStrategy, BuyingTheCheapestPieceAndMergingEqualOnesWinsTheStage) {
    const StageEndState state = Play({}, Seed);
    EXPECT_EQ(state.outcome, MatchSeams::MatchResult::Outcome::Win);
    const auto level = LevelManager::GetLevelData();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(state.wave, static_cast<int>(level->Waves.size()));
    EXPECT_GT(state.merges, 0);
    EXPECT_GT(state.purchases, 0);
    EXPECT_GT(state.lives, 0);
}

TEST_F(StageOneStrategy, WithoutMergesTheSameBuyingLosesOrEndsCloseToLosing) {
    const StageEndState merging = Play({}, Seed);
    RestartWorld();
    const StageEndState plain = Play({.merges = false}, Seed);
    const bool lost = plain.outcome == MatchSeams::MatchResult::Outcome::Lose;
    EXPECT_TRUE(lost || plain.lives * 2 <= merging.lives)
        << "without merges: " << plain.lives << " lives left, with merges " << merging.lives;
}

TEST_F(StageOneStrategy, OneTowerFewerLosesOrEndsCloseToLosing) {
    const StageEndState full = Play({}, Seed);
    const int towers = full.mostTowers;
    RestartWorld();
    const StageEndState fewer = Play({.maxTowers = towers - 1}, Seed);
    EXPECT_TRUE(fewer.outcome == MatchSeams::MatchResult::Outcome::Lose || fewer.lives * 2 <= full.lives)
        << "with " << towers - 1 << " towers: " << fewer.lives << " lives left";
}

TEST_F(StageOneStrategy, TheSameSeedPlaysTheSameMatch) {
    const StageEndState first = Play({}, Seed);
    RestartWorld();
    const StageEndState second = Play({}, Seed);
    EXPECT_EQ(first, second);
}

}  // namespace
