// GameData: the one store of the player's progress: every value under its own key, read from
// and written to the key-value store at the moment it is used, plus the set-up of the next match.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/AtomicEvent.h"
#include "engine/json/JsonRecord.h"
#include "engine/text/DateTime.h"
#include "src/core/BetterPrefsDictionary.h"
#include "src/core/BetterPrefsListString.h"
#include "src/core/LiveList.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/StageMode.h"
#include "src/gamedata/Progress/StageProgressionData.h"
#include "src/services/IAnalyticsProvider.h"

class Currency;
class CharacterData;
class GamePieceData;
class SkillData;

// Static and main-thread only. A property Name reads as Name() and writes as SetName(value);
// nothing is cached, so nothing has to be saved at exit. The collections are live lists and
// dictionaries bound to their keys on first use and rewritten whole after every change;
// callers change them in place. Reads never fail: an absent value gives its default, an
// unreadable stored record the zero record, an absent or unreadable date its fixed default.
class GameData {
public:
    GameData() = delete;

    using BoolDictionary = BetterPrefs::BetterPrefsDictionary_Boolean;
    using IntDictionary = BetterPrefs::BetterPrefsDictionary_Int;
    using StringDictionary = BetterPrefs::BetterPrefsDictionary_String;
    using StringList = BetterPrefs::BetterPrefsListString;
    using IntList = BetterPrefs::LiveList<int>;
    using StagesDictionary = BetterPrefs::BetterPrefsDictionary_Struct<StageProgressionData>;

    // The result of the last campaign match whose rewards are not granted yet; absent or with
    // IsWaiting false there is nothing waiting. Field order is stored order.
    struct PendingStageCompletedData {
        static constexpr std::string_view StoredTypeName = "PendingStageCompletedData";

        bool IsWaiting = false;
        bool FirstClear = false;
        std::int32_t Stage = 0;
        std::int32_t Wave = 0;
        float RewardFactor = 0.0f;
        ::StageMode StageMode = ::StageMode::Normal;

        bool operator==(const PendingStageCompletedData&) const = default;

        ENGINE_JSON_RECORD(PendingStageCompletedData, IsWaiting, FirstClear, Stage, Wave, RewardFactor, StageMode)
    };

    // The tracking counters gathered in one value; nothing stores it as a whole.
    struct GameTracking {
        struct CampaignTracking {
            std::int32_t LastStage = 0;
            std::int32_t LastPower = 0;
            std::int32_t Streak = 0;
            std::int32_t LastGameAds = 0;
            // "LastStage: 3, LastPower: 480, Streak: -2, LastGameAds: 1"
            std::string ToString() const;
            ENGINE_JSON_RECORD(CampaignTracking, LastStage, LastPower, Streak, LastGameAds)
        };
        struct PVPTracking {
            std::int32_t WinCount = 0;
            std::int32_t LastPower = 0;
            std::int32_t Streak = 0;
            // "WinCount: 2, LastPower: 900, Streak: 1"
            std::string ToString() const;
            ENGINE_JSON_RECORD(PVPTracking, WinCount, LastPower, Streak)
        };

        CampaignTracking Campaign;
        PVPTracking PVP;

        // From the tracking properties of the same names.
        static GameTracking Load();
        // Writes every field back through those properties.
        void Save() const;
        std::string ToJson() const;
        // "Campaign: [<campaign text>], PVP: [<PvP text>]"
        std::string ToString() const;

        ENGINE_JSON_RECORD(GameTracking, Campaign, PVP)
    };

    // Values of Leaderboard_Waiting_State.
    static constexpr int LEADERBOARD_WAITING_NONE = 0;
    static constexpr int LEADERBOARD_WAITING_WIN = 1;
    static constexpr int LEADERBOARD_WAITING_LOSE = 2;

    // Ids of the three currencies the progress store hands out.
    static constexpr std::string_view CurrencyCoinsId = "currency.coins";
    static constexpr std::string_view CurrencyGemsId = "currency.gems";
    static constexpr std::string_view CurrencyHeroId = "currency.hero";
    // Quest counter of a first clear of the furthest stage.
    static constexpr std::string_view ClearedStageQuestKey = "ClearedStage";
    // The scene a finished match goes back to.
    static constexpr int MenuScene = 1;
    // Reward factors closer than this count as the same.
    static constexpr float RewardFactorTolerance = 0.001f;
    // The drawn number of a default player name: PlayerNamePrefix + [min, max].
    static constexpr std::string_view PlayerNamePrefix = "Player";
    static constexpr int PlayerNameMin = 10000;
    static constexpr int PlayerNameMax = 99999;

