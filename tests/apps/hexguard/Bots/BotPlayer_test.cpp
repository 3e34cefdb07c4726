// The scripted players of balance runs on the real first stage: they buy only what their cash
// covers, never drop onto an occupied cell, the merging ones merge, and a seed plays one match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/hexguard/Bots/BotPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Skills/SkillBarBehaviour.h"
#include "src/board/Skills/SkillItemUI.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "tests/support/GameplaySceneWorld.h"

namespace {

using Bots::BotPlayer;
using Bots::BotStrategy;

// Plays matches of the first stage with scripted players and judges them by what they leave
// behind: the tally, the cash spent and the pieces on the board. A test starts the stage from a
// seed, builds a bot with the same seed, and lets Play alternate the bot's turn with a step of the
// world. Tests that play several matches restart the world after each, so that one match's level
// state and result do not reach the next.
constexpr BotStrategy AllStrategies[] = {BotStrategy::Naive, BotStrategy::Merger, BotStrategy::Sound};

// "cell:type@level" per piece, in board order.
std::vector<std::string> BoardOf(const BotPlayer& bot) {
    std::vector<std::string> board;
    for (GamePieceObject* piece : bot.Pieces()) {
        // Cell, type and level go into one string, so two equal lists mean the same pieces on the
        // same cells, in the same order.
        board.push_back(piece->GetCenterCell()->GetSceneObject()->Name() + ":" + piece->GetGamePieceType() + "@" +
                        std::to_string(piece->GetLevel()));
    }
    return board;
}

class BotPlayerTest : public testsupport::GameplaySceneWorld {
protected:
    // The first stage loaded from the seed, stepped until its first wave is under way.
    void StartStageOne(std::uint32_t seed) {
        // Seeding comes before loading, so that random draws made by the load and the first frames
        // repeat as well.
        engine::Random::InitState(seed);
        ASSERT_NE(LoadStage(0), nullptr);
        // The limit of 600 steps makes a stage that never begins fail the assertion below instead
        // of hanging the test.
        for (int frame = 0; frame < 600 && !LevelManager::IsPlaying(); ++frame) Step();
        ASSERT_TRUE(LevelManager::IsPlaying());
    }
    void Play(BotPlayer& bot, int frames) {
        // The frame count is an upper bound: a match that has its result ends the loop early. The
        // bot acts before the step, so the world moves on with what it has just done.
        for (int frame = 0; frame < frames && !MatchSeams::LastResult(); ++frame) {
            bot.BeforeFrame();
            Step();
        }
    }
};

TEST_F(BotPlayerTest, NoStrategyBuysWhatItsCashDoesNotCover) {
    for (BotStrategy strategy : AllStrategies) {
        SCOPED_TRACE(std::string(Bots::NameOf(strategy)));
        StartStageOne(7);
        // Adding the negative of the present cash brings it to zero, whatever the stage starts
        // with.
        LevelManager::ChangeCash(-LevelManager::Cash());
        // Read after the cash is taken away, so only what happens during play can make a
        // difference.
        const int spent = LevelManager::CashSpent();
        BotPlayer bot(strategy, 7);
        // A few looks at the board, before any enemy reaches a tower's range and pays.
        Play(bot, 90);
        EXPECT_EQ(bot.Tally().purchases, 0);
        EXPECT_TRUE(bot.Pieces().empty());
        EXPECT_EQ(LevelManager::CashSpent(), spent);
        RestartWorld();
    }
}

TEST_F(BotPlayerTest, ABoardWithoutFreeCellsTakesNoMorePieces) {
    StartStageOne(11);
    BotPlayer bot(BotStrategy::Naive, 11);
    Play(bot, 1);  // the player finds its board
    ASSERT_FALSE(bot.FreeCells().empty());
    // Cash for far more pieces than the board holds: the naive player fills every free cell.
    LevelManager::ChangeCash(1000000);
    // The naive player never merges, so each free cell ends up with one piece. Pieces placed in
    // the first frame are counted too: 1 piece and 19 free cells would have to end as 20 pieces.
    const std::size_t freeAtStart = bot.FreeCells().size() + bot.Pieces().size();
    // At most 200 looks of 30 frames, 6000 frames in all, and fewer once the board is full or the
    // match is over.
    for (int look = 0; look < 200 && !bot.FreeCells().empty() && !MatchSeams::LastResult(); ++look) Play(bot, 30);
    ASSERT_TRUE(bot.FreeCells().empty()) << "the board was not filled";
    const std::vector<std::string> full = BoardOf(bot);
    EXPECT_EQ(full.size(), freeAtStart);
    const int purchases = bot.Tally().purchases;
    const int spent = LevelManager::CashSpent();
    // Cash remains while no cell is free, so these frames show whether the bot tries to buy or
    // drop anyway.
    Play(bot, 300);
    EXPECT_EQ(bot.Tally().purchases, purchases);
    EXPECT_EQ(LevelManager::CashSpent(), spent) << "a piece was bought with no cell to take it";
    EXPECT_EQ(BoardOf(bot), full) << "a piece was dropped onto an occupied cell";
    EXPECT_EQ(bot.Tally().refusedDrops, 0);
}

TEST_F(BotPlayerTest, TheMergingStrategiesMergeAndTheNaiveOneNever) {
    struct Case {
        BotStrategy strategy;
        bool merges;
    };
    for (const Case& c : {Case{BotStrategy::Naive, false}, Case{BotStrategy::Merger, true}, Case{BotStrategy::Sound, true}}) {
        SCOPED_TRACE(std::string(Bots::NameOf(c.strategy)));
        StartStageOne(3);
        LevelManager::ChangeCash(500);
        BotPlayer bot(c.strategy, 3);
        Play(bot, 900);
        int merged = 0;
        // Bought pieces lie at level 0, so a higher level shows a merge on the board itself,
        // independently of the bot's own tally. As a merge makes one piece of two, 6 purchases and
        // 2 merges leave 4 pieces.
        for (GamePieceObject* piece : bot.Pieces()) merged += piece->GetLevel() > 0 ? 1 : 0;
        EXPECT_GT(bot.Tally().purchases, 1);
        EXPECT_EQ(bot.Tally().merges > 0, c.merges);
        EXPECT_EQ(merged > 0, c.merges);
        // Every piece on the board was bought or made by a merge of two bought ones.
        EXPECT_EQ(static_cast<int>(bot.Pieces().size()), bot.Tally().purchases - bot.Tally().merges);
        RestartWorld();
    }
}

TEST_F(BotPlayerTest, TheSameSeedPlaysTheSameMatch) {
    // Holds all that two plays are compared on. The defaulted comparison covers every member, the
    // board's strings included, so a field added here joins it without further code.
    struct End {
        bool ended = false;
        int wave = 0;
        int lives = 0;
        int cash = 0;
        int purchases = 0;
        int merges = 0;
        std::vector<std::string> board;
        bool operator==(const End&) const = default;
    };
    auto play = [this](std::uint32_t seed) {
        StartStageOne(seed);
        BotPlayer bot(BotStrategy::Sound, seed);
        // Up to 108000 frames, meant to be enough for the match to reach its end.
        Play(bot, 60 * 60 * 30);
        End end;
        // Without a result the wave stays 0 and ended stays false, which the check on the first
        // play reports.
        if (const auto result = MatchSeams::LastResult()) {
            end.ended = true;
            end.wave = result->wave;
        }
        end.lives = LevelManager::Health();
        end.cash = LevelManager::Cash();
        end.purchases = bot.Tally().purchases;
        end.merges = bot.Tally().merges;
        // The board is copied into strings before the restart, because the pieces belong to the
        // world that is about to go.
        end.board = BoardOf(bot);
        RestartWorld();
        return end;
    };
    const End first = play(5);
    // Two matches that both stalled without a purchase would also compare equal, so the first must
    // have ended and bought something.
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.purchases, 0);
    EXPECT_EQ(play(5), first);
}

