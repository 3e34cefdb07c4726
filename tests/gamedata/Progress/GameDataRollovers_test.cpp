// Tests of the progress store's day rollovers and match-end tracking: the day-change rule across
// day, month and year ends, the quest, pass and ad resets, rerolls, and the PvP streak updates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "src/gamedata/Progress/GameData.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/gamedata/LevelRewardFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Noon is the default so that rows about dates alone stay far from midnight. The kind is Local
// because the day rules follow the player's calendar, not UTC.
DateTime Local(int year, int month, int day, int hour = 12, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Local);
}

// Returns -1 for an absent key, which keeps "entry removed" apart from "entry present with 0". The
// tests rely on this: a day reset gives -1, a reroll gives 0.
int Counter(GameData::IntDictionary& counters, const std::string& key) {
    int value = 0;
    return counters.TryGetValue(key, value) ? value : -1;
}

// The rule compares dates in one direction. Two minutes from 23:59 to 00:01 are a change, while
// almost sixteen hours from 08:00 to 23:59 are not, and a date earlier than the last one counts as
// no change.
TEST(GameDataDayChange, CalendarDatesDecideNotElapsedHours) {
    struct Case {
        const char* name;
        DateTime last;
        DateTime now;
        bool expected;
    };
    // The month-end and year-end rows have a smaller day number after than before (31 to 1), and
    // the row a year later has equal day and month, so comparing only parts of the date would fail
    // one of them.
    const Case cases[] = {
        {"same day", Local(2024, 3, 15, 8), Local(2024, 3, 15, 23, 59), false},
        {"same moment", Local(2024, 3, 15), Local(2024, 3, 15), false},
        {"23:59 to 00:01", Local(2024, 3, 15, 23, 59), Local(2024, 3, 16, 0, 1), true},
        {"31 January to 1 February", Local(2024, 1, 31, 23), Local(2024, 2, 1, 1), true},
        {"31 December to 1 January", Local(2024, 12, 31, 23), Local(2025, 1, 1, 1), true},
        {"same date a year later", Local(2024, 3, 15), Local(2025, 3, 15), true},
        {"clock set back a day", Local(2024, 3, 16), Local(2024, 3, 15), false},
        {"clock set back within the day", Local(2024, 3, 15, 20), Local(2024, 3, 15, 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(GameData::IsDayChange(c.last, c.now), c.expected) << c.name;
}

// The flag picks the rule: false compares weeks that begin on Monday, true compares calendar
// months together with their year.
TEST(GameDataQuestPeriod, WeeksStartOnMondayAndSeasonPassPeriodsAreMonths) {
    struct Case {
        const char* name;
        DateTime a;
        DateTime b;
        bool seasonPass;
        bool expected;
    };
    // 18 March 2024 and 17 March 2025 are both Mondays of week 12, so that row fails if the year
    // is left out. The February row spans 28 days and is still one period, since month length
    // plays no part.
    const Case cases[] = {
        // 17 March 2024 is a Sunday.
        {"Sunday to Monday", Local(2024, 3, 17), Local(2024, 3, 18), false, false},
        {"Monday to Tuesday", Local(2024, 3, 18), Local(2024, 3, 19), false, true},
        {"Monday to Sunday", Local(2024, 3, 18), Local(2024, 3, 24), false, true},
        // Tuesday 31 December and Wednesday 1 January: one week across the year end, two periods.
        {"year end inside a week", Local(2024, 12, 31), Local(2025, 1, 1), false, false},
        {"same week number a year apart", Local(2024, 3, 18), Local(2025, 3, 17), false, false},
        {"31 January to 1 February, pass", Local(2024, 1, 31), Local(2024, 2, 1), true, false},
        {"1 to 29 February, pass", Local(2024, 2, 1), Local(2024, 2, 29), true, true},
        {"same month a year apart, pass", Local(2024, 3, 15), Local(2025, 3, 15), true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(GameData::IsSameQuestPeriod(c.a, c.b, c.seasonPass), c.expected) << c.name;
}

// Store and quest design data together; the fixed A/B table has the season pass on, so the
// quest period is the calendar month and the weekly quests are drawn at random.
class RolloverTest : public testsupport::GameDataTest {
protected:
    // Cached lookups are dropped before the asset is written, so the quests are read from this
    // test's content and not from what an earlier test loaded.
    RolloverTest() {
        RegisterLevelRewardAndRivalTypes();
        testsupport::LevelRewardTest::ForgetLookups();
        content.WriteAsset("Quests", "Quests", QuestsJson());
    }
    // Dropped again at the end, because the cached quest data would otherwise outlast the
    // temporary content it came from.
    ~RolloverTest() override { testsupport::LevelRewardTest::ForgetLookups(); }

    // QuestList("d", 7) gives the ids d0 to d6 with the counter keys dkey0 to dkey6. Ids index the
    // done flags and keys index the counters, so a test must use the right one for each.
    static std::string QuestList(const char* prefix, int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + R"({"Id":")" + prefix + std::to_string(i) + R"(","QuestKey":")" +
                    prefix + "key" + std::to_string(i) + R"(","TargetAmount":3})";
        return "[" + list + "]";
    }
    // The sizes carry the tests: seven daily quests leave two outside a selection of five, which
    // the reroll test needs, and six weekly ones make a draw of five leave one out.
    static std::string QuestsJson() {
        return R"({"DailySelectionInfo":[{"Quests":[0,1]}],"Daily":)" + QuestList("d", 7) +
               R"(,"Weekly":)" + QuestList("w", 6) + "}";
    }

    // One run of the main menu's day refreshes at the given local time.
    void MenuAt(const DateTime& local) {
        // The clock is set first because the refreshes take the current time from it.
        clock.SetLocal(local);
        GameData::RefreshQuests();
        GameData::RefreshPass();
        GameData::RefreshAds();
    }

    testsupport::TempContent content;
};

// The second half repeats the refresh later on the same date and expects counters, selection and
// time stamp to be untouched.
TEST_F(RolloverTest, FirstRefreshResetsTheDayAndASecondOnTheSameDayChangesNothing) {
    // Adds to the daily, weekly and achievement counters at once, which is why the achievements
    // still show 2 after the daily one is gone.
    GameData::AddQuestValue("Battle", 2);
    GameData::GetDailyQuestDone()["d0"] = true;
    GameData::SetQuests_Stars_Daily(4);
    GameData::GetDailyAds()[std::string(GameData::RouletteAdsKey)] = 3;

    // The defaults lie ten days back, so the first refresh is a day change.
    MenuAt(Noon());
    // The restart makes the checks below depend on what was saved, not on objects still in memory.
    Restart();
    // The daily entry is removed, not zeroed, and the refresh then counts the login itself, so
    // "Login" is 1 without any call from the test.
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), -1);
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Login"), 1);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Battle"), 2);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Login"), 1);
    EXPECT_EQ(GameData::GetDailyQuestDone().Count(), 0);
    EXPECT_EQ(GameData::Quests_Stars_Daily(), 0);
    EXPECT_EQ(GameData::GetDailyAds().Count(), 0);
    EXPECT_EQ(GameData::GetDailySelectedQuest().Count(), GameData::RandomQuestCount);
    EXPECT_EQ(GameData::Quests_LastCheck(), Noon());

    GameData::AddQuestValue("Battle", 1);
    // Copied by value, since the list is fetched anew after the restart and must be compared with
    // its earlier contents.
    const auto selection = std::vector<int>(GameData::GetDailySelectedQuest().begin(),
                                            GameData::GetDailySelectedQuest().end());
    MenuAt(Local(2024, 3, 15, 23, 59));
    Restart();
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), 1);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Login"), 1);
    EXPECT_EQ(std::vector<int>(GameData::GetDailySelectedQuest().begin(), GameData::GetDailySelectedQuest().end()),
              selection);
    // The stamp still reads noon and not 23:59: it moves only when a refresh finds a new day.
    EXPECT_EQ(GameData::Quests_LastCheck(), Noon());
}