    // ---- In memory, never stored: the set-up of the next match. ----

    // Mode of the next or running match.
    static inline StageMode StageMode_Selected = StageMode::Normal;
    // -1 outside PvP; in PvP the rival difficulty index, which also picks the PvP stage.
    static inline int Multiplayer_Mode = -1;
    // The rival of the next PvP match; empty (no loadout: no rival) until matchmaking sets it.
    static inline PVPData::MultiplayerPlayerStageData Current_MultiplayerData;
    // The rival's power, hero and loadout levels.
    static inline PVPData::MultiplayerPlayerExtraData Current_MultiplayerExtraData;
    // Board layout template of the next match, by template path as the PvP data name layouts;
    // "" for none. Chosen when a match starts.
    static inline std::string Multiplayer_Layout;
    // Hero played in a Preview match instead of the current hero; "" for none.
    static inline std::string Character_Override;
    // The last campaign match cleared a stage for the first time; the main menu reads and clears it.
    static inline bool WasFirstClear = false;
    // Raised after every write of Multiplayer_Tickets, synchronously inside the write.
    static inline engine::AtomicEvent<> Multiplayer_Tickets_ValueChanged;

    // ---- Profile ----

    // Stored as the integer itself: true only when it is 1.
    static bool AgreeToTerms();
    static void SetAgreeToTerms(bool value);
    static std::string LastVersion();
    static void SetLastVersion(std::string_view value);
    // Default now - 101 years, so every day-based unlock is open until the real first login is set.
    static engine::DateTime FirstLogin();
    static void SetFirstLogin(const engine::DateTime& value);
    // An empty name becomes "Player" + a random 10000..99999, stored at once.
    static std::string Player_Name();
    static void SetPlayer_Name(std::string_view value);
    static int Player_Level();
    static void SetPlayer_Level(int value);
    static int Player_Exp();
    static void SetPlayer_Exp(int value);
    // Level and experience as last shown by the main menu's level bar.
    static int Player_Level_UI();
    static void SetPlayer_Level_UI(int value);
    static int Player_Exp_UI();
    static void SetPlayer_Exp_UI(int value);
    static int TotalAttempts();
    static void SetTotalAttempts(int value);  // stores max(value, 0)
    static bool Internal_ShowDebugData();
    static void SetInternal_ShowDebugData(bool value);

    static BoolDictionary& GetTutorialsDone();
    static BoolDictionary& GetFeaturesUnlocked();
    static BoolDictionary& GetSubFeaturesUnlocked();
    // False for a blocker that was never opened.
    static bool GetBlockingInteractableStatus(const std::string& id);
    static void UnlockBlockingInteractable(const std::string& id);

    // ---- Ads ----

    static engine::DateTime Ads_LastCheck();  // default now - 10 days
    static void SetAds_LastCheck(const engine::DateTime& value);
    // "Roulette" and "DailyFreeGold" uses of the day.
    static IntDictionary& GetDailyAds();
    static bool WasSkipItPopupShown();
    static void SetWasSkipItPopupShown(bool value);

    // ---- Campaign stages ----

    // Stages cleared; the stage with this number is the furthest one the player may start.
    static int Stage_Current();
    static void SetStage_Current(int value);  // stores max(value, 0)
    static int Stage_Selected();
    static void SetStage_Selected(int value);  // stores max(value, 0)
    // Keyed by the stage id "stages.{0}" of the stage number.
    static StagesDictionary& GetStagesData();
    static PendingStageCompletedData Stage_Pending();
    static void SetStage_Pending(const PendingStageCompletedData& value);
    // Screen id the main menu opens the next time it shows ("" for none).
    static std::string Stage_PendingScreen();
    static void SetStage_PendingScreen(std::string_view value);
    static void SetPendingScreen(std::string_view screen);
    static int NoUpgradeSessions();
    static void SetNoUpgradeSessions(int value);  // stores max(value, 0)

