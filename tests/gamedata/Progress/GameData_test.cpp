// Tests of the progress store's plain properties: defaults on a fresh store, exact keys and
// forms, clamps on write, the date rule with its written-back defaults, the default player
// name, the pending stage result and the ticket event, each proved across a store reopen.
#include "src/gamedata/Progress/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/store/ProfileStore.h"
#include "src/core/BetterPrefs.h"
#include "src/gamedata/Progress/GameDataKeys.h"
#include "tests/gamedata/GameDataFixture.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::ProfileStore;
using testsupport::GameDataTest;

// One row per stored integer property. The accessors are held as plain function pointers and the
// key beside them, so a test can write through the setter and then look at the store directly,
// without trusting the getter to use the same key.
struct IntCase {
    const char* key;
    int (*get)();
    void (*set)(int);
    // What the getter returns while the key is absent: mostly 0, but 1 for both level keys and the
    // difficulty, and 4 for the tickets.
    int freshValue;
    // True where the setter raises a negative value to 0: writing -5 stores 0. Where it is false
    // the same write stores -5 unchanged.
    bool clampsAtZero;
};

// The loops below run over this whole table, so a new integer property is covered by adding its
// row. The flag has to match the setter, since the negative write in the persistence test goes
// through these rows.
const IntCase IntCases[] = {
    {"Game::Player::Level", GameData::Player_Level, GameData::SetPlayer_Level, 1, false},
    {"Game::Player::Exp", GameData::Player_Exp, GameData::SetPlayer_Exp, 0, false},
    {"Game::Player::Level::UI", GameData::Player_Level_UI, GameData::SetPlayer_Level_UI, 1, false},
    {"Game::Player::Exp::UI", GameData::Player_Exp_UI, GameData::SetPlayer_Exp_UI, 0, false},
    {"Game::TotalAttempts", GameData::TotalAttempts, GameData::SetTotalAttempts, 0, true},
    {"Game::Stage::Current", GameData::Stage_Current, GameData::SetStage_Current, 0, true},
    {"Game::Stage::Selected", GameData::Stage_Selected, GameData::SetStage_Selected, 0, true},
    {"Game::Stage::NoUpgradeSessions", GameData::NoUpgradeSessions, GameData::SetNoUpgradeSessions, 0, true},
    {"Game::GameTracking::Campaign::LastPower", GameData::GameTracking_Campaign_LastPower,
     GameData::SetGameTracking_Campaign_LastPower, 0, false},
    {"Game::GameTracking::Campaign::LastStage", GameData::GameTracking_Campaign_LastStage,
     GameData::SetGameTracking_Campaign_LastStage, 0, false},
    {"Game::GameTracking::Campaign::Streak", GameData::GameTracking_Campaign_Streak,
     GameData::SetGameTracking_Campaign_Streak, 0, false},
    {"Game::GameTracking::Campaign::LastGameAds", GameData::GameTracking_Campaign_LastGameAds,
     GameData::SetGameTracking_Campaign_LastGameAds, 0, false},
    {"Gameplay::Multiplayer::Tickets", GameData::Multiplayer_Tickets, GameData::SetMultiplayer_Tickets, 4, false},
    {"Gameplay::Multiplayer::SessionCount", GameData::Multiplayer_SessionCount, GameData::SetMultiplayer_SessionCount, 0,
     true},
    {"Gameplay::Multiplayer::Difficulty", GameData::Multiplayer_Difficulty, GameData::SetMultiplayer_Difficulty, 1,
     false},
    {"Gameplay::Multiplayer::LoseCounter", GameData::Multiplayer_LoseCount, GameData::SetMultiplayer_LoseCount, 0, true},
    {"Game::GameTracking::PVP::WinCount", GameData::GameTracking_PVP_WinCount, GameData::SetGameTracking_PVP_WinCount, 0,
     false},
    {"Game::GameTracking::PVP::LastPower", GameData::GameTracking_PVP_LastPower, GameData::SetGameTracking_PVP_LastPower,
     0, false},
    {"Game::GameTracking::PVP::Streak", GameData::GameTracking_PVP_Streak, GameData::SetGameTracking_PVP_Streak, 0,
     false},
    {"Game::Leaderboard::Wins", GameData::Leaderboard_LocalWins, GameData::SetLeaderboard_LocalWins, 0, true},
    {"Game::Leaderboard::Waiting", GameData::Leaderboard_Waiting_State, GameData::SetLeaderboard_Waiting_State, 0,
     false},
    {"Game::Player::Stars", GameData::Leaderboard_PlayerStars, GameData::SetLeaderboard_PlayerStars, 0, true},
    {"Game::Player::Tier", GameData::Leaderboard_PlayerTier, GameData::SetLeaderboard_PlayerTier, 0, false},
    {"Game::Player::Rank", GameData::Leaderboard_PlayerRank, GameData::SetLeaderboard_PlayerRank, 0, false},
    {"Game::Quests::Stars::Daily", GameData::Quests_Stars_Daily, GameData::SetQuests_Stars_Daily, 0, false},
    {"Game::Quests::Stars::Weekly", GameData::Quests_Stars_Weekly, GameData::SetQuests_Stars_Weekly, 0, false},
    {"Game::Pass::Counter", GameData::Pass_Counter, GameData::SetPass_Counter, 0, false},
    {"Game::DailyRewards::Day", GameData::DailyRewards_Day, GameData::SetDailyRewards_Day, 0, false},
    {"Game::MonthlyRewards::Day", GameData::MonthlyRewards_Day, GameData::SetMonthlyRewards_Day, 0, false},
    {"Game::Shop::BulkSale::AmountPurchased", GameData::BulkSale_AmountPurchased, GameData::SetBulkSale_AmountPurchased,
     0, false},
};