TEST_F(RolloverTest, MidnightStartsANewDayAndASetBackClockWaits) {
    MenuAt(Local(2024, 3, 15, 23, 59));
    GameData::AddQuestValue("Battle", 1);

    // With the clock a day behind the stamp the refresh must do nothing. Were the stamp moved back
    // to 14 March, putting the clock right would count as a new day and wipe the counters of the
    // 15th a second time.
    clock.SetLocal(Local(2024, 3, 14, 9));
    GameData::RefreshQuests();
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), 1);
    EXPECT_EQ(GameData::Quests_LastCheck(), Local(2024, 3, 15, 23, 59));

    MenuAt(Local(2024, 3, 16, 0, 1));
    Restart();
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), -1);
    // Same month: the weekly counters keep counting logins.
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Battle"), 1);
    // One login from the refresh on the 15th and one from the 16th; the refresh under the earlier
    // clock added none.
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Login"), 2);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Login"), 2);
}

// January to February changes both the day and the month, so the daily, weekly and pass resets all
// run in one menu visit.
TEST_F(RolloverTest, MonthEndDrawsNewWeeklyQuestsAndEndsTheSeason) {
    MenuAt(Local(2024, 1, 31, 22));
    GameData::AddQuestValue("Battle", 5);
    GameData::GetWeeklyQuestDone()["w0"] = true;
    GameData::SetQuests_Stars_Weekly(7);
    GameData::GetWeeklyStarsClaimed()["0"] = true;
    // Emptied so that the five entries found later can only come from the February draw.
    GameData::GetWeeklySelectedQuest().Clear();
    GameData::SetPass_Counter(40);
    GameData::SetPass_Chest_Claimed(true);
    GameData::GetPassRewards()["0"] = true;
    GameData::GetPassGoldRewards()["1"] = true;

    MenuAt(Local(2024, 2, 1, 0, 30));
    Restart();
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Battle"), -1);
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Login"), 1);
    EXPECT_EQ(GameData::GetWeeklyQuestDone().Count(), 0);
    EXPECT_EQ(GameData::Quests_Stars_Weekly(), 0);
    EXPECT_EQ(GameData::GetWeeklyStarsClaimed().Count(), 0);
    const auto& weekly = GameData::GetWeeklySelectedQuest();
    ASSERT_EQ(weekly.Count(), GameData::RandomQuestCount);
    // A set drops repeats, so five elements prove that the draw picked distinct quests.
    EXPECT_EQ(std::set<int>(weekly.begin(), weekly.end()).size(), 5u);
    // The selection stores indices into the weekly list of six, hence the range 0 to 5.
    EXPECT_TRUE(std::all_of(weekly.begin(), weekly.end(), [](int i) { return i >= 0 && i < 6; }));
    EXPECT_EQ(GameData::Pass_Counter(), 0);
    EXPECT_FALSE(GameData::Pass_Chest_Claimed());
    EXPECT_EQ(GameData::GetPassRewards().Count(), 0);
    EXPECT_EQ(GameData::GetPassGoldRewards().Count(), 0);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Battle"), 5);
}

