// The PvP rival: its decision rule and scoring arithmetic, and the rival playing its own
// board in a headless match (buying at growing prices, waiting on paused towers, ramping its
// damage, losing lives), including the fallbacks for a missing personality and a full variety.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/board/Rival/AI_Player.h"
#include "src/core/ResourceHandler.h"
#include "src/core/ResourcesHandler.h"
#include "tests/support/BoardWorld.h"

namespace {

using Actions = AI_Player::Actions;

// Fills in a score for every action and marks MaxMerge as entered. The parameters are not in the
// order that settles ties: there MaxMerge comes last, after Move.
AI_Player::ScoreTable Table(int buy, int skill, int merge, int maxMerge, int move) {
    AI_Player::ScoreTable table;
    table[Actions::Buy] = buy;
    table[Actions::Skill] = skill;
    table[Actions::Merge] = merge;
    table[Actions::MaxMerge] = maxMerge;
    table[Actions::Move] = move;
    table.hasMaxMerge = true;
    return table;
}

TEST(AI_PlayerRules, TheLowestScoreOfAtLeastOneWinsAndTiesGoToTheLaterAction) {
    struct Case {
        const char* name;
        AI_Player::ScoreTable table;
        std::optional<Actions> expected;
    };
    // MaxMerge has the score 1 and would win if it counted. With the flag off, Buy, Merge and Move
    // tie at 6 and the latest of them, Move, is chosen.
    AI_Player::ScoreTable withoutMaxMerge = Table(6, 0, 6, 1, 6);
    withoutMaxMerge.hasMaxMerge = false;
    // A score of 0 takes an action out of the choice instead of making it the lowest. In the last
    // case Buy at -5 drops out in the same way and Move wins with 2.
    const Case cases[] = {
        {"Buy 10, Merge 4, Move 4: Move, after Merge in the order", Table(10, 0, 4, 0, 4), Actions::Move},
        {"Buy 5, Skill 8: Buy, the lower", Table(5, 8, 0, 0, 0), Actions::Buy},
        {"all 0: none", Table(0, 0, 0, 0, 0), std::nullopt},
        {"all equal: MaxMerge, last in the order", Table(3, 3, 3, 3, 3), Actions::MaxMerge},
        {"Merge and Move equal below the others: Move", Table(9, 9, 2, 5, 2), Actions::Move},
        {"Skill alone below Buy", Table(16, 8, 0, 0, 0), Actions::Skill},
        {"MaxMerge not yet entered: the rest decide", withoutMaxMerge, Actions::Move},
        {"negative scores count as 0", Table(-5, 0, 0, 0, 2), Actions::Move},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AI_Player::ChooseAction(c.table), c.expected);
    }
}

TEST(AI_PlayerRules, CellScoresRoundHalfToEvenThenToTheNearestMultipleWithAHalfGoingUp) {
    // 44 / 10 = 4.4 goes down to 4 and gives 40, while 4.5 in the next line goes up to 5. Rounding
    // half to even would turn that one into 40 as well, so the two roundings must not be
    // exchanged.
    EXPECT_EQ(AI_Player::AggregateScore(44, 10), 40);
    EXPECT_EQ(AI_Player::AggregateScore(45, 10), 50);
    EXPECT_EQ(AI_Player::AggregateScore(46, 10), 50);
    EXPECT_EQ(AI_Player::AggregateScore(46, 0), 0);  // no division error
    EXPECT_EQ(AI_Player::AggregateScore(7, 1), 7);
    EXPECT_EQ(AI_Player::RoundHalfEven(0.5f), 0);
    // 1.5 and 2.5 both give 2, since a half goes to the even neighbour.
    EXPECT_EQ(AI_Player::RoundHalfEven(1.5f), 2);
    EXPECT_EQ(AI_Player::RoundHalfEven(2.5f), 2);
    EXPECT_EQ(AI_Player::RoundHalfEven(2.6f), 3);
    // Target 0.5, a cell at 0.3: (1 - 0.2) x 100 = 80.
    EXPECT_EQ(AI_Player::CellScore(0.5f, 0.3f, 1.0f, 0.0f, 1), 80);
    // With coverage 50 and distance 2: 80 / (2 x 0.5) = 80; at distance 4: 40, aggregated by 3 to 39.
    EXPECT_EQ(AI_Player::CellScore(0.5f, 0.3f, 2.0f, 50.0f, 1), 80);
    // 40 / 3 = 13.33 becomes 13, and 13 x 3 = 39. Aggregation is the last step, after the division
    // by distance and coverage.
    EXPECT_EQ(AI_Player::CellScore(0.5f, 0.3f, 4.0f, 50.0f, 3), 39);
}