    // Ends a campaign match: records the stage's progress, unlocks the next stage after a
    // first clear, reports the result and leaves it waiting in Stage_Pending (not in Preview).
    // wave: waves reached; loops: how often the stage number wrapped past the campaign list;
    // goBack: load the menu afterwards (the result screen passes false).
    static void ReportSessionEnd(int wave, int totalWaves, bool goBack, int loops, bool isGiveUp,
                                 StageMode stageMode);
    // Index into the campaign list that a stage number plays: the number itself inside the
    // list; past its end the stages skipInLoop..count-1 repeat in order. -1 when the number
    // has none (negative, an empty list, or skipInLoop outside [0, count)).
    static int GetStageDesignIndex(int stageNumber, int stageCount, int skipInLoop);

    // ---- Tracking counters (streaks: positive wins in a row, negative losses in a row) ----

    static int GameTracking_Campaign_LastPower();
    static void SetGameTracking_Campaign_LastPower(int value);
    static int GameTracking_Campaign_LastStage();
    static void SetGameTracking_Campaign_LastStage(int value);
    static int GameTracking_Campaign_Streak();
    static void SetGameTracking_Campaign_Streak(int value);
    static int GameTracking_Campaign_LastGameAds();
    static void SetGameTracking_Campaign_LastGameAds(int value);
    static int GameTracking_PVP_WinCount();
    static void SetGameTracking_PVP_WinCount(int value);
    static int GameTracking_PVP_LastPower();
    static void SetGameTracking_PVP_LastPower(int value);
    static int GameTracking_PVP_Streak();
    static void SetGameTracking_PVP_Streak(int value);

    // ---- PvP ----

    static int Multiplayer_Tickets();  // default 4
    static void SetMultiplayer_Tickets(int value);
    static engine::DateTime Multiplayer_DailyTickets_LastClaim();  // default now
    static void SetMultiplayer_DailyTickets_LastClaim(const engine::DateTime& value);
    static int Multiplayer_SessionCount();
    static void SetMultiplayer_SessionCount(int value);  // stores max(value, 0)
    // Rival difficulty step 0 to 5, default 1.
    static int Multiplayer_Difficulty();
    static void SetMultiplayer_Difficulty(int value);
    static int Multiplayer_LoseCount();
    static void SetMultiplayer_LoseCount(int value);  // stores max(value, 0)
    static bool Multiplayer_ToShowPvpTips();
    static void SetMultiplayer_ToShowPvpTips(bool value);

    // ---- League ----

    // The league's own JSON text, written and read only by the league.
    static std::string Leaderboard_Data();
    static void SetLeaderboard_Data(std::string_view value);
    static int Leaderboard_LocalWins();
    static void SetLeaderboard_LocalWins(int value);  // stores max(value, 0)
    // One of the LEADERBOARD_WAITING_ values.
    static int Leaderboard_Waiting_State();
    static void SetLeaderboard_Waiting_State(int value);
    static int Leaderboard_PlayerStars();
    static void SetLeaderboard_PlayerStars(int value);  // stores max(value, 0)
    static int Leaderboard_PlayerTier();
    static void SetLeaderboard_PlayerTier(int value);
    static int Leaderboard_PlayerRank();
    static void SetLeaderboard_PlayerRank(int value);

    // ---- Towers, card packs and heroes (plain reads and writes; the rules built on them
    // live with the deck and hero logic) ----

    // Four slots of tower ids; "" and "*" mark an empty slot.
    static StringList& GetWeaponsLoadout();
    // The bound list as stored, without the fill and repair of GetWeaponsLoadout (the repair
    // itself and what it reads while filling use this one).
    static StringList& _StoredWeaponsLoadout();
    // Meta level per tower id; absent or 0 and below = not unlocked.
    static IntDictionary& GetWeaponsLevels();
    // The level, 0 when absent or not positive.
    static int GetWeaponLevel(const std::string& weaponId);
    // Index into the tower's ultimate forms.
    static void SetWeaponUltimate(const std::string& weaponId, int ultimateIndex);
    // Marks under "{id}.{index}".
    static bool IsWeaponUltimateSkipped(const std::string& weaponId, int index);
    static void SkipWeaponUltimate(const std::string& weaponId, int index);
    // A new plain dictionary of the packs whose count is above 0, in stored order.
    static BetterPrefs::Dictionary<std::string, int> GetGatchaPacks();
    static int GetGatchaPacks(const std::string& packId);
    // Adds a possibly negative amount; no floor.
    static void ChangeGatchaPacks(const std::string& packId, int amountToChange);
    static void ClearGatchaPacks();
    static int GetGatchaCards(const std::string& towerId);
    static void ChangeGatchaCards(const std::string& towerId, int amountToChange);

