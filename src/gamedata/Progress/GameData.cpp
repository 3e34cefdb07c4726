// GameData: the stored properties with their defaults and clamps, the date rule, the bound live
// collections and the plain reads and writes on them, currencies and experience.
#include "src/gamedata/Progress/GameData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/Console.h"
#include "src/core/BetterPrefs.h"
#include "src/core/BetterRandom.h"
#include "src/core/CurrencyManager.h"
#include "src/core/DateHelpers.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Progress/GameDataKeys.h"
#include "src/gamedata/Seams/GatchaCardCount.h"
#include "src/gamedata/Design/Meta/LevelsData.h"
#include "src/gamedata/Seams/RivalDataSources.h"
#include "src/services/InterstitialRule.h"

namespace Keys = GameDataKeys;

namespace {

// Makes an owning copy of a key constant, because each collection below is constructed from a
// std::string while the keys are passed around as views.
std::string Text(std::string_view key) { return std::string(key); }

// An absent key reads as 0. Despite the name, the lower bound is the setter's work, so a reader
// that cannot bear a negative value has to check for itself.
int GetAtLeastZero(std::string_view key) { return BetterPrefs::GetInt(key, 0); }
// The clamp is on write only: a value stored negative by other means reads as it is.
void SetAtLeastZero(std::string_view key, int value) { BetterPrefs::SetInt(key, std::max(value, 0)); }

// The flag form: the integer under the key itself, true only when it is exactly 1.
bool GetFlag(std::string_view key) { return BetterPrefs::GetInt(key, 0) == 1; }
// Writes exactly the two values GetFlag tells apart, so a flag reads back as written; any other
// integer under the key, such as 2, reads as false.
void SetFlag(std::string_view key, bool value) { BetterPrefs::SetInt(key, value ? 1 : 0); }

// Looks the key up without adding it to the dictionary. The fallback stands in for an absent key
// only: a stored 0 or a negative number comes back unchanged.
int ValueOr(const BetterPrefs::LiveDictionary<std::string, int>& dictionary, const std::string& key, int fallback) {
    int value = 0;
    return dictionary.TryGetValue(key, value) ? value : fallback;
}

// An absent key and a stored false give the same answer, so callers cannot tell "never set" from
// "set to false" through this form.
bool ValueOr(const BetterPrefs::LiveDictionary<std::string, bool>& dictionary, const std::string& key) {
    bool value = false;
    return dictionary.TryGetValue(key, value) && value;
}

// "<weapon id>.<ultimate index>", written into a caller's buffer so that a kept one can serve.
void WriteUltimateMark(std::string& mark, const std::string& weaponId, int index) {
    // Room for the longest 32-bit int, the 11 characters of -2147483648, so to_chars cannot run
    // out of space and its error code needs no test.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, index);
    // assign drops the previous text but can keep its storage, which is what makes a reused buffer
    // pay. to_chars writes no terminator, so written.ptr marks the end of the digits. Id "bow"
    // with index 2 gives "bow.2".
    mark.assign(weaponId).append(1, '.').append(digits, written.ptr);
}

// The form with its own string, for the write path. It goes through WriteUltimateMark so that
// marks being set and marks being looked up are spelled the same way.
std::string UltimateMark(const std::string& weaponId, int index) {
    std::string mark;
    WriteUltimateMark(mark, weaponId, index);
    return mark;
}

}  // namespace

// Member order is the set-up order: each collection loads its stored content when it is built.
struct GameData::_Collections {
    BoolDictionary blockingInteractable{Text(Keys::BlockingInteractable), true};
    // (Multiplayer_Mode is set to -1 here in the set-up order; it starts at -1 in memory.)
    IntDictionary gatchaPacks{Text(Keys::GatchaPacks), true};
    IntDictionary gatchaCards{Text(Keys::GatchaCards), true};
    // Reached in two ways: GetWeaponsLoadout repairs it before handing it out, while
    // _StoredWeaponsLoadout returns it untouched.
    StringList weaponsLoadout{Text(Keys::WeaponsLoadout), true};
    IntDictionary weaponsLevels{Text(Keys::WeaponsLevels), true};
    IntDictionary weaponsUltimate{Text(Keys::WeaponsUltimate), true};
    // Keyed by the text WriteUltimateMark builds, not by the plain weapon id; changing that format
    // would leave the marks already stored unreachable.
    BoolDictionary weaponsUltimateSkipped{Text(Keys::WeaponsUltimateSkipped), true};
    IntDictionary blessingsProgress{Text(Keys::BlessingsProgress), true};
    IntDictionary blessingsLevels{Text(Keys::BlessingsLevels), true};
    StringDictionary blessingsTimers{Text(Keys::BlessingsTimers), true};
    IntDictionary characterLevels{Text(Keys::CharacterLevels), true};
    IntDictionary characterTowers{Text(Keys::CharacterTowers), true};
    IntDictionary characterSkills{Text(Keys::CharacterSkills), true};
    IntDictionary characterGadgets{Text(Keys::CharacterGadgets), true};
    IntDictionary characterHeroes{Text(Keys::CharacterHeroes), true};
    IntDictionary characterUltimates{Text(Keys::CharacterUltimates), true};
    IntDictionary dailyAds{Text(Keys::DailyAds), true};
    BoolDictionary featuresUnlocked{Text(Keys::FeaturesUnlocked), true};
    BoolDictionary subFeaturesUnlocked{Text(Keys::SubFeaturesUnlocked), true};
    BoolDictionary passRewards{Text(Keys::PassRewards), true};
    BoolDictionary passGoldRewards{Text(Keys::PassGoldRewards), true};
    IntList dailySelectedQuest{Text(Keys::DailySelectedQuest), true};
    IntList weeklySelectedQuest{Text(Keys::WeeklySelectedQuest), true};
    IntDictionary dailyQuestValues{Text(Keys::DailyQuestValues), true};
    IntDictionary weeklyQuestValues{Text(Keys::WeeklyQuestValues), true};
    IntDictionary achievementsQuestValues{Text(Keys::AchievementsQuestValues), true};
    BoolDictionary dailyQuestDone{Text(Keys::DailyQuestDone), true};
    BoolDictionary weeklyQuestDone{Text(Keys::WeeklyQuestDone), true};
    BoolDictionary achievementsQuestDone{Text(Keys::AchievementsQuestDone), true};
    BoolDictionary dailyStarsClaimed{Text(Keys::DailyStarsClaimed), true};
    BoolDictionary weeklyStarsClaimed{Text(Keys::WeeklyStarsClaimed), true};
    BoolDictionary redeemRewardsClaimed{Text(Keys::RedeemRewardsClaimed), true};
    StringDictionary bulkSaleItems{Text(Keys::BulkSaleItems), true};
    BoolDictionary skillTreeSkills{Text(Keys::SkillTreeSkills), true};
    StagesDictionary stagesData{Text(Keys::StagesData), true};
    // (WasFirstClear is set to false here in the set-up order.)
    StringList timeVaultLastCheckRewards{Text(Keys::TimeVaultLastCheckRewards), true};
    BoolDictionary tutorialsDone{Text(Keys::TutorialsDone), true};
};

