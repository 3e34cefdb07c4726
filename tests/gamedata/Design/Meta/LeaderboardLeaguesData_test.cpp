// Tests of the league table lookup and the rival personalities.
#include "src/gamedata/Design/Meta/LeaderboardLeaguesData.h"

#include <gtest/gtest.h>

#include "tests/gamedata/RivalFixture.h"
#include "tests/support/LogRecorders.h"

namespace {

using Leagues = testsupport::RivalTest;

// Covers two kinds of lookup over the fixture's content: a league entry by tier, and a rival
// personality by id or at random. A league lookup returns a value, left at its defaults when
// nothing matches, while a personality lookup returns null. Errors are observed through a
// recording console handler installed for the scope of one test.
TEST_F(Leagues, TierEntryOrZerosWithAnErrorWhenTheTableLacksIt) {
    auto console = std::make_shared<testsupport::RecordingLogHandler>();
    testsupport::ConsoleHandlerScope scope(console);
    EXPECT_EQ(LeaderboardLeaguesData::GetLeagueData(LeaderboardTier::Gold), LeaderboardLeaguesData::LeagueData{});
    EXPECT_TRUE(console->Entries().empty());  // no asset: silent

    // Tier 0, which is Bronze, appears twice and Gold not at all. Taking the last match would show
    // up below as 99 wins instead of 3.
    content.WriteAsset("LeaderboardLeaguesData", "LeaderboardLeaguesData",
                       R"({"Leagues": [{"Tier": 0, "WinsRequired": 3, "CoinsPerWin": 20}, {"Tier": 1, "WinsRequired": 5},
                                       {"Tier": 0, "WinsRequired": 99}]})");
    EXPECT_EQ(LeaderboardLeaguesData::GetLeagueData(LeaderboardTier::Bronze).WinsRequired, 3);  // the first entry
    EXPECT_EQ(LeaderboardLeaguesData::GetLeagueData(LeaderboardTier::Bronze).CoinsPerWin, 20);
    // The second round shows that a miss is reported on each call, not just the first: one entry
    // after call 1, two after call 2.
    for (int call = 1; call <= 2; ++call) {
        EXPECT_EQ(LeaderboardLeaguesData::GetLeagueData(LeaderboardTier::Gold), LeaderboardLeaguesData::LeagueData{});
        auto entries = console->Entries();
        // Must be fatal, since back() on an empty list is undefined.
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(call));
        EXPECT_EQ(entries.back().type, engine::ConsoleLevel::Error);
        EXPECT_EQ(entries.back().message, "LeagueData not found for tier Gold");
    }
}

TEST_F(Leagues, PersonalityDefaultsAndLookups) {
    const AIPersonality fresh;
    EXPECT_EQ(fresh.Id, "ai.");
    EXPECT_EQ(fresh.DecisionTime, engine::Vector2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(fresh.DecisionAccuracy, 80.0f);
    EXPECT_EQ(fresh.ScoreAggragation, 3);
    EXPECT_FLOAT_EQ(fresh.PanicModeStartTrigger.Position, 70.0f);
    EXPECT_EQ(fresh.PanicModeStartTrigger.EnemyCount, 2);
    EXPECT_FLOAT_EQ(fresh.PanicModeEndCondition.TimePassed, 1.5f);
    EXPECT_FLOAT_EQ(fresh.PanicModeCoolDown, 2.0f);

    ASSERT_EQ(AIPersonality::GetFiles().size(), 1u);
    // With a single personality loaded, the random choice has one possible outcome.
    EXPECT_EQ(AIPersonality::GetRandom()->Id, "ai.steady");
    // Compares pointers: Find hands out the object the list holds, not a copy.
    EXPECT_EQ(AIPersonality::Find("ai.steady"), AIPersonality::GetFiles()[0]);
    EXPECT_EQ(AIPersonality::Find("ai.none"), nullptr);
}

TEST_F(Leagues, NoPersonalitiesGiveNone) {
    content.Remove("AIPersonality/ai.steady");
    // The lookups are dropped after the removal so that GetRandom starts from the changed content;
    // with nothing to pick from it returns null.
    ForgetRivalLookups();
    EXPECT_EQ(AIPersonality::GetRandom(), nullptr);
}

}  // namespace