    // The stored hero id ("" for none).
    static std::string Character_Current();
    // The stored id as it is, without the first-read choice of Character_Current.
    static std::string _StoredCharacter_Current();
    static void SetCharacter_Current(std::string_view value);
    // Level per hero id; absent or 0 and below = not unlocked.
    static IntDictionary& GetCharacterLevels();
    static void SetCharacterLevel(const std::string& characterId, int level);
    // The five per-hero choices, each an index into one of the hero's lists.
    static void SetCharacterTower(const std::string& characterId, int index);
    static void SetCharacterSkill(const std::string& characterId, int index);
    static void SetCharacterGadget(const std::string& characterId, int index);
    static void SetCharacterHero(const std::string& characterId, int index);
    static void SetCharacterUltimate(const std::string& characterId, int index);

    static IntDictionary& GetBlessingsProgress();
    static IntDictionary& GetBlessingsLevels();
    // Activation moment per blessing id, as "yyyy-MM-dd HH:mm:ss".
    static StringDictionary& GetBlessingsTimers();
    // "{level}" for a tree level's main skill, "{level}_{position}" for its other skills.
    static BoolDictionary& GetSkillTreeSkills();

    // ---- Quests ----

    static engine::DateTime Quests_LastCheck();  // default now - 10 days
    static void SetQuests_LastCheck(const engine::DateTime& value);
    // Positions in the daily and weekly quest lists.
    static IntList& GetDailySelectedQuest();
    static IntList& GetWeeklySelectedQuest();
    // Counters by counter name.
    static IntDictionary& GetDailyQuestValues();
    static IntDictionary& GetWeeklyQuestValues();
    static IntDictionary& GetAchievementsQuestValues();
    // Claims by quest id.
    static BoolDictionary& GetDailyQuestDone();
    static BoolDictionary& GetWeeklyQuestDone();
    static BoolDictionary& GetAchievementsQuestDone();
    static int Quests_Stars_Daily();
    static void SetQuests_Stars_Daily(int value);
    static int Quests_Stars_Weekly();
    static void SetQuests_Stars_Weekly(int value);
    // Star rewards claimed, by reward index as text.
    static BoolDictionary& GetDailyStarsClaimed();
    static BoolDictionary& GetWeeklyStarsClaimed();
    // Adds amount to the counter (0 when absent) in the daily, weekly and lifetime counters.
    static void AddQuestValue(const std::string& key, int amount);

    // ---- Season pass ----

    static engine::DateTime Pass_LastCheck();  // default now - 10 days
    static void SetPass_LastCheck(const engine::DateTime& value);
    static int Pass_Counter();
    static void SetPass_Counter(int value);
    // Track rewards claimed, by level index as text.
    static BoolDictionary& GetPassRewards();
    static BoolDictionary& GetPassGoldRewards();
    static bool Pass_Chest_Claimed();
    static void SetPass_Chest_Claimed(bool value);

    // ---- Calendars, gift codes, time vault, shop ----

    static int DailyRewards_Day();
    static void SetDailyRewards_Day(int value);
    static engine::DateTime DailyRewards_LastClaim();  // default now - 7 days
    static void SetDailyRewards_LastClaim(const engine::DateTime& value);
    static bool DailyRewards_IsClaimedHero();
    static void SetDailyRewards_IsClaimedHero(bool value);
    static int MonthlyRewards_Day();
    static void SetMonthlyRewards_Day(int value);
    static engine::DateTime MonthlyRewards_LastClaim();  // default now - 7 days
    static void SetMonthlyRewards_LastClaim(const engine::DateTime& value);
    // Gift codes redeemed, by the code in lower case.
    static BoolDictionary& GetRedeemRewardsClaimed();

    static engine::DateTime TimeVault_LastClaim();  // default now
    static void SetTimeVault_LastClaim(const engine::DateTime& value);
    static engine::DateTime TimeVault_LastCheck();  // default TimeVault_LastClaim()
    static void SetTimeVault_LastCheck(const engine::DateTime& value);
    // Reward ids won by the hourly chance rolls and not claimed yet.
    static StringList& GetTimeVaultLastCheckRewards();