// The holder is a local static, so it exists from the first call on, whatever the order in which
// other statics are initialised. It is returned by reference so that _Live can fill it and
// ResetForTests can empty it.
std::unique_ptr<GameData::_Collections>& GameData::_CollectionsSlot() {
    static std::unique_ptr<_Collections> slot;
    return slot;
}

// The way to the bound collections for the getters and setters below. The first call builds the
// whole set, whichever collection was asked for, and later calls return the same objects. There is
// no lock, which relies on the class being used from the main thread only.
GameData::_Collections& GameData::_Live() {
    auto& slot = _CollectionsSlot();
    // The slot is assigned only after the whole struct has been built. If a collection throws
    // while loading, the slot stays empty and the next call starts again from the first member.
    if (!slot) slot = std::make_unique<_Collections>();
    return *slot;
}

// Destroying the collections ends the life of each reference the getters handed out, so a caller
// must fetch its list or dictionary again afterwards. The keys in the store are not cleared here,
// so a test that needs empty progress has to clear the store as well. A new in-memory member of
// the class needs its own line here.
void GameData::ResetForTests() {
    _CollectionsSlot().reset();
    StageMode_Selected = StageMode::Normal;
    Multiplayer_Mode = -1;
    Multiplayer_Layout.clear();
    // An empty record has no loadout, which counts as having no rival.
    Current_MultiplayerData = {};
    Current_MultiplayerExtraData = {};
    Character_Override.clear();
    WasFirstClear = false;
    Multiplayer_Tickets_ValueChanged.Clear();
    // Assigning nullptr empties the function, the same state it has before a match installs a
    // source.
    _matchSnapshot = nullptr;
}

// ---- Dates ----

engine::DateTime GameData::_GetDate(std::string_view key, const std::function<engine::DateTime()>& makeDefault) {
    // Empty text is treated as no date at all: it skips both the parse and the warning and goes
    // straight to the default.
    const std::string stored = BetterPrefs::GetString(key, "");
    engine::DateTime date;
    if (!stored.empty() && TextHelpers::StringToDate(stored, date)) return date;
    // Reported before the default is written, because that write replaces the damaged text and the
    // log line is then its only trace.
    if (!stored.empty())
        engine::Console::Warning("GameData: the stored date under '" + std::string(key) + "' does not read ('" +
                                  stored + "'); it is replaced by its default");
    // makeDefault runs only when there is no usable date, so a default that reads or stores
    // another date does so only then. Writing the result fixes a default that is relative to now:
    // "ten days ago", first read on the 20th, becomes the 10th and is still the 10th when read on
    // the 25th.
    const std::string text = TextHelpers::DateToString(makeDefault());
    BetterPrefs::SetString(key, text);
    // Read back, so that this call returns exactly what every later read will.
    TextHelpers::StringToDate(text, date);
    // If the text just written did not parse, this would be the default-constructed date; the rule
    // therefore depends on DateToString and StringToDate agreeing on one format.
    return date;
}

// Uses the same text conversion as _GetDate writes and parses. The two have to change together, or
// stored dates would be taken for damaged ones and replaced by their defaults.
void GameData::_SetDate(std::string_view key, const engine::DateTime& value) {
    BetterPrefs::SetString(key, TextHelpers::DateToString(value));
}

// ---- Profile ----

bool GameData::AgreeToTerms() { return GetFlag(Keys::AgreeToTerms); }
void GameData::SetAgreeToTerms(bool value) { SetFlag(Keys::AgreeToTerms, value); }
std::string GameData::LastVersion() { return BetterPrefs::GetString(Keys::LastVersion, ""); }
void GameData::SetLastVersion(std::string_view value) { BetterPrefs::SetString(Keys::LastVersion, value); }