// The pass and the quest period judge the same jump differently, and this test holds both results
// in place.
TEST_F(RolloverTest, YearEndEndsTheSeasonButTheSameMonthAYearLaterDoesNot) {
    MenuAt(Local(2024, 12, 31, 23));
    GameData::SetPass_Counter(12);
    MenuAt(Local(2025, 1, 1, 0, 5));
    EXPECT_EQ(GameData::Pass_Counter(), 0);

    // This visit crosses from January to March and resets the pass, so the values under test have
    // to be set after it.
    MenuAt(Local(2025, 3, 15));
    GameData::SetPass_Counter(30);
    GameData::AddQuestValue("Battle", 1);
    // The pass compares only month numbers; the quest period also compares the year.
    MenuAt(Local(2026, 3, 15));
    Restart();
    EXPECT_EQ(GameData::Pass_Counter(), 30);
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Battle"), -1);
}

// A reroll has candidates only among quests that are neither selected nor done. Here 0 to 4 are
// selected and d5 is done, which leaves a single one and makes the random pick predictable.
TEST_F(RolloverTest, RerollPicksAnUnselectedUndoneQuestAndZeroesItsCounter) {
    auto& daily = GameData::GetDailySelectedQuest();
    for (int i : {0, 1, 2, 3, 4}) daily.Add(i);
    GameData::GetDailyQuestDone()["d5"] = true;
    GameData::AddQuestValue("dkey6", 9);

    ASSERT_TRUE(GameData::CanReRollDailyQuest());
    // The 2 is a position in the selection, not a quest index; the two happen to be equal here
    // because the list is 0, 1, 2, 3, 4.
    GameData::RerollQuest(true, 2);
    Restart();
    // d6 is the only quest neither selected nor done.
    EXPECT_EQ(GameData::GetDailySelectedQuest().Get(2), 6);
    // The daily counter restarts at 0 so that progress made before the quest was selected does not
    // count, while the weekly counter under the same key keeps its 9.
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "dkey6"), 0);
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "dkey6"), 9);

    // The quest swapped out is a candidate again until it is done; then none is left.
    EXPECT_TRUE(GameData::CanReRollDailyQuest());
    GameData::GetDailyQuestDone()["d2"] = true;
    EXPECT_FALSE(GameData::CanReRollDailyQuest());
    // With no candidate left the selection stays as it is, and so it does for positions -1 and 5,
    // which lie outside its five entries.
    GameData::ReRollDailyQuest(0);
    GameData::ReRollDailyQuest(-1);
    GameData::ReRollDailyQuest(5);
    EXPECT_EQ(std::vector<int>(GameData::GetDailySelectedQuest().begin(), GameData::GetDailySelectedQuest().end()),
              (std::vector<int>{0, 1, 6, 3, 4}));
}