// There is no column for the fresh value, because a text in this table must read as empty on a
// fresh store.
struct TextCase {
    const char* key;
    std::string (*get)();
    void (*set)(std::string_view);
};

// The player name is left out on purpose: its getter draws a name and stores it when none is
// there, which would break both the empty default and the check that plain reads write nothing.
const TextCase TextCases[] = {
    {"Game::LastVersion", GameData::LastVersion, GameData::SetLastVersion},
    {"Game::Stage::PendingScreen", GameData::Stage_PendingScreen, GameData::SetStage_PendingScreen},
    {"Game::Leaderboard::Data", GameData::Leaderboard_Data, GameData::SetLeaderboard_Data},
    {"Game::Character::Current", GameData::Character_Current, GameData::SetCharacter_Current},
};

// The facade's boolean form, under key + "|~*~|B".
struct BoolCase {
    // The bare key, without the suffix. The value itself sits under BoolKey(key), and the bare key
    // must stay absent from the store.
    const char* key;
    bool (*get)();
    void (*set)(bool);
};

// AgreeToTerms has no row here because it is stored under its bare key, so the tests handle it
// separately beside the loops.
const BoolCase BoolCases[] = {
    {"Game::Internal::ShowDebugData", GameData::Internal_ShowDebugData, GameData::SetInternal_ShowDebugData},
    {"Game::Ads::SkipItPopup", GameData::WasSkipItPopupShown, GameData::SetWasSkipItPopupShown},
    {"Gameplay::Multiplayer::ShowTips", GameData::Multiplayer_ToShowPvpTips, GameData::SetMultiplayer_ToShowPvpTips},
    {"Game::Pass::Chest::Claimed", GameData::Pass_Chest_Claimed, GameData::SetPass_Chest_Claimed},
    {"Game::DailyRewards::ClaimedHero", GameData::DailyRewards_IsClaimedHero, GameData::SetDailyRewards_IsClaimedHero},
};

// Builds the name under which the store really holds a boolean: "Game::Pass::Chest::Claimed"
// becomes "Game::Pass::Chest::Claimed|~*~|B".
std::string BoolKey(const char* key) { return std::string(key) + "|~*~|B"; }