engine::DateTime GameData::FirstLogin() {
    // Reading is enough to store this default, so the presence of the key does not show that a
    // real first login was ever set.
    return _GetDate(Keys::FirstLogin, [] { return DateHelpers::Now().AddYears(-101); });
}
void GameData::SetFirstLogin(const engine::DateTime& value) { _SetDate(Keys::FirstLogin, value); }

// A read that can write: the first call without a name draws one and stores it, and later calls
// return that same name.
std::string GameData::Player_Name() {
    std::string name = BetterPrefs::GetString(Keys::Player_Name, "");
    if (!name.empty()) return name;
    // The bound passed is PlayerNameMax + 1, that is 100000, so that 99999 can still be drawn. A
    // draw of 48213 gives "Player48213".
    name = std::string(PlayerNamePrefix) + std::to_string(BetterRandom::Range(PlayerNameMin, PlayerNameMax + 1));
    // Stored before it is returned; otherwise each call would draw another number and the player's
    // name would change between screens.
    BetterPrefs::SetString(Keys::Player_Name, name);
    return name;
}
// Storing an empty name is a way to ask for a new one, since the next Player_Name call then draws
// it.
void GameData::SetPlayer_Name(std::string_view value) { BetterPrefs::SetString(Keys::Player_Name, value); }

// Levels count from 1, the same start GetTotalExp uses when it adds up finished levels.
int GameData::Player_Level() { return BetterPrefs::GetInt(Keys::Player_Level, 1); }
void GameData::SetPlayer_Level(int value) { BetterPrefs::SetInt(Keys::Player_Level, value); }
int GameData::Player_Exp() { return BetterPrefs::GetInt(Keys::Player_Exp, 0); }
void GameData::SetPlayer_Exp(int value) { BetterPrefs::SetInt(Keys::Player_Exp, value); }
// Has its own key, so raising Player_Level leaves it behind until something writes it; the gap
// between the two is what a level bar still has to show.
int GameData::Player_Level_UI() { return BetterPrefs::GetInt(Keys::Player_Level_UI, 1); }
void GameData::SetPlayer_Level_UI(int value) { BetterPrefs::SetInt(Keys::Player_Level_UI, value); }
int GameData::Player_Exp_UI() { return BetterPrefs::GetInt(Keys::Player_Exp_UI, 0); }
void GameData::SetPlayer_Exp_UI(int value) { BetterPrefs::SetInt(Keys::Player_Exp_UI, value); }
int GameData::TotalAttempts() { return GetAtLeastZero(Keys::TotalAttempts); }
// A negative value is stored as 0 without any report, so SetTotalAttempts(-3) and
// SetTotalAttempts(0) leave the same record.
void GameData::SetTotalAttempts(int value) { SetAtLeastZero(Keys::TotalAttempts, value); }
// Uses the store's own boolean form, unlike AgreeToTerms, which keeps an integer through GetFlag.
// A key has to stay with one form for both reading and writing.
bool GameData::Internal_ShowDebugData() { return BetterPrefs::GetBool(Keys::Internal_ShowDebugData, false); }
void GameData::SetInternal_ShowDebugData(bool value) { BetterPrefs::SetBool(Keys::Internal_ShowDebugData, value); }

// Returns the live object, not a copy: a change made through the reference is a change to the
// player's progress. The same holds for the other getters that return a collection by reference.
GameData::BoolDictionary& GameData::GetTutorialsDone() { return _Live().tutorialsDone; }
GameData::BoolDictionary& GameData::GetFeaturesUnlocked() { return _Live().featuresUnlocked; }
GameData::BoolDictionary& GameData::GetSubFeaturesUnlocked() { return _Live().subFeaturesUnlocked; }

bool GameData::GetBlockingInteractableStatus(const std::string& id) { return ValueOr(_Live().blockingInteractable, id); }
// Assigning through the index creates the entry for an id that has none. Nothing in this class
// writes false, so an unlock is one-way, and repeating it changes nothing.
void GameData::UnlockBlockingInteractable(const std::string& id) { _Live().blockingInteractable[id] = true; }

// ---- Ads ----

engine::DateTime GameData::Ads_LastCheck() {
    // Ten days back lies on an earlier calendar day than now, so the day-change rule already holds
    // at the first check and a new player gets a first refresh at once.
    return _GetDate(Keys::Ads_LastCheck, [] { return DateHelpers::Now().AddDays(-10); });
}
void GameData::SetAds_LastCheck(const engine::DateTime& value) { _SetDate(Keys::Ads_LastCheck, value); }
GameData::IntDictionary& GameData::GetDailyAds() { return _Live().dailyAds; }
bool GameData::WasSkipItPopupShown() { return BetterPrefs::GetBool(Keys::WasSkipItPopupShown, false); }
void GameData::SetWasSkipItPopupShown(bool value) { BetterPrefs::SetBool(Keys::WasSkipItPopupShown, value); }

// ---- Campaign stages ----

int GameData::Stage_Current() { return GetAtLeastZero(Keys::Stage_Current); }
// Only the lower end is held. A number past the end of the campaign list is legal, and
// GetStageDesignIndex maps it back onto a stage that exists.
void GameData::SetStage_Current(int value) { SetAtLeastZero(Keys::Stage_Current, value); }
int GameData::Stage_Selected() { return GetAtLeastZero(Keys::Stage_Selected); }
void GameData::SetStage_Selected(int value) { SetAtLeastZero(Keys::Stage_Selected, value); }
GameData::StagesDictionary& GameData::GetStagesData() { return _Live().stagesData; }