    // Default: the device clock's local time itself.
    static engine::DateTime BulkSale_LastGenerateTime();
    static void SetBulkSale_LastGenerateTime(const engine::DateTime& value);
    static int BulkSale_AmountPurchased();
    static void SetBulkSale_AmountPurchased(int value);
    // The shop's offers in the shop's own text form.
    static StringDictionary& GetBulkSaleItems();

    // ---- Currencies (their balances live in the currency store) ----

    // None when the currencies asset has no such currency.
    static std::shared_ptr<Currency> Currency_Coins();
    static std::shared_ptr<Currency> Currency_Gems();
    static std::shared_ptr<Currency> Currency_Hero();
    // Change the balance by value - current balance, so that the change event fires.
    static void ResetCoinsTo(int value);
    static void ResetHeroTo(int value);

    // ---- Experience ----

    // Experience needed to finish the level, from the levels settings; 0 without them.
    static int GetExpForLevel(int level);
    // Player_Exp plus the experience of every finished level.
    static int GetTotalExp();

    // ---- Deck, heroes and ultimates: the rules built on the plain values above ----

    // The loadout filled on its first read (the first four towers of the deck's clean order,
    // unlocking what the current stage allows) and repaired on every call: repeated ids become
    // empty, and empty or unknown slots take the first qualifying tower not yet in a slot.
    // GetWeaponsLoadout() hands out the plain list; menu and match code call this one.
    static StringList& RepairWeaponsLoadout();
    // The meta level a tower starts at when it unlocks, by the A/B unlock mode.
    static int GetUnlockLevel(const GamePieceData& weapon);
    static int GetAverageLevelOfCurrentWeapons();
    // Integer mean level over the loadout's unlocked towers; 1 when there is none.
    static int _GetAverageLevelOfCurrentWeapons();
    // Mean power rating over the loadout's unlocked towers; 0 when there is none.
    static float _GetAveragePowerOfCurrentWeapons();
    // The chosen ultimate form when it is usable, else the first usable one (stored); -1 for none.
    static int GetWeaponUltimate(const std::string& weaponId);
    // Marks every ultimate form whose level requirement an unlocked tower has reached; only
    // ever adds marks, so running it at every start is harmless.
    static void ConvertToHCWeapons();

    // The stored hero, chosen (and stored) on the first read when none is; in a Preview match
    // with an override hero, the override. Character_Current() is the plain stored value.
    static std::string ChooseCharacter_Current();
    // The stored level (0 when absent); 50 at least for the override hero of a Preview match.
    static int GetCharacterLevel(const std::string& characterId);
    // Level a Preview match judges hero choices and the override hero at.
    static constexpr int PreviewCharacterLevel = 50;
    // The five per-hero choices, each an index in the hero's list as authored (design order),
    // the same position the meta bonus reads. A stored choice the hero's level has not reached
    // falls back to the item of lowest unlock level the hero has reached (stored); -1 for none.
    static int GetCharacterTower(const std::string& characterId);
    static int GetCharacterSkill(const std::string& characterId);
    static int GetCharacterGadget(const std::string& characterId);
    static int GetCharacterHero(const std::string& characterId);
    static int GetCharacterUltimate(const std::string& characterId);
    static int GetSkillLevel(const std::string& characterId, int skillIndex);     // always 0
    static int GetHeroLevel(const std::string& characterId, int heroIndex);       // always 0
    static int GetUltimateLevel(const std::string& characterId, int ultimateIndex);  // always 0
    // The hero's level, whatever the index.
    static int GetGadgetLevel(const std::string& characterId, int gadgetIndex);
    // None while the heroes feature is closed or no hero has the current id.
    static std::shared_ptr<CharacterData> GetCurrentCharacter();
    // The skill a match puts on the skill bar with its level: the hero's gadget, else the mine
    // from the second stage on; (none, -1) otherwise.
    static std::pair<std::shared_ptr<SkillData>, int> GetCurrentGadget();
    // The skill a match gives heroless players.
    static constexpr std::string_view DefaultGadgetSkillId = "items.mine";