// The date and player name getters stay out of this test because they write their defaults back on
// the first read.
TEST_F(GameDataTest, AFreshStoreReadsTheCatalogueDefaultsAndWritesNothing) {
    for (const IntCase& c : IntCases) EXPECT_EQ(c.get(), c.freshValue) << c.key;
    for (const TextCase& c : TextCases) EXPECT_EQ(c.get(), "") << c.key;
    for (const BoolCase& c : BoolCases) EXPECT_FALSE(c.get()) << c.key;
    EXPECT_FALSE(GameData::AgreeToTerms());
    EXPECT_EQ(GameData::Stage_Pending(), GameData::PendingStageCompletedData{});
    // This has to come after the reads above, as it judges them all together: a single getter that
    // stored its default would leave a key here.
    EXPECT_TRUE(ProfileStore::Store().Keys().empty()) << "plain reads must not write their defaults";
}

TEST_F(GameDataTest, IntegersPersistUnderTheirKeysAndOnlyTheCountersClampAtZero) {
    // A negative value tells the two kinds of setter apart, which a positive one could not do.
    for (const IntCase& c : IntCases) c.set(-5);
    Restart();
    for (const IntCase& c : IntCases) {
        const int expected = c.clampsAtZero ? 0 : -5;
        // The fallback 12345 matches neither expected value, so a key that was never written shows
        // up as a failure. With a fallback of 0, a missing counter would look like a clamped one.
        EXPECT_EQ(ProfileStore::GetInt(c.key, 12345), expected) << c.key;
        EXPECT_EQ(c.get(), expected) << c.key;
    }
    // The second pass shows that the clamp leaves positive values alone and that a later write
    // replaces the earlier one.
    for (const IntCase& c : IntCases) c.set(7);
    Restart();
    for (const IntCase& c : IntCases) EXPECT_EQ(c.get(), 7) << c.key;
}

// Code that reads a counter can't take the clamp as a promise that the value is at least 0,
// because a value put into the store directly never went through the setter.
TEST_F(GameDataTest, ACounterStoredNegativeByOtherMeansReadsAsStored) {
    // The clamp belongs to the setter; the getter passes the store's value through.
    ProfileStore::SetInt("Game::Stage::Current", -3);
    EXPECT_EQ(GameData::Stage_Current(), -3);
}

TEST_F(GameDataTest, TextsAndBooleansPersistInTheirForms) {
    // Each text contains its own key, so two properties that shared a key or had their accessors
    // crossed would read back the wrong text.
    for (const TextCase& c : TextCases) c.set(std::string("text of ") + c.key);
    for (const BoolCase& c : BoolCases) c.set(true);
    GameData::SetAgreeToTerms(true);
    Restart();
    for (const TextCase& c : TextCases) {
        EXPECT_EQ(ProfileStore::GetString(c.key), std::string("text of ") + c.key);
        EXPECT_EQ(c.get(), std::string("text of ") + c.key);
    }
    for (const BoolCase& c : BoolCases) {
        EXPECT_EQ(ProfileStore::GetInt(BoolKey(c.key), -1), 1) << c.key;
        // Guards the form itself: a boolean written under the bare key would still survive a round
        // trip through its own accessors, but would not be found under the suffixed key.
        EXPECT_FALSE(ProfileStore::HasKey(c.key)) << c.key;
        EXPECT_TRUE(c.get()) << c.key;
    }
    // The terms flag is the integer under the key itself.
    EXPECT_EQ(ProfileStore::GetInt("Game::AgreeToTerms", -1), 1);
    EXPECT_TRUE(GameData::AgreeToTerms());

    for (const BoolCase& c : BoolCases) c.set(false);
    GameData::SetAgreeToTerms(false);
    // False is stored as 0 and the key is kept. The fallback -1 would expose a setter that deleted
    // the key instead.
    for (const BoolCase& c : BoolCases) EXPECT_EQ(ProfileStore::GetInt(BoolKey(c.key), -1), 0) << c.key;
    EXPECT_EQ(ProfileStore::GetInt("Game::AgreeToTerms", -1), 0);
}

// The getters compare with 1 and do not treat every non-zero number as true, so a stored 2 reads
// as false in both the suffixed and the bare form.
TEST_F(GameDataTest, OnlyAStoredOneReadsAsTrue) {
    ProfileStore::SetInt("Game::AgreeToTerms", 2);
    for (const BoolCase& c : BoolCases) ProfileStore::SetInt(BoolKey(c.key), 2);
    EXPECT_FALSE(GameData::AgreeToTerms());
    for (const BoolCase& c : BoolCases) EXPECT_FALSE(c.get()) << c.key;
}