TEST(AI_PlayerRules, GroupIndexFollowsQualityAndSpreadsByAccuracy) {
    // The arguments are the number of groups, the quality and the accuracy. With full accuracy the
    // index is the missing quality times the last index: 0.25 x 4 = 1.
    EXPECT_EQ(AI_Player::GroupIndex(5, 75.0f, 100.0f), 1);
    EXPECT_EQ(AI_Player::GroupIndex(2, 50.0f, 100.0f), 0);  // 0.5 rounds half to even
    EXPECT_EQ(AI_Player::GroupIndex(5, 100.0f, 100.0f), 0);
    EXPECT_EQ(AI_Player::GroupIndex(5, 0.0f, 100.0f), 4);
    // With a single group the index stays 0 even at the lowest quality and accuracy.
    EXPECT_EQ(AI_Player::GroupIndex(1, 0.0f, 0.0f), 0);
    std::set<int> seen;
    // Half accuracy around the middle index 2 has to reach both ends. Comparing the whole set also
    // shows that no draw falls outside 0 to 4, which matters because the result is used as an
    // index.
    for (int i = 0; i < 400; ++i) seen.insert(AI_Player::GroupIndex(5, 50.0f, 50.0f));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(AI_PlayerRules, TheSkillLandsAheadOfTheFurthestEnemyWithinItsBounds) {
    struct Case {
        const char* name;
        std::vector<float> covers;
        std::optional<std::size_t> index;
        float share;
    };
    // The share is the enemy's own plus 15 % of what is left to 1: 0.8 + 0.15 x 0.2 = 0.83. The
    // index counts in the list as passed in, ignored enemies included, so {0.95, 0.6} gives 1.
    const Case cases[] = {
        {"0.6 lands 15 % of the rest ahead, at 0.66", {0.6f}, 0, 0.66f},
        {"an enemy at 0.95 is ignored", {0.95f, 0.6f}, 1, 0.66f},
        {"the furthest within the bounds", {0.3f, 0.8f, 0.5f}, 1, 0.83f},
        {"of equal shares the first", {0.5f, 0.5f}, 0, 0.575f},
        {"0.9 itself still counts", {0.9f}, 0, 0.915f},
        {"only enemies below 0.1 or beyond 0.9: no skill", {0.05f, 0.95f}, std::nullopt, 0.0f},
        {"no enemies: no skill", {}, std::nullopt, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto aim = AI_Player::AimSkill(c.covers);
        ASSERT_EQ(aim.has_value(), c.index.has_value());
        // Where no skill is expected there is nothing further to compare, and reading the empty
        // optional would be undefined.
        if (!aim) continue;
        EXPECT_EQ(aim->index, *c.index);
        EXPECT_NEAR(aim->share, c.share, 1e-5f);
    }
}

// Runs a real AI_Player on a 5 by 5 board beside a 3 by 3 player board. Each test writes its
// personality first and then calls Start, which fills in the rival pointer.
class RivalPlayerTest : public testsupport::BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // Both handlers outlive a single test, so they are reset before and after it; otherwise a
        // personality or ramp setting from one test could reach the next.
        ResourcesHandler<AIPersonality>::ResetForTests();
        ResourceHandler<PVPData>::ResetForTests();
    }
    void TearDown() override {
        ResourcesHandler<AIPersonality>::ResetForTests();
        ResourceHandler<PVPData>::ResetForTests();
        BoardWorld::TearDown();
    }

    // Both ends of the decision time are 0.1, so the drawn time is always 0.1 s. Accuracy and
    // positioning quality are at 100, which leaves as little as possible to chance.
    void WritePersonality(const std::string& id, float variety, float lockTime = 0.0f) {
        content.WriteAsset("AIPersonality/" + id, "AIPersonality",
                           R"({"Id":")" + id + R"(","DecisionTime":{"x":0.1,"y":0.1},"DecisionAccuracy":100,"TowerLockTime":)" +
                               std::to_string(lockTime) + R"(,"CoverageStyle":0,"PositioningQuality":100,"ScoreAggragation":1,)" +
                               R"("VarietySetting":)" + std::to_string(variety) +
                               R"(,"PanicModeStartTrigger":{"Position":70,"EnemyCount":2}})",
                           {"AutoLoad"});
        // Makes the next lookup load the asset just written instead of relying on what was loaded
        // before.
        ResourcesHandler<AIPersonality>::ResetForTests();
    }

    // The rival's record and loadout as matchmaking stores them, then the match.
    void Start(const std::shared_ptr<GamePieceData>& piece, const std::string& personality, int cash) {
        Start(std::vector<std::shared_ptr<GamePieceData>>{piece}, personality, cash);
    }
    void Start(const std::vector<std::shared_ptr<GamePieceData>>& pieces, const std::string& personality, int cash) {
        // These records are static and would keep the loadout of an earlier Start, since the loop
        // below only appends.
        GameData::Current_MultiplayerData = {};
        GameData::Current_MultiplayerData.PlayerName = "Rival";
        GameData::Current_MultiplayerData.Difficulty = EnemyDifficulty::Normal;
        GameData::Current_MultiplayerData.Personality = personality;
        GameData::Current_MultiplayerExtraData = {};
        // The two loadouts run in parallel: the first stores the id, the second the piece itself
        // with its meta level 2. Both have to be filled in the same order.
        for (const auto& piece : pieces) {
            GameData::Current_MultiplayerData.Player.Loadout.push_back(piece->Id);
            GameData::Current_MultiplayerExtraData.Loadout.emplace_back(piece, 2);
        }
        // This local string hides the fixture's member of the same name, which is why the board is
        // reached through this-> further down.
        std::string rivalBoard = BoardTemplate(5, 5, true);
        const std::string fake = R"({"Type":"FakeRival"})";
        rivalBoard.replace(rivalBoard.find(fake), fake.size(), R"({"Type":"AI_Player"})");
        StartMatch(BoardTemplate(3, 3, false) + "," + rivalBoard, cash, 1.0f, true);
        ASSERT_NE(this->rivalBoard, nullptr);
        rival = this->rivalBoard->GetComponent<AI_Player>();
        ASSERT_NE(rival, nullptr);
    }

    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 6 s are
    // 360 frames.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Null until Start has run.
    AI_Player* rival = nullptr;
};