TEST_F(BotPlayerTest, NoStrategyBuysATowerLeftOutOfItsChoices) {
    // The shop sells the deck's towers.
    std::vector<std::string> shop;
    for (const std::string& id : GameData::GetWeaponsLoadout())
        if (GamePieceData::GetPiece(id)) shop.push_back(id);
    // With a single tower in the shop, leaving it out would leave nothing to buy and the purchase
    // check below could not hold.
    ASSERT_GE(shop.size(), 2u);
    for (BotStrategy strategy : AllStrategies) {
        for (const std::string& left : shop) {
            SCOPED_TRACE(std::string(Bots::NameOf(strategy)) + " without " + left);
            StartStageOne(9);
            LevelManager::ChangeCash(500);
            BotPlayer bot(strategy, 9, {left});
            Play(bot, 900);
            EXPECT_GT(bot.Tally().purchases, 1) << "the other towers are still bought";
            for (GamePieceObject* piece : bot.Pieces()) EXPECT_NE(piece->GetGamePieceType(), left);
            RestartWorld();
        }
    }
}

TEST_F(BotPlayerTest, TheSoundPlayerUsesItsSkillUnlessItIsLeftOut) {
    // From the third stage reached the skill bar holds the default skill.
    auto play = [this](const std::vector<std::string>& without) {
        // Stages count from 0 here, so 2 is the third. It is set before the load, while the match
        // played is still the first stage.
        GameData::SetStage_Current(2);
        StartStageOne(13);
        BotPlayer bot(BotStrategy::Sound, 13, without);
        Play(bot, 60 * 60 * 3);
        const SkillBarBehaviour* bar = engine::FindAnyOf<SkillBarBehaviour>(true);
        // Stays empty if the bar, its first item or that item's data is missing, which the
        // assertion after the first play reports.
        std::string skill;
        if (bar && !bar->GetSkillItems().empty() && bar->GetSkillItems().front()->GetSkillData())
            skill = bar->GetSkillItems().front()->GetSkillData()->Id;
        const int used = bot.Tally().skillsUsed;
        RestartWorld();
        return std::make_pair(skill, used);
    };
    // The first play also tells which skill the bar holds, so the second can leave out that one
    // without an id written into the test.
    const auto [skill, used] = play({});
    ASSERT_FALSE(skill.empty()) << "no skill on the bar";
    EXPECT_GT(used, 0);
    const auto [same, usedWithout] = play({skill});
    EXPECT_EQ(same, skill) << "the bar still holds it";
    EXPECT_EQ(usedWithout, 0);
}

}  // namespace