GameData::PendingStageCompletedData GameData::Stage_Pending() {
    // Reading the record can throw when its stored text does not fit the struct. The error ends
    // here, so callers need no handler of their own.
    try {
        return BetterPrefs::GetStruct<PendingStageCompletedData>(Keys::Stage_Pending);
    } catch (const std::exception& error) {
        // A damaged record must not stop the menu; it is left in the store as it is, so that
        // nothing is lost until the next result overwrites it.
        engine::Console::Error(std::string("GameData: the pending stage result does not read: ") + error.what());
        // IsWaiting is false in this record, so a caller takes it for "nothing to grant" and gives
        // no reward. As the damaged text stays stored, each later read logs the error again until
        // a new result is written.
        return PendingStageCompletedData{};
    }
}
void GameData::SetStage_Pending(const PendingStageCompletedData& value) {
    // There is a single slot: a new result replaces the one still waiting, so the earlier rewards
    // have to be granted before the next match reports.
    BetterPrefs::SetStruct(Keys::Stage_Pending, value);
}
std::string GameData::Stage_PendingScreen() { return BetterPrefs::GetString(Keys::Stage_PendingScreen, ""); }
void GameData::SetStage_PendingScreen(std::string_view value) { BetterPrefs::SetString(Keys::Stage_PendingScreen, value); }
// A second name for SetStage_PendingScreen, with the same key and the same effect; a later call
// through either replaces the earlier screen.
void GameData::SetPendingScreen(std::string_view screen) { SetStage_PendingScreen(screen); }
int GameData::NoUpgradeSessions() { return GetAtLeastZero(Keys::NoUpgradeSessions); }
void GameData::SetNoUpgradeSessions(int value) { SetAtLeastZero(Keys::NoUpgradeSessions, value); }

// ---- Tracking counters ----

int GameData::GameTracking_Campaign_LastPower() { return BetterPrefs::GetInt(Keys::GameTracking_Campaign_LastPower, 0); }
void GameData::SetGameTracking_Campaign_LastPower(int value) {
    BetterPrefs::SetInt(Keys::GameTracking_Campaign_LastPower, value);
}
int GameData::GameTracking_Campaign_LastStage() { return BetterPrefs::GetInt(Keys::GameTracking_Campaign_LastStage, 0); }
void GameData::SetGameTracking_Campaign_LastStage(int value) {
    BetterPrefs::SetInt(Keys::GameTracking_Campaign_LastStage, value);
}
// Read and written without the clamp at zero, because a losing streak is negative: two losses in a
// row are stored as -2, and SetAtLeastZero would turn them into 0.
int GameData::GameTracking_Campaign_Streak() { return BetterPrefs::GetInt(Keys::GameTracking_Campaign_Streak, 0); }
void GameData::SetGameTracking_Campaign_Streak(int value) { BetterPrefs::SetInt(Keys::GameTracking_Campaign_Streak, value); }
int GameData::GameTracking_Campaign_LastGameAds() {
    return BetterPrefs::GetInt(Keys::GameTracking_Campaign_LastGameAds, 0);
}
void GameData::SetGameTracking_Campaign_LastGameAds(int value) {
    BetterPrefs::SetInt(Keys::GameTracking_Campaign_LastGameAds, value);
}
int GameData::GameTracking_PVP_WinCount() { return BetterPrefs::GetInt(Keys::GameTracking_PVP_WinCount, 0); }
void GameData::SetGameTracking_PVP_WinCount(int value) { BetterPrefs::SetInt(Keys::GameTracking_PVP_WinCount, value); }
int GameData::GameTracking_PVP_LastPower() { return BetterPrefs::GetInt(Keys::GameTracking_PVP_LastPower, 0); }
void GameData::SetGameTracking_PVP_LastPower(int value) { BetterPrefs::SetInt(Keys::GameTracking_PVP_LastPower, value); }
// Signed for the same reason as the campaign streak, and kept under its own key so that the two
// modes do not break each other's runs.
int GameData::GameTracking_PVP_Streak() { return BetterPrefs::GetInt(Keys::GameTracking_PVP_Streak, 0); }
void GameData::SetGameTracking_PVP_Streak(int value) { BetterPrefs::SetInt(Keys::GameTracking_PVP_Streak, value); }

// ---- PvP ----