TEST_F(GameDataTest, PendingScreenIsWrittenByItsOperationToo) {
    // SetPendingScreen and the property setter SetStage_PendingScreen lead to the same key, so the
    // last call of either one decides what the getter returns.
    GameData::SetPendingScreen("screens.loadout");
    EXPECT_EQ(ProfileStore::GetString("Game::Stage::PendingScreen"), "screens.loadout");
    EXPECT_EQ(GameData::Stage_PendingScreen(), "screens.loadout");
}

// ---- Dates ----

struct DateCase {
    const char* key;
    DateTime (*get)();
    void (*set)(const DateTime&);
    // Counted back from Noon(), the defaults lie 101 years (03/15/1923), ten days (03/05/2024),
    // seven days (03/08/2024) or no time at all (03/15/2024) in the past.
    const char* freshText;  // the default at Noon(), in the stored form
};

// Noon() is 03/15/2024 02:30:45.123 PM.
const DateCase DateCases[] = {
    {"Game::FirstLogin", GameData::FirstLogin, GameData::SetFirstLogin, "03/15/1923 02:30:45.123 PM"},
    {"Game::Ads::LastCheck", GameData::Ads_LastCheck, GameData::SetAds_LastCheck, "03/05/2024 02:30:45.123 PM"},
    {"Gameplay::Multiplayer::LastDailyTicketsClaim", GameData::Multiplayer_DailyTickets_LastClaim,
     GameData::SetMultiplayer_DailyTickets_LastClaim, "03/15/2024 02:30:45.123 PM"},
    {"Game::Quests::LastCheck", GameData::Quests_LastCheck, GameData::SetQuests_LastCheck, "03/05/2024 02:30:45.123 PM"},
    {"Game::Pass::LastCheck", GameData::Pass_LastCheck, GameData::SetPass_LastCheck, "03/05/2024 02:30:45.123 PM"},
    {"Game::DailyRewards::LastClaim", GameData::DailyRewards_LastClaim, GameData::SetDailyRewards_LastClaim,
     "03/08/2024 02:30:45.123 PM"},
    {"Game::MonthlyRewards::LastClaim", GameData::MonthlyRewards_LastClaim, GameData::SetMonthlyRewards_LastClaim,
     "03/08/2024 02:30:45.123 PM"},
    {"Game::TimeVault::LastClaim", GameData::TimeVault_LastClaim, GameData::SetTimeVault_LastClaim,
     "03/15/2024 02:30:45.123 PM"},
    {"Game::TimeVault::LastCheck", GameData::TimeVault_LastCheck, GameData::SetTimeVault_LastCheck,
     "03/15/2024 02:30:45.123 PM"},
    {"Game::Shop::BulkSale::LastGenerateTime", GameData::BulkSale_LastGenerateTime,
     GameData::SetBulkSale_LastGenerateTime, "03/15/2024 02:30:45.123 PM"},
};

// Unlike the plain properties, reading an absent date changes the store: the getter works out the
// default, writes it under the key and returns it.
TEST_F(GameDataTest, AnAbsentDateIsItsDefaultWrittenBackAndKeptAcrossRuns) {
    for (const DateCase& c : DateCases) {
        const DateTime first = c.get();
        // The store is read right after the getter, so this sees the text which that one call
        // wrote back.
        EXPECT_EQ(ProfileStore::GetString(c.key), c.freshText) << c.key;
        EXPECT_EQ(first.ToStoredText(), c.freshText) << c.key;
    }
    // A day later, and in a new run, every date still reads the moment written back at first.
    clock.Advance(engine::TimeSpan::FromDays(1));
    // The clock has already moved, so a default worked out afresh would now be a day later, for
    // instance 03/16/2024 in place of 03/15/2024. Getting the old text shows that the stored value
    // was used.
    Restart();
    for (const DateCase& c : DateCases) EXPECT_EQ(c.get().ToStoredText(), c.freshText) << c.key;
}