    // Stores now as "yyyy-MM-dd HH:mm:ss" under the blessing's id.
    static void ActivateBlessing(const std::string& blessingId);
    // Seconds since the activation (negative when the clock was set back); -1 when not active.
    static float GetBlessingTimePassed(const std::string& blessingId);

    // ---- Quests, pass, ads and tracking: day rollovers and match-end updates ----

    // Sets the counter to amount in the daily, weekly and lifetime counters.
    static void OverrideQuestValue(const std::string& key, int amount);
    // The day refreshes the main menu runs, in this order, when it notices a new day. Each
    // keeps its own last check and acts only when now is a later calendar day than it.
    static void RefreshQuests();
    static void RefreshPass();
    static void RefreshAds();
    // Draws today's daily quests: by the daily table from the first login, or 5 at random.
    static void RefreshSelectedQuests();
    // Draws 5 weekly quests at random.
    static void RefreshWeeklyQuests();
    // Run once when the quests feature is announced.
    static void UnlockedQuestsEvent();
    static bool CanReRollDailyQuest();
    static bool CanReRollWeeklyQuest();
    // Swap the selection entry at index for a random quest neither selected nor done.
    static void ReRollDailyQuest(int index);
    static void ReRollWeeklyQuest(int index);
    static void RerollQuest(bool isDaily, int index);
    // Quests drawn at random for a day or a period.
    static constexpr int RandomQuestCount = 5;
    // Counters this store keeps itself.
    static constexpr std::string_view LoginQuestKey = "Login";
    static constexpr std::string_view CompleteStageQuestKey = "CompleteStage";
    // Counters of the daily ad offers.
    static constexpr std::string_view RouletteAdsKey = "Roulette";
    static constexpr std::string_view DailyFreeGoldAdsKey = "DailyFreeGold";

    // The time vault's claim: the moment as both dates, and no chance rewards left.
    static void ClaimTimeVault(const engine::DateTime& moment);

    static void GameTracking_Campaign_GameEnd(bool win, int ads);
    static void GameTracking_PVP_GameEnd(bool win);
    // Counts a PvP loss and flags the tips after the first loss and every third in a row.
    static void TryShowPvpTipsAfterLose();
    static bool IsFirstLose();
    static bool Is3rdLoseStreak();
    static constexpr int MaxMultiplayerDifficulty = 5;
    // The day-change rule of every daily refresh: now is not earlier than last and falls on
    // another calendar day (so 23:59 to 00:01 counts, and a clock set back never does).
    static bool IsDayChange(const engine::DateTime& last, const engine::DateTime& now);
    // Whether two moments share a weekly quest period: the calendar week (Monday first, week 1
    // holds 1 January) of the same year, or in season-pass mode the month of the same year.
    static bool IsSameQuestPeriod(const engine::DateTime& a, const engine::DateTime& b, bool seasonPass);

    // ---- Hooks ----

    // Fills a match result's analytics parameters with the running match's snapshot, keeping
    // every key already set. Installed by the match once it exists; until then (or with an
    // empty function) the parameters go out as they are.
    using MatchSnapshotSource = std::function<AnalyticsParameters(AnalyticsParameters)>;
    static void SetMatchSnapshotSource(MatchSnapshotSource source);

    // Connects the readers that live below the progress store to it: the interstitial rule's
    // total attempts, the card counts of the card-based upgrade costs and the progress values
    // of the rival data (the stage-economy readers there are left as they are). Start-up calls it
    // once, after the A/B table's own ConnectInterRule; calling it again changes nothing.
    static void InstallServiceHooks();

    // Forgets the bound collections (the next use binds them again, reading the store as it
    // is then) and puts every in-memory member back to its first value. For tests.
    static void ResetForTests();

private:
    struct _Collections;
    // Binds every collection, in the fixed set-up order, on the first call.
    static _Collections& _Live();
    static std::unique_ptr<_Collections>& _CollectionsSlot();

    // The date rule: the stored moment, or makeDefault() written back at once when the key is
    // absent or its text does not parse.
    static engine::DateTime _GetDate(std::string_view key, const std::function<engine::DateTime()>& makeDefault);
    static void _SetDate(std::string_view key, const engine::DateTime& value);
    static void _ResetCurrencyTo(const std::shared_ptr<Currency>& currency, int value);

    static inline MatchSnapshotSource _matchSnapshot;
};