int GameData::Multiplayer_Tickets() { return BetterPrefs::GetInt(Keys::Multiplayer_Tickets, 4); }
// Takes any integer, so keeping the ticket count from falling below zero is up to the caller.
void GameData::SetMultiplayer_Tickets(int value) {
    BetterPrefs::SetInt(Keys::Multiplayer_Tickets, value);
    // Raised after the store has the new value, so a listener that calls Multiplayer_Tickets sees
    // it. It also fires when the value did not change, and a listener that writes the tickets
    // itself would enter this method again.
    Multiplayer_Tickets_ValueChanged.Raise();
}
engine::DateTime GameData::Multiplayer_DailyTickets_LastClaim() {
    // Starts at the present moment, not days back as Ads_LastCheck does: the first read counts as
    // a claim made now, and the day-change rule first holds on the next calendar day. Until then a
    // new player has the default 4 tickets.
    return _GetDate(Keys::Multiplayer_DailyTickets_LastClaim, [] { return DateHelpers::Now(); });
}
void GameData::SetMultiplayer_DailyTickets_LastClaim(const engine::DateTime& value) {
    _SetDate(Keys::Multiplayer_DailyTickets_LastClaim, value);
}
int GameData::Multiplayer_SessionCount() { return GetAtLeastZero(Keys::Multiplayer_SessionCount); }
void GameData::SetMultiplayer_SessionCount(int value) { SetAtLeastZero(Keys::Multiplayer_SessionCount, value); }
int GameData::Multiplayer_Difficulty() { return BetterPrefs::GetInt(Keys::Multiplayer_Difficulty, 1); }
// The range of 0 to MaxMultiplayerDifficulty is not enforced here, so the code that moves the step
// up or down has to keep within it.
void GameData::SetMultiplayer_Difficulty(int value) { BetterPrefs::SetInt(Keys::Multiplayer_Difficulty, value); }
int GameData::Multiplayer_LoseCount() { return GetAtLeastZero(Keys::Multiplayer_LoseCount); }
void GameData::SetMultiplayer_LoseCount(int value) { SetAtLeastZero(Keys::Multiplayer_LoseCount, value); }
bool GameData::Multiplayer_ToShowPvpTips() { return BetterPrefs::GetBool(Keys::Multiplayer_ToShowPvpTips, false); }
void GameData::SetMultiplayer_ToShowPvpTips(bool value) { BetterPrefs::SetBool(Keys::Multiplayer_ToShowPvpTips, value); }

// ---- League ----

std::string GameData::Leaderboard_Data() { return BetterPrefs::GetString(Keys::Leaderboard_Data, ""); }
void GameData::SetLeaderboard_Data(std::string_view value) { BetterPrefs::SetString(Keys::Leaderboard_Data, value); }
int GameData::Leaderboard_LocalWins() { return GetAtLeastZero(Keys::Leaderboard_LocalWins); }
void GameData::SetLeaderboard_LocalWins(int value) { SetAtLeastZero(Keys::Leaderboard_LocalWins, value); }
// The default 0 equals LEADERBOARD_WAITING_NONE, so a player without a record has no league result
// waiting.
int GameData::Leaderboard_Waiting_State() { return BetterPrefs::GetInt(Keys::Leaderboard_Waiting_State, 0); }
void GameData::SetLeaderboard_Waiting_State(int value) { BetterPrefs::SetInt(Keys::Leaderboard_Waiting_State, value); }
int GameData::Leaderboard_PlayerStars() { return GetAtLeastZero(Keys::Leaderboard_PlayerStars); }
// Losing more stars than the player has ends at none: taking 5 from 3 asks for -2 and stores 0.
void GameData::SetLeaderboard_PlayerStars(int value) { SetAtLeastZero(Keys::Leaderboard_PlayerStars, value); }
int GameData::Leaderboard_PlayerTier() { return BetterPrefs::GetInt(Keys::Leaderboard_PlayerTier, 0); }
void GameData::SetLeaderboard_PlayerTier(int value) { BetterPrefs::SetInt(Keys::Leaderboard_PlayerTier, value); }
int GameData::Leaderboard_PlayerRank() { return BetterPrefs::GetInt(Keys::Leaderboard_PlayerRank, 0); }
void GameData::SetLeaderboard_PlayerRank(int value) { BetterPrefs::SetInt(Keys::Leaderboard_PlayerRank, value); }

// ---- Towers, card packs and heroes ----

// Filled on the first read and repaired on every read.
GameData::StringList& GameData::GetWeaponsLoadout() { return RepairWeaponsLoadout(); }
// Code that takes part in the repair has to come through here. Calling GetWeaponsLoadout from
// inside RepairWeaponsLoadout would start the repair again and never end.
GameData::StringList& GameData::_StoredWeaponsLoadout() { return _Live().weaponsLoadout; }
// The levels exactly as stored, negative ones included. Code that walks this dictionary has to
// apply the "above 0 is unlocked" rule itself, which GetWeaponLevel does for a single tower.
GameData::IntDictionary& GameData::GetWeaponsLevels() { return _Live().weaponsLevels; }
// Two steps: an absent tower gives the fallback 0, and max then lifts a stored negative to 0.
// Stored levels -2, 0 and 3 read as 0, 0 and 3.
int GameData::GetWeaponLevel(const std::string& weaponId) { return std::max(ValueOr(_Live().weaponsLevels, weaponId, 0), 0); }
void GameData::SetWeaponUltimate(const std::string& weaponId, int ultimateIndex) {
    // The index is stored without asking whether that form exists or is usable; GetWeaponUltimate
    // judges it when it is read.
    _Live().weaponsUltimate[weaponId] = ultimateIndex;
}
bool GameData::IsWeaponUltimateSkipped(const std::string& weaponId, int index) {
    // The rival asks this for every piece it weighs for a merge, each frame: the mark is built
    // in a kept buffer instead of a new string per question.
    static std::string mark;
    // Overwrites the text of the previous question. The one buffer serves every call, so it relies
    // on main-thread use, and the lookup has to be finished before the next question.
    WriteUltimateMark(mark, weaponId, index);
    return ValueOr(_Live().weaponsUltimateSkipped, mark);
}
void GameData::SkipWeaponUltimate(const std::string& weaponId, int index) {
    // Builds a separate string for the key, as skipping is not the frequent path. Marks are only
    // set to true here; no method of this class takes one away.
    _Live().weaponsUltimateSkipped[UltimateMark(weaponId, index)] = true;
}