TEST_F(GameDataTest, DatesAreWrittenInTheStoredFormWhateverTheCulture) {
    // German formatting puts the day first, separates with dots and uses a 24-hour clock, so any
    // step that followed the current culture would give a different text. The scope object lives
    // to the end of the test and so covers both the writes and the reads.
    testsupport::CultureScope german("de-DE");
    // Picked for its edge cases: hour 0 must be written as 12 AM, 7 milliseconds must be padded to
    // 007, and day 31 can't be mistaken for a month if the order were swapped.
    const DateTime moment(2025, 1, 31, 0, 5, 9, 7, DateTimeKind::Local);
    for (const DateCase& c : DateCases) c.set(moment);
    Restart();
    for (const DateCase& c : DateCases) {
        EXPECT_EQ(ProfileStore::GetString(c.key), "01/31/2025 12:05:09.007 AM") << c.key;
        // Comparing the moments as well as the text shows that parsing restores the value down to
        // the millisecond.
        EXPECT_EQ(c.get(), moment) << c.key;
    }
}

TEST_F(GameDataTest, AnUnreadableDateIsReplacedByItsDefaultAndLogged) {
    // The capture has to exist before the date is read, since the warning is logged during that
    // read.
    testsupport::LogCapture log;
    // A day-first text with a 24-hour time, which does not fit the stored month-first form.
    ProfileStore::SetString("Game::Quests::LastCheck", "15.03.2024 14:30");
    EXPECT_EQ(GameData::Quests_LastCheck().ToStoredText(), "03/05/2024 02:30:45.123 PM");
    // The unreadable text is overwritten, so the next read finds a valid date. The pending stage
    // result behaves differently and keeps its damaged text.
    EXPECT_EQ(ProfileStore::GetString("Game::Quests::LastCheck"), "03/05/2024 02:30:45.123 PM");
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Warning, "Game::Quests::LastCheck"));
}