TEST_F(RivalPlayerTest, EveryPurchaseOfAPieceMakesTheNextDearerByItsIncreaseFactorCompounding) {
    WritePersonality("ai.test", 0.0f);
    // One merge level: the pieces stay apart, so every purchase shows on the board.
    auto ball = Tower("weapons.ball", 1, 0, RangedTemplate, "[]", 20);
    // The factor is a percentage of the current price, so the rise compounds: 20, 30, 45, then
    // 67.5, which is cut to 67.
    ball->PriceIncreaseFactor = 50.0f;
    Start(ball, "ai.test", 95);
    EXPECT_EQ(rival->GetPersonality(), "ai.test");
    EXPECT_EQ(rival->GetCash(), 95);
    EXPECT_EQ(rival->GetHealth(), 10);
    EXPECT_EQ(rival->_GetTowerUpdatedPrice(*ball), 20);
    // With a decision every 0.1 s this is far more time than three purchases take, so it is the
    // cash that stops the rival.
    Seconds(6.0f);
    // 20, 30 and 45: exactly the cash; a fourth at 67 stays out of reach.
    EXPECT_EQ(rival->GetCash(), 0);
    EXPECT_EQ(rival->_GetTowerUpdatedPrice(*ball), 67);
    ASSERT_EQ(rival->GetGamePieces().size(), 3u);
    for (GamePieceObject* piece : rival->GetGamePieces()) {
        EXPECT_TRUE(piece->IsAiGamePiece());
        EXPECT_EQ(TowerOf(piece)->metaLevel, 2);  // the loadout's meta level
    }
    // Gives exactly the price of the fourth piece. The cash falling back to 0 shows that the shown
    // price is the one charged.
    rival->ChangeCash(67);
    Seconds(1.0f);
    EXPECT_EQ(rival->GetCash(), 0);
}