// Builds a separate dictionary, so the caller may change the store while walking the result, and
// changes to the result do not reach the store.
BetterPrefs::Dictionary<std::string, int> GameData::GetGatchaPacks() {
    BetterPrefs::Dictionary<std::string, int> packs;
    for (const auto& [id, count] : _Live().gatchaPacks) {
        // ChangeGatchaPacks can leave a count at zero or below, and such entries stay stored. With
        // counts of 2, 0 and -1, only the first pack is returned.
        if (count > 0) packs.Add(id, count);
    }
    return packs;
}
// Gives the raw count, so unlike the dictionary form it can return a negative number.
int GameData::GetGatchaPacks(const std::string& packId) { return ValueOr(_Live().gatchaPacks, packId, 0); }
void GameData::ChangeGatchaPacks(const std::string& packId, int amountToChange) {
    auto& packs = _Live().gatchaPacks;
    // An unknown pack counts as 0, so the first gain creates its entry: adding 3 stores 3, and a
    // later change of -5 stores -2. That debt is carried, so the next gain of 3 leaves 1.
    packs[packId] = ValueOr(packs, packId, 0) + amountToChange;
}
void GameData::ClearGatchaPacks() { _Live().gatchaPacks.Clear(); }
// Also the number behind the card count source that InstallServiceHooks connects, so upgrade costs
// paid in cards follow it.
int GameData::GetGatchaCards(const std::string& towerId) { return ValueOr(_Live().gatchaCards, towerId, 0); }
void GameData::ChangeGatchaCards(const std::string& towerId, int amountToChange) {
    auto& cards = _Live().gatchaCards;
    // Follows the same rule as the packs: an absent tower starts from 0 and the sum has no floor,
    // so a cost has to be checked against GetGatchaCards before it is taken off.
    cards[towerId] = ValueOr(cards, towerId, 0) + amountToChange;
}

// Chosen on the first read when none is stored.
std::string GameData::Character_Current() { return ChooseCharacter_Current(); }
// The choice of a first hero has to read through this method; going through Character_Current
// would lead back into ChooseCharacter_Current without end.
std::string GameData::_StoredCharacter_Current() { return BetterPrefs::GetString(Keys::Character_Current, ""); }
void GameData::SetCharacter_Current(std::string_view value) { BetterPrefs::SetString(Keys::Character_Current, value); }
GameData::IntDictionary& GameData::GetCharacterLevels() { return _Live().characterLevels; }
// Overwrites the level, with no check that it rises. Storing 0 or below locks the hero again, by
// the rule for these levels.
void GameData::SetCharacterLevel(const std::string& characterId, int level) { _Live().characterLevels[characterId] = level; }
// This and the four setters after it store the index unchecked, even when the hero's level has not
// reached the item. The matching getters, such as GetCharacterTower, decide on reading whether the
// choice stands or falls back.
void GameData::SetCharacterTower(const std::string& characterId, int index) { _Live().characterTowers[characterId] = index; }
void GameData::SetCharacterSkill(const std::string& characterId, int index) { _Live().characterSkills[characterId] = index; }
void GameData::SetCharacterGadget(const std::string& characterId, int index) { _Live().characterGadgets[characterId] = index; }
void GameData::SetCharacterHero(const std::string& characterId, int index) { _Live().characterHeroes[characterId] = index; }
void GameData::SetCharacterUltimate(const std::string& characterId, int index) {
    _Live().characterUltimates[characterId] = index;
}

GameData::IntDictionary& GameData::GetBlessingsProgress() { return _Live().blessingsProgress; }
GameData::IntDictionary& GameData::GetBlessingsLevels() { return _Live().blessingsLevels; }
GameData::StringDictionary& GameData::GetBlessingsTimers() { return _Live().blessingsTimers; }
GameData::BoolDictionary& GameData::GetSkillTreeSkills() { return _Live().skillTreeSkills; }

// ---- Quests ----

engine::DateTime GameData::Quests_LastCheck() {
    // Kept apart from the checks of the ads and the pass, each under its own key: when one refresh
    // notes today's date, the others can still see that the day has changed.
    return _GetDate(Keys::Quests_LastCheck, [] { return DateHelpers::Now().AddDays(-10); });
}
void GameData::SetQuests_LastCheck(const engine::DateTime& value) { _SetDate(Keys::Quests_LastCheck, value); }
GameData::IntList& GameData::GetDailySelectedQuest() { return _Live().dailySelectedQuest; }
GameData::IntList& GameData::GetWeeklySelectedQuest() { return _Live().weeklySelectedQuest; }
GameData::IntDictionary& GameData::GetDailyQuestValues() { return _Live().dailyQuestValues; }
GameData::IntDictionary& GameData::GetWeeklyQuestValues() { return _Live().weeklyQuestValues; }
GameData::IntDictionary& GameData::GetAchievementsQuestValues() { return _Live().achievementsQuestValues; }
GameData::BoolDictionary& GameData::GetDailyQuestDone() { return _Live().dailyQuestDone; }
GameData::BoolDictionary& GameData::GetWeeklyQuestDone() { return _Live().weeklyQuestDone; }
GameData::BoolDictionary& GameData::GetAchievementsQuestDone() { return _Live().achievementsQuestDone; }
int GameData::Quests_Stars_Daily() { return BetterPrefs::GetInt(Keys::Quests_Stars_Daily, 0); }
// Stored without a floor or a ceiling, so code that spends or resets stars has to keep the number
// in range.
void GameData::SetQuests_Stars_Daily(int value) { BetterPrefs::SetInt(Keys::Quests_Stars_Daily, value); }
int GameData::Quests_Stars_Weekly() { return BetterPrefs::GetInt(Keys::Quests_Stars_Weekly, 0); }
void GameData::SetQuests_Stars_Weekly(int value) { BetterPrefs::SetInt(Keys::Quests_Stars_Weekly, value); }
GameData::BoolDictionary& GameData::GetDailyStarsClaimed() { return _Live().dailyStarsClaimed; }
GameData::BoolDictionary& GameData::GetWeeklyStarsClaimed() { return _Live().weeklyStarsClaimed; }