TEST_F(GameDataTest, TheTimeVaultCheckDefaultsToTheClaimWhichDefaultsFirst) {
    // The check asks for the claim, whose own default is written back on the way.
    EXPECT_EQ(GameData::TimeVault_LastCheck().ToStoredText(), "03/15/2024 02:30:45.123 PM");
    // The test never asked for the claim itself, so finding it stored proves that reading the
    // check went through the claim's getter.
    EXPECT_EQ(ProfileStore::GetString("Game::TimeVault::LastClaim"), "03/15/2024 02:30:45.123 PM");

    // With a claim already stored, the check copies that claim, not the clock.
    Restart();
    // The first read above stored a check date, which would be returned as it is. Deleting it
    // makes the getter work out the default again.
    ProfileStore::DeleteKey("Game::TimeVault::LastCheck");
    // A date well away from Noon() makes the source visible: a check taken from the clock would
    // read 03/15/2024, one copied from the claim reads 02/01/2024.
    GameData::SetTimeVault_LastClaim(DateTime(2024, 2, 1, 8, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(GameData::TimeVault_LastCheck().ToStoredText(), "02/01/2024 08:00:00.000 AM");
    EXPECT_EQ(ProfileStore::GetString("Game::TimeVault::LastCheck"), "02/01/2024 08:00:00.000 AM");
}

// ---- Player name ----

TEST_F(GameDataTest, AnEmptyPlayerNameIsDrawnOnceAndStored) {
    // The first round has no key at all, the second has a key holding an empty text. Both must
    // count as having no name, and the second round also wipes the name that the first one stored.
    for (bool storedEmpty : {false, true}) {
        if (storedEmpty) {
            ProfileStore::SetString("Game::Player::Name", "");
        } else {
            ProfileStore::DeleteKey("Game::Player::Name");
        }
        const std::string name = GameData::Player_Name();
        // Six letters of "Player" and five digits make 11 characters, as in "Player48213". This is
        // an ASSERT because substr and stoi below could throw on a shorter text, so the test has
        // to stop here.
        ASSERT_EQ(name.size(), 11u) << name;
        EXPECT_EQ(name.substr(0, 6), "Player");
        const int number = std::stoi(name.substr(6));
        EXPECT_GE(number, 10000);
        EXPECT_LE(number, 99999);
        Restart();
        // The number is drawn at random within a range, so an equal name after reopening means it
        // was read from the store and not drawn again.
        EXPECT_EQ(GameData::Player_Name(), name);
        EXPECT_EQ(ProfileStore::GetString("Game::Player::Name"), name);
    }
    // A name that is not empty is returned unchanged, without the "Player" prefix or a number.
    GameData::SetPlayer_Name("Ada");
    EXPECT_EQ(GameData::Player_Name(), "Ada");
}

// ---- Pending stage result ----

constexpr const char* PendingKey = "Game::Stage::Pending|~*~|S<PendingStageCompletedData>";

// The text is compared exactly, so field names, their order and the numeric form of the mode are
// all part of the saved format. FirstClear is never set here and still appears as false, which
// shows that default values are written too.
TEST_F(GameDataTest, ThePendingResultIsStoredAsItsRecordText) {
    GameData::PendingStageCompletedData pending;
    pending.IsWaiting = true;
    pending.Stage = 4;
    pending.Wave = 12;
    pending.RewardFactor = 1.5f;
    pending.StageMode = StageMode::Normal;
    GameData::SetStage_Pending(pending);
    EXPECT_EQ(ProfileStore::GetString(PendingKey),
              R"({"IsWaiting":true,"FirstClear":false,"Stage":4,"Wave":12,"RewardFactor":1.5,"StageMode":0})");
    Restart();
    // Comparing whole records after the reopen checks the parser against the writer, field by
    // field, including the factor 1.5, which a float holds exactly.
    EXPECT_EQ(GameData::Stage_Pending(), pending);

    // Clearing writes the all-zero record rather than deleting the key.
    GameData::SetStage_Pending({});
    Restart();
    // An absent key also reads as the default record, so the comparison below could not tell a
    // cleared result from a deleted one. This check does.
    EXPECT_TRUE(ProfileStore::HasKey(PendingKey));
    EXPECT_EQ(GameData::Stage_Pending(), GameData::PendingStageCompletedData{});
}

TEST_F(GameDataTest, ADamagedPendingResultReadsAsNothingWaitingAndIsKept) {
    testsupport::LogCapture log;
    // The record breaks off inside the word true, so it can't be parsed. The getter then returns
    // the default record, whose IsWaiting is false.
    ProfileStore::SetString(PendingKey, R"({"IsWaiting":tru)");
    EXPECT_EQ(GameData::Stage_Pending(), GameData::PendingStageCompletedData{});
    // The read leaves the damaged text in place. Only a later call of the setter would replace it.
    EXPECT_EQ(ProfileStore::GetString(PendingKey), R"({"IsWaiting":tru)");
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "pending stage result"));
}

// ---- Tickets ----

TEST_F(GameDataTest, EveryTicketWriteRaisesTheEventAfterStoring) {
    GameData::SetMultiplayer_Tickets(2);  // no handler: only stores
    EXPECT_EQ(GameData::Multiplayer_Tickets(), 2);

    std::vector<int> seen;
    // The handler reads the property back instead of receiving a value, so it records what is
    // stored at the moment of the event. Were the event raised before storing, the first entry
    // would be 2 and not 3.
    GameData::Multiplayer_Tickets_ValueChanged.Add([&] { seen.push_back(GameData::Multiplayer_Tickets()); });
    EXPECT_TRUE(seen.empty()) << "subscribing calls nothing";
    GameData::SetMultiplayer_Tickets(3);
    // Writing the same value again still raises the event: there is no check for a change, so
    // handlers must cope with repeated calls.
    GameData::SetMultiplayer_Tickets(3);
    GameData::SetMultiplayer_Tickets(-1);
    // Three writes give three entries. The -1 arrives as it is because the ticket setter does not
    // clamp.
    EXPECT_EQ(seen, (std::vector<int>{3, 3, -1}));
}

// ---- In-memory set-up ----