TEST_F(RivalPlayerTest, WithoutAnyPersonalityTheRivalLogsAndPlaysTheDefaultOne) {
    auto ball = Tower("weapons.ball", 3);
    // Has to exist before Start, because the warning comes while the match is being set up.
    testsupport::LogCapture log;
    Start(ball, "", 100);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Warning, "No rival personality"));
    EXPECT_EQ(rival->GetPersonality(), AI_Player::DefaultPersonalityId);
    Seconds(3.0f);
    EXPECT_FALSE(rival->GetGamePieces().empty());
    // Only a drop in cash is asked for, since the timing and choices of the default personality
    // are not fixed by this test.
    EXPECT_LT(rival->GetCash(), 100);
}

TEST_F(RivalPlayerTest, AFullVarietyStillBuysTheFirstPieces) {
    WritePersonality("ai.variety", 100.0f);
    auto ball = Tower("weapons.ball", 1);
    auto kunai = Tower("weapons.kunai", 1);
    // A factor of 0 keeps both prices at 10, so 30 cash pays for exactly three pieces in whatever
    // mix the rival picks.
    ball->PriceIncreaseFactor = 0.0f;
    kunai->PriceIncreaseFactor = 0.0f;
    Start({ball, kunai}, "ai.variety", 30);
    Seconds(3.0f);
    // Three purchases at 10: with fewer than three pieces the rival buys what it can afford.
    EXPECT_EQ(rival->GetCash(), 0);
    EXPECT_EQ(rival->GetGamePieces().size(), 3u);
}

TEST_F(RivalPlayerTest, APausedTowerHoldsTheDecisionButNotTheDamageRamp) {
    // The ramp adds 0.05 every 10 s up to 0.2 in total, so the factor runs from 1 to 1.2 and no
    // further.
    content.WriteAsset("MultiplayerPlayersData/PVPData", "PVPData",
                       R"({"DifficultySettings":{"Normal":{"DPSFactorStepSize":0.05,"DPSFactorStepTime":10,"DPSFactorStepLimit":0.2}}})",
                       {"AutoLoad"});
    ResourceHandler<PVPData>::ResetForTests();
    WritePersonality("ai.test", 0.0f, 1000.0f);
    auto ball = Tower("weapons.ball", 3, 0, RangedTemplate, "[]", 60);
    // The cash covers exactly one piece at 60. The test therefore starts with a single tower, the
    // one it pauses.
    Start(ball, "ai.test", 60);
    EXPECT_FLOAT_EQ(rival->GetDpsFactor(), 1.0f);
    Seconds(1.0f);
    ASSERT_EQ(rival->GetGamePieces().size(), 1u);
    GamePieceObject* piece = rival->GetGamePieces()[0];
    rival->ChangeCash(1000);  // affordable again: Buy scores and the decision timer runs
    TowerOf(piece)->paused = true;
    // Read after the pause with no frame in between, so any later change would mean that the timer
    // ran while the tower was paused.
    const float held = rival->GetDecisionTimer();
    const int cash = rival->GetCash();
    Seconds(9.0f);
    EXPECT_EQ(rival->GetDecisionTimer(), held);
    EXPECT_EQ(rival->GetCash(), cash);
    // Ten seconds have passed at this point, right on the first step of the ramp. The five extra
    // frames take it clearly past the boundary, so rounding in the added frame times cannot decide
    // the result.
    Step(5);
    EXPECT_NEAR(rival->GetDpsFactor(), 1.05f, 1e-4f);
    TowerOf(piece)->paused = false;
    // About 40 s in all make four steps, 4 x 0.05 = 0.2, which is just the limit. The cash checked
    // below also shows that the rival buys again once the pause ends.
    Seconds(30.0f);
    EXPECT_NEAR(rival->GetDpsFactor(), 1.2f, 1e-4f);
    EXPECT_LT(rival->GetCash(), cash);
    // Two more steps would give 1.3 without the limit.
    Seconds(20.0f);
    EXPECT_NEAR(rival->GetDpsFactor(), 1.2f, 1e-4f);
}