// Unlocking starts the daily counters afresh and fills in what the player has already done: with
// current stage 4, "CompleteStage" begins at 3.
TEST_F(RolloverTest, QuestsUnlockSeedsTheDayAndOverrideSetsAllThreePeriods) {
    GameData::SetStage_Current(4);
    GameData::AddQuestValue("Battle", 1);
    GameData::GetDailyStarsClaimed()["0"] = true;
    GameData::UnlockedQuestsEvent();
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), -1);
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Login"), 1);
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "CompleteStage"), 3);
    EXPECT_EQ(GameData::GetDailyStarsClaimed().Count(), 0);

    // Sets the same value in all three periods, where AddQuestValue would add to what each holds.
    GameData::OverrideQuestValue("Battle", 7);
    Restart();
    EXPECT_EQ(Counter(GameData::GetDailyQuestValues(), "Battle"), 7);
    EXPECT_EQ(Counter(GameData::GetWeeklyQuestValues(), "Battle"), 7);
    EXPECT_EQ(Counter(GameData::GetAchievementsQuestValues(), "Battle"), 7);
}

TEST_F(RolloverTest, NoQuestDataGivesEmptySelections) {
    content.Remove("Quests");
    // Needed after the removal, as the quest data may already be cached from before.
    testsupport::LevelRewardTest::ForgetLookups();
    // An old entry shows that the refresh empties the selection instead of merely leaving it
    // alone.
    GameData::GetDailySelectedQuest().Add(3);
    GameData::RefreshSelectedQuests();
    GameData::RefreshWeeklyQuests();
    EXPECT_EQ(GameData::GetDailySelectedQuest().Count(), 0);
    EXPECT_EQ(GameData::GetWeeklySelectedQuest().Count(), 0);
    EXPECT_FALSE(GameData::CanReRollWeeklyQuest());
}