// ---- Season pass ----

engine::DateTime GameData::Pass_LastCheck() {
    return _GetDate(Keys::Pass_LastCheck, [] { return DateHelpers::Now().AddDays(-10); });
}
void GameData::SetPass_LastCheck(const engine::DateTime& value) { _SetDate(Keys::Pass_LastCheck, value); }
int GameData::Pass_Counter() { return BetterPrefs::GetInt(Keys::Pass_Counter, 0); }
void GameData::SetPass_Counter(int value) { BetterPrefs::SetInt(Keys::Pass_Counter, value); }
GameData::BoolDictionary& GameData::GetPassRewards() { return _Live().passRewards; }
GameData::BoolDictionary& GameData::GetPassGoldRewards() { return _Live().passGoldRewards; }
bool GameData::Pass_Chest_Claimed() { return BetterPrefs::GetBool(Keys::Pass_Chest_Claimed, false); }
void GameData::SetPass_Chest_Claimed(bool value) { BetterPrefs::SetBool(Keys::Pass_Chest_Claimed, value); }

// ---- Calendars, gift codes, time vault, shop ----

int GameData::DailyRewards_Day() { return BetterPrefs::GetInt(Keys::DailyRewards_Day, 0); }
void GameData::SetDailyRewards_Day(int value) { BetterPrefs::SetInt(Keys::DailyRewards_Day, value); }
engine::DateTime GameData::DailyRewards_LastClaim() {
    // A week back, so the default falls on an earlier calendar day than the moment of the first
    // read. That read also stores it, so it does not slide forward with the clock.
    return _GetDate(Keys::DailyRewards_LastClaim, [] { return DateHelpers::Now().AddDays(-7); });
}
void GameData::SetDailyRewards_LastClaim(const engine::DateTime& value) { _SetDate(Keys::DailyRewards_LastClaim, value); }
bool GameData::DailyRewards_IsClaimedHero() { return BetterPrefs::GetBool(Keys::DailyRewards_IsClaimedHero, false); }
void GameData::SetDailyRewards_IsClaimedHero(bool value) { BetterPrefs::SetBool(Keys::DailyRewards_IsClaimedHero, value); }
int GameData::MonthlyRewards_Day() { return BetterPrefs::GetInt(Keys::MonthlyRewards_Day, 0); }
void GameData::SetMonthlyRewards_Day(int value) { BetterPrefs::SetInt(Keys::MonthlyRewards_Day, value); }
engine::DateTime GameData::MonthlyRewards_LastClaim() {
    return _GetDate(Keys::MonthlyRewards_LastClaim, [] { return DateHelpers::Now().AddDays(-7); });
}
void GameData::SetMonthlyRewards_LastClaim(const engine::DateTime& value) {
    _SetDate(Keys::MonthlyRewards_LastClaim, value);
}
GameData::BoolDictionary& GameData::GetRedeemRewardsClaimed() { return _Live().redeemRewardsClaimed; }

engine::DateTime GameData::TimeVault_LastClaim() {
    // The first read sets the starting point: time measured from the last claim begins at zero
    // then, so a new player does not find a vault already filled.
    return _GetDate(Keys::TimeVault_LastClaim, [] { return DateHelpers::Now(); });
}
void GameData::SetTimeVault_LastClaim(const engine::DateTime& value) { _SetDate(Keys::TimeVault_LastClaim, value); }
engine::DateTime GameData::TimeVault_LastCheck() {
    // Reading the claim date can store that one first. When neither key exists, a single call here
    // writes both, the claim and then the check, with the same moment, so no time appears between
    // them.
    return _GetDate(Keys::TimeVault_LastCheck, [] { return TimeVault_LastClaim(); });
}
void GameData::SetTimeVault_LastCheck(const engine::DateTime& value) { _SetDate(Keys::TimeVault_LastCheck, value); }
GameData::StringList& GameData::GetTimeVaultLastCheckRewards() { return _Live().timeVaultLastCheckRewards; }

engine::DateTime GameData::BulkSale_LastGenerateTime() {
    // Takes engine::DateTime::Now, where the other defaults start from DateHelpers::Now. The age
    // of the offers has to be measured with the same clock, or the difference between the two
    // sources would count as elapsed time.
    return _GetDate(Keys::BulkSale_LastGenerateTime, [] { return engine::DateTime::Now(); });
}
void GameData::SetBulkSale_LastGenerateTime(const engine::DateTime& value) {
    _SetDate(Keys::BulkSale_LastGenerateTime, value);
}
int GameData::BulkSale_AmountPurchased() { return BetterPrefs::GetInt(Keys::BulkSale_AmountPurchased, 0); }
void GameData::SetBulkSale_AmountPurchased(int value) { BetterPrefs::SetInt(Keys::BulkSale_AmountPurchased, value); }
GameData::StringDictionary& GameData::GetBulkSaleItems() { return _Live().bulkSaleItems; }