TEST_F(RivalPlayerTest, PanicWithoutAnEnemyCountStartsAtOnceAndDrawsFromThePanicRange) {
    struct Case {
        const char* name;
        int enemyCount;
        bool panic;
        float nextDecision;
    };
    // Each range has equal ends, so the drawn time tells which range was used: 2 is the panic
    // range and 0.1 the ordinary one. With no enemies on the path, a needed count of 0 is already
    // met and a count of 1 is not.
    const Case cases[] = {
        {"EnemyCount 0: panic in the first frame, even without enemies", 0, true, 2.0f},
        {"EnemyCount 1 without enemies: no panic", 1, false, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own id, so the second cannot pick up the personality written for the
        // first.
        const std::string id = "ai.panic" + std::to_string(c.enemyCount);
        content.WriteAsset("AIPersonality/" + id, "AIPersonality",
                           R"({"Id":")" + id + R"(","DecisionTime":{"x":0.1,"y":0.1},"PanicModeDecisionTime":{"x":2,"y":2},)"
                           R"("TowerLockTime":0,"ScoreAggragation":1,"PanicModeStartTrigger":{"Position":60,"EnemyCount":)" +
                               std::to_string(c.enemyCount) + R"(},"PanicModeEndCondition":{"Position":50,"TimePassed":0.5}})",
                           {"AutoLoad"});
        ResourcesHandler<AIPersonality>::ResetForTests();
        Start(Tower("weapons.ball", 1), id, 100);
        Seconds(1.0f);  // the first purchase has been made, and a new decision time drawn
        // Panic may end after 0.5 s and a full second has passed, so the cooldown that follows
        // counts as proof that panic began.
        EXPECT_EQ(rival->IsInPanic() || rival->IsInPanicCooldown(), c.panic);
        EXPECT_FLOAT_EQ(rival->GetNextDecisionTime(), c.nextDecision);
        EXPECT_FALSE(rival->GetGamePieces().empty());
        // The old world and its runner go before the set-up runs again, so the next case starts
        // its match in a fresh one. After the last case this leaves a world for the fixture's own
        // TearDown.
        engine::Runtime::Reset();
        runner.reset();
        HeadlessWorld::SetUp();
    }
}

TEST_F(RivalPlayerTest, TheRivalsLastLifeWinsTheMatchForThePlayer) {
    WritePersonality("ai.test", 0.0f);
    // Without cash the rival cannot buy, so only the calls below change the match.
    Start(Tower("weapons.ball", 3), "ai.test", 0);
    // Each call stands for one enemy getting through and costs one of the ten lives, so nine leave
    // the last one.
    for (int i = 0; i < 9; ++i) rival->EnemyWon();
    EXPECT_EQ(rival->GetHealth(), 1);
    EXPECT_FALSE(LevelManager::GameEnded());
    rival->EnemyWon();
    EXPECT_EQ(rival->GetHealth(), 0);
    EXPECT_TRUE(LevelManager::GameEnded());
    // A further call after the end must leave the health at 0, not take it below.
    rival->EnemyWon();
    EXPECT_EQ(rival->GetHealth(), 0);
}

}  // namespace