TEST_F(RolloverTest, TimeVaultClaimSetsBothDatesAndEmptiesTheWins) {
    GameData::GetTimeVaultLastCheckRewards().Add("reward.coins");
    const DateTime claim = Local(2024, 3, 15, 9, 30);
    // The claim uses the time passed in, so both dates must equal 09:30 exactly.
    GameData::ClaimTimeVault(claim);
    Restart();
    EXPECT_EQ(GameData::TimeVault_LastClaim(), claim);
    EXPECT_EQ(GameData::TimeVault_LastCheck(), claim);
    EXPECT_EQ(GameData::GetTimeVaultLastCheckRewards().Count(), 0);
}

using TrackingTest = testsupport::GameDataTest;

// A streak is positive for wins and negative for losses, and a result of the other kind restarts
// it at 1 or -1: from 4 a loss gives -1, from -3 a win gives 1. Difficulty stays within 0 to 5.
TEST_F(TrackingTest, PvpStreakMovesTheRivalDifficultyWithinItsBounds) {
    struct Case {
        int streak, difficulty;
        bool win;
        int expectedStreak, expectedDifficulty;
    };
    // The rows whose win brings the streak to 2 or 4 raise the difficulty, those reaching 1 or 3
    // do not. The 5 after a win and the 0 after a loss stay put at the bounds.
    const Case cases[] = {
        {1, 3, true, 2, 4}, {2, 3, true, 3, 3},   {4, 3, false, -1, 2}, {1, 5, true, 2, 5},
        {-2, 0, false, -3, 0}, {-3, 2, true, 1, 2}, {3, 4, true, 4, 5},
    };
    for (const Case& c : cases) {
        GameData::SetGameTracking_PVP_Streak(c.streak);
        GameData::SetMultiplayer_Difficulty(c.difficulty);
        GameData::GameTracking_PVP_GameEnd(c.win);
        EXPECT_EQ(GameData::GameTracking_PVP_Streak(), c.expectedStreak) << c.streak << (c.win ? " win" : " loss");
        EXPECT_EQ(GameData::Multiplayer_Difficulty(), c.expectedDifficulty) << c.streak << (c.win ? " win" : " loss");
    }
    Restart();
    // The totals add up over the whole table, unlike streak and difficulty, which each row sets
    // again: seven matches, five of them wins. Adding a row changes both numbers.
    EXPECT_EQ(GameData::Multiplayer_SessionCount(), 7);
    EXPECT_EQ(GameData::GameTracking_PVP_WinCount(), 5);
}

TEST_F(TrackingTest, TipsShowAfterTheFirstLossAndEveryThirdInARow) {
    std::vector<bool> shown;
    for (int loss = 1; loss <= 6; ++loss) {
        // Cleared before each loss, since a flag left from an earlier one would hide that the
        // current loss showed nothing.
        GameData::SetMultiplayer_ToShowPvpTips(false);
        // The match end comes first because it records the loss that the tips check then looks at.
        GameData::GameTracking_PVP_GameEnd(false);
        GameData::TryShowPvpTipsAfterLose();
        shown.push_back(GameData::Multiplayer_ToShowPvpTips());
    }
    // True for losses 1, 3 and 6.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, false, true}));
    EXPECT_EQ(GameData::Multiplayer_LoseCount(), 6);
}

// The stage comes from the selected one, as the call receives only the result and the ad count.
// The streak goes from -2 to 1, then 2, then -1, and the ad count is replaced by each match, so 1
// remains rather than the sum of 3.
TEST_F(TrackingTest, CampaignEndRecordsStageStreakAndAds) {
    GameData::SetStage_Selected(6);
    GameData::SetGameTracking_Campaign_Streak(-2);
    GameData::GameTracking_Campaign_GameEnd(true, 2);
    EXPECT_EQ(GameData::GameTracking_Campaign_Streak(), 1);
    GameData::GameTracking_Campaign_GameEnd(true, 0);
    GameData::GameTracking_Campaign_GameEnd(false, 1);
    Restart();
    EXPECT_EQ(GameData::GameTracking_Campaign_Streak(), -1);
    EXPECT_EQ(GameData::GameTracking_Campaign_LastStage(), 6);
    EXPECT_EQ(GameData::GameTracking_Campaign_LastGameAds(), 1);
}

}  // namespace