TEST_F(GameDataTest, TheMatchSetUpLivesInMemoryOnly) {
    // These are the starting values, checked before anything is assigned, so that the same checks
    // after the restart have something to be compared with.
    EXPECT_EQ(GameData::StageMode_Selected, StageMode::Normal);
    EXPECT_EQ(GameData::Multiplayer_Mode, -1);
    EXPECT_EQ(GameData::Character_Override, "");
    EXPECT_FALSE(GameData::WasFirstClear);
    EXPECT_EQ(GameData::Multiplayer_Layout, "");
    EXPECT_FALSE(GameData::Current_MultiplayerData.HasRival());
    EXPECT_EQ(GameData::Current_MultiplayerExtraData.Power, 0);

    // These are plain variables without setters, so an assignment takes effect at once and
    // involves no store key.
    GameData::StageMode_Selected = StageMode::Preview;
    GameData::Multiplayer_Mode = 2;
    GameData::Character_Override = "characters.knight";
    GameData::WasFirstClear = true;
    GameData::Multiplayer_Layout = "Layouts/pvp.02";
    GameData::Current_MultiplayerData.PlayerName = "Rival";
    GameData::Current_MultiplayerExtraData.Power = 900;
    // Checked before the restart, while the variables still hold their new values, so an empty
    // store means that none of the assignments was saved.
    EXPECT_TRUE(ProfileStore::Store().Keys().empty());
    // Restart plays the part of a new run: it has to bring the variables back to their starting
    // values as well as reopen the store.
    Restart();
    EXPECT_EQ(GameData::StageMode_Selected, StageMode::Normal);
    EXPECT_EQ(GameData::Multiplayer_Mode, -1);
    EXPECT_EQ(GameData::Character_Override, "");
    EXPECT_FALSE(GameData::WasFirstClear);
    EXPECT_EQ(GameData::Multiplayer_Layout, "");
    EXPECT_EQ(GameData::Current_MultiplayerData.PlayerName, "");
    EXPECT_EQ(GameData::Current_MultiplayerExtraData.Power, 0);
}

// ---- Tracking record ----

TEST_F(GameDataTest, TheTrackingRecordGathersAndWritesBackItsProperties) {
    GameData::SetGameTracking_Campaign_LastStage(3);
    GameData::SetGameTracking_Campaign_LastPower(480);
    // A negative streak is a valid value and must pass through the setter, the record and both
    // text forms without being clamped.
    GameData::SetGameTracking_Campaign_Streak(-2);
    GameData::SetGameTracking_Campaign_LastGameAds(1);
    GameData::SetGameTracking_PVP_WinCount(2);
    GameData::SetGameTracking_PVP_LastPower(900);
    GameData::SetGameTracking_PVP_Streak(1);

    // Load collects the seven separately stored integers into one record, grouped into Campaign
    // and PVP.
    GameData::GameTracking tracking = GameData::GameTracking::Load();
    EXPECT_EQ(tracking.ToString(),
              "Campaign: [LastStage: 3, LastPower: 480, Streak: -2, LastGameAds: 1], "
              "PVP: [WinCount: 2, LastPower: 900, Streak: 1]");
    // The same fields in the same order as the readable text, but as compact JSON without spaces,
    // so the exact comparison also fixes the layout.
    EXPECT_EQ(tracking.ToJson(),
              R"({"Campaign":{"LastStage":3,"LastPower":480,"Streak":-2,"LastGameAds":1},)"
              R"("PVP":{"WinCount":2,"LastPower":900,"Streak":1}})");

    // One field of each group is changed, so Save must handle both groups for the checks below to
    // pass.
    tracking.Campaign.Streak = 4;
    tracking.PVP.WinCount = 9;
    tracking.Save();
    Restart();
    EXPECT_EQ(GameData::GameTracking_Campaign_Streak(), 4);
    EXPECT_EQ(GameData::GameTracking_PVP_WinCount(), 9);
    // LastStage was not edited and keeps its 3, so Save does not disturb the fields that were left
    // alone.
    EXPECT_EQ(GameData::GameTracking_Campaign_LastStage(), 3);
    // The raw read shows that the record has no storage of its own for this field: it uses the
    // same key as the single property.
    EXPECT_EQ(ProfileStore::GetInt("Game::GameTracking::Campaign::LastStage"), 3);
}

}  // namespace