// ---- Currencies ----

std::shared_ptr<Currency> GameData::Currency_Coins() { return CurrencyManager::GetCurrency(CurrencyCoinsId); }
std::shared_ptr<Currency> GameData::Currency_Gems() { return CurrencyManager::GetCurrency(CurrencyGemsId); }
std::shared_ptr<Currency> GameData::Currency_Hero() { return CurrencyManager::GetCurrency(CurrencyHeroId); }

// Reaches the target through a change instead of a direct write: with a balance of 250 and a value
// of 100 it asks for a change of -150. Without a currency it does nothing.
void GameData::_ResetCurrencyTo(const std::shared_ptr<Currency>& currency, int value) {
    if (!currency) return;
    // The difference can leave the 32-bit range; the balance then stops at the range's end.
    const std::int64_t change = static_cast<std::int64_t>(value) - currency->GetValue();
    // Clamped while still 64 bits wide, because the cast alone would wrap: a difference of
    // 2147483657 would become -2147483639 and turn a gain into a loss.
    currency->ChangeValue(static_cast<int>(std::clamp<std::int64_t>(change, std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max())));
}
void GameData::ResetCoinsTo(int value) { _ResetCurrencyTo(Currency_Coins(), value); }
void GameData::ResetHeroTo(int value) { _ResetCurrencyTo(Currency_Hero(), value); }

// ---- Experience ----

int GameData::GetExpForLevel(int level) {
    // The settings can be missing, so the pointer is tested before use. A caller that divides by
    // the result has to allow for 0.
    const auto levels = LevelsData::GetFile();
    return levels ? levels->GetRequiredExpForLevel(level) : 0;
}

// Adds the progress inside the current level to the cost of the levels before it. At level 3 with
// 40 experience, where levels 1 and 2 need 100 and 150, the total is 40 + 100 + 150 = 290. At
// level 1 or below the loop does not run and the total is Player_Exp alone.
int GameData::GetTotalExp() {
    const int level = Player_Level();
    const auto levels = LevelsData::GetFile();
    std::int64_t total = Player_Exp();
    // Without the settings the cost of finished levels is unknown, so only the progress inside the
    // current level is returned.
    if (!levels) return Player_Exp();
    constexpr std::int64_t Most = std::numeric_limits<int>::max();
    // Summed wide and held at the 32-bit end, so that an absurd stored level cannot wrap.
    for (int finished = 1; finished < level && total < Most; ++finished) total += levels->GetRequiredExpForLevel(finished);
    // The loop stops once the limit is reached, but the addition that reached it can overshoot, so
    // the total is still brought back into range before it is narrowed.
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), Most));
}

// ---- Hooks ----

void GameData::SetMatchSnapshotSource(MatchSnapshotSource source) { _matchSnapshot = std::move(source); }

void GameData::InstallServiceHooks() {
    // The interstitial rule counts this store's attempts.
    ABShortcuts::ConnectInterRule();
    // Looks the count up at each call instead of capturing it, so cards gained later are seen
    // without connecting again.
    GatchaCardCount::SetSource([](const std::string& towerId) { return static_cast<std::int32_t>(GetGatchaCards(towerId)); });

    // Starts from the sources already installed and replaces only the fields set below. Starting
    // from an empty set would disconnect the stage-economy readers when the whole set is
    // installed.
    RivalDataSources rival = RivalDataSources::Current();
    rival.Current_MultiplayerData = []() -> std::optional<PVPData::MultiplayerPlayerStageData> {
        // Turns the empty record into "no value", so that a reader can tell that matchmaking has
        // set no rival instead of working with an empty loadout.
        if (!Current_MultiplayerData.HasRival()) return std::nullopt;
        return Current_MultiplayerData;
    };
    // Reads the static member when it is called, so a mode chosen after start-up is seen; outside
    // PvP the reader gets -1.
    rival.Multiplayer_Mode = [] { return Multiplayer_Mode; };
    rival.Multiplayer_SessionCount = [] { return Multiplayer_SessionCount(); };
    rival.Multiplayer_Difficulty = [] { return Multiplayer_Difficulty(); };
    // Goes through the choosing read, so a question about the rival can itself pick and store the
    // player's first hero, and in a Preview match it gets the override hero.
    rival.Character_Current = [] { return Character_Current(); };
    // Readers pass a view while GetCharacterLevel takes a string, hence the copy. The answer
    // follows that method's rules, including the minimum level of the override hero in a Preview
    // match.
    rival.GetCharacterLevel = [](std::string_view characterId) { return GetCharacterLevel(std::string(characterId)); };
    rival.GameTracking_PVP_LastPower = [] { return GameTracking_PVP_LastPower(); };
    rival.GameTracking_PVP_WinCount = [] { return GameTracking_PVP_WinCount(); };
    rival.Leaderboard_PlayerStars = [] { return Leaderboard_PlayerStars(); };
    // Installed in one step after every field is set, so no reader meets a half-filled set. The
    // local is moved from and must not be used after this.
    RivalDataSources::Install(std::move(rival));
}
