// AnalyticsEvents: the one vocabulary of the analytics reports: reasons, setting names, screen
// ids, contexts, placements, custom events and extra-parameter keys, plus two small helpers
// that every reward grant and match event uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/services/AnalyticsManager.h"

namespace AnalyticsEvents {

// `reason` argument of the level and stage results.
namespace Reason {
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Fail = "fail";
inline constexpr std::string_view GiveUp = "giveup";
}  // namespace Reason

// Values of the "Falkrim_Reason" parameter beside a result; a pause-menu restart reports
// reason "giveup" with "Restart" here.
namespace FalkrimReason {
inline constexpr std::string_view Win = "Win";
inline constexpr std::string_view Fail = "Fail";
inline constexpr std::string_view GiveUp = "GiveUp";
inline constexpr std::string_view Restart = "Restart";
}  // namespace FalkrimReason

// Setting names of ChangedSettings; the value is BoolText of the new state.
namespace Setting {
inline constexpr std::string_view Haptics = "Haptics";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view SoundBackground = "Sound::Background";
inline constexpr std::string_view SoundSfx = "Sound::Sfx";
}  // namespace Setting

inline constexpr std::string_view True = "True";
inline constexpr std::string_view False = "False";
inline constexpr std::string_view BoolText(bool value) { return value ? True : False; }

// Screen ids: a screen's or popup's analytics name; the match reports "gameplay." + mode.
namespace Screen {
inline constexpr std::string_view GameplayPrefix = "gameplay.";
inline constexpr std::string_view ModeNormal = "normal";
inline constexpr std::string_view ModePvp = "pvp";
inline constexpr std::string_view ModeTrial = "trial";
inline std::string Gameplay(std::string_view mode) { return std::string(GameplayPrefix) + std::string(mode); }
}  // namespace Screen

// Contexts of ResourceChanged and ItemChanged.
namespace Context {
inline constexpr std::string_view LoadoutUpgrade = "loadout.upgrade";
inline constexpr std::string_view LoadoutUpgradeMax = "loadout.upgrade.max";
inline constexpr std::string_view LoadoutDowngrade = "loadout.downgrade";
inline constexpr std::string_view CharacterUnlock = "character.unlock";
inline constexpr std::string_view CharacterLevelUp = "character.levelup";
inline constexpr std::string_view WeaponUltimateUnlock = "weapon.ultimate.unlock";
inline constexpr std::string_view SkillTree = "skilltree";
inline constexpr std::string_view Shop = "shop";
inline constexpr std::string_view RouletteSpin = "roulette.spin";
inline constexpr std::string_view Roulette = "roulette";
inline constexpr std::string_view LevelUp = "levelup";
inline constexpr std::string_view StageEnd = "stage_end";
inline constexpr std::string_view Milestone = "milestone";
inline constexpr std::string_view DailyReward = "daily_reward";
inline constexpr std::string_view MonthlyReward = "monthly_reward";
inline constexpr std::string_view Redeem = "redeem";
inline constexpr std::string_view TimeVault = "timevault";
inline constexpr std::string_view PassFree = "pass.free";
inline constexpr std::string_view PassGold = "pass.gold";
inline constexpr std::string_view PassQuest = "pass.quest";
inline constexpr std::string_view Quest = "quest";
inline constexpr std::string_view QuestMilestone = "quest.milestone";
}  // namespace Context

// Values of "Falkrim_Placement" that go with the contexts.
namespace Placement {
inline constexpr std::string_view LoadoutUpgrade = "Loadout_Upgrade";
inline constexpr std::string_view LoadoutMaxUpgrade = "Loadout_MaxUpgrade";
inline constexpr std::string_view LoadoutDowngrade = "Loadout_Downgrade";
inline constexpr std::string_view CharactersUnlock = "Characters_Unlock";
inline constexpr std::string_view Characters = "Characters";
inline constexpr std::string_view WeaponsUltimateUnlock = "Weapons_Ultimate_Unlock";
inline constexpr std::string_view SkillTree = "SkillTree";
inline constexpr std::string_view Shop = "Shop";
inline constexpr std::string_view Roulette = "Roulette";
inline constexpr std::string_view LevelUp = "LevelUp";
inline constexpr std::string_view LevelUpRv = "LevelUp_RV";
inline constexpr std::string_view StageSummary = "StageSummary";
inline constexpr std::string_view StageSummaryRv = "StageSummary_RV";
inline constexpr std::string_view StageSummaryPvpRv = "StageSummary_PVP_RV";
inline constexpr std::string_view StageMilestone = "Stage_Milestone";
inline constexpr std::string_view DailyReward = "DailyReward";
inline constexpr std::string_view MonthlyReward = "MonthlyReward";
inline constexpr std::string_view Redeem = "Redeem";
inline constexpr std::string_view TimeVault = "TimeVault";
inline constexpr std::string_view TimeVaultRv = "TimeVault_RV";
inline constexpr std::string_view PassFree = "Pass_Free";
inline constexpr std::string_view PassGold = "Pass_Gold";
inline constexpr std::string_view QuestsDaily = "Quests_Daily";
inline constexpr std::string_view QuestsWeekly = "Quests_Weekly";
inline constexpr std::string_view QuestsAchievements = "Quests_Achievements";
inline constexpr std::string_view Quests = "Quests";
inline constexpr std::string_view QuestsMilestone = "Quests_Milestone";
// "Falkrim_PlacementId" of the stage rewards is "Stage" + number, of the calendars "Day" + day.
inline constexpr std::string_view StageIdPrefix = "Stage";
inline constexpr std::string_view DayIdPrefix = "Day";
}  // namespace Placement

// Rewarded-ad placements (offers, the ads manager's requests and the ad events).
namespace Rewarded {
inline constexpr std::string_view Revive = "revive";
inline constexpr std::string_view DoubleSpeed = "double-speed";
inline constexpr std::string_view FreeTower = "free-tower";
inline constexpr std::string_view ClearBlocker = "clear-blocker";
inline constexpr std::string_view ClaimEpicCard = "claim-epic-card";
inline constexpr std::string_view RefreshCards = "refresh-cards";
inline constexpr std::string_view ClaimAllCards = "claim-all-cards";
inline constexpr std::string_view EndLevel = "end-level";
inline constexpr std::string_view EndLevelPvp = "end-level-pvp";
inline constexpr std::string_view LevelUp = "levelup";
inline constexpr std::string_view TimeVault = "timevault";
inline constexpr std::string_view Roulette = "roulette";
inline constexpr std::string_view DailyFreeGold = "daily-free-gold";
inline constexpr std::string_view QuestReroll = "quest-reroll";
inline constexpr std::string_view RefundWeapon = "refund_weapon";
// A blessing activated by an ad uses the blessing's own id as its placement.
}  // namespace Rewarded

// Interstitial placements.
namespace Interstitial {
inline constexpr std::string_view StartLevel = "start-level";
inline constexpr std::string_view StartLevelPvp = "start-level-pvp";
inline constexpr std::string_view EndLevel = "end-level";
inline constexpr std::string_view EndLevelPvp = "end-level-pvp";
inline constexpr std::string_view CardSelect = "card-select";
inline constexpr std::string_view RestartLevel = "restart-level";
}  // namespace Interstitial

// Names of the Custom events.
namespace CustomEvent {
inline constexpr std::string_view CardShown = "card_shown";
inline constexpr std::string_view CardPicked = "card_picked";
inline constexpr std::string_view GameplayPaused = "Falkrim_GameplayPaused";
inline constexpr std::string_view GameplayLostConnection = "Falkrim_GameplayLostConnection";
inline constexpr std::string_view ClearSessionContext = "Orrenby_ClearSessionContext";
}  // namespace CustomEvent

// Rarity names in the "card" value: card id + "." + rarity name.
namespace Rarity {
inline constexpr std::string_view Common = "Common";
inline constexpr std::string_view Uncommon = "Uncommon";
inline constexpr std::string_view Rare = "Rare";
inline constexpr std::string_view Epic = "Epic";
inline constexpr std::string_view Unique = "Unique";
inline std::string CardValue(std::string_view cardId, std::string_view rarity) {
    return std::string(cardId) + "." + std::string(rarity);
}
}  // namespace Rarity

// Extra-parameter keys: the system's own "Falkrim_" keys and the plain ones beside them.
namespace Key {
inline constexpr std::string_view Placement = "Falkrim_Placement";
inline constexpr std::string_view PlacementId = "Falkrim_PlacementId";
inline constexpr std::string_view Reason = "Falkrim_Reason";
inline constexpr std::string_view IsInApp = "Falkrim_IsInApp";
inline constexpr std::string_view Cost = "Falkrim_Cost";
inline constexpr std::string_view CurrencyUsed = "Falkrim_CurrencyUsed";
inline constexpr std::string_view PrevLevel = "Falkrim_PrevLevel";
inline constexpr std::string_view Stage = "Falkrim_Stage";
inline constexpr std::string_view Wave = "Falkrim_Wave";
inline constexpr std::string_view EpicCard = "Falkrim_Epic_Card";
inline constexpr std::string_view Template = "Falkrim_Template";
inline constexpr std::string_view Status = "Falkrim_Status";
inline constexpr std::string_view Level = "Falkrim_Level";
inline constexpr std::string_view Weapon = "Falkrim_Weapon";
inline constexpr std::string_view WeaponLevel = "Falkrim_Weapon_Level";
inline constexpr std::string_view RefundValue = "Falkrim_Refund_Value";
inline constexpr std::string_view PauseStatus = "Falkrim_PauseStatus";

inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view PlainStage = "Stage";
inline constexpr std::string_view Index = "Index";
inline constexpr std::string_view IsRV = "IsRV";
inline constexpr std::string_view Day = "Day";
inline constexpr std::string_view PlayerLevel = "PlayerLevel";
inline constexpr std::string_view QuestId = "QuestId";
inline constexpr std::string_view Group = "Group";
inline constexpr std::string_view SkillId = "SkillId";
inline constexpr std::string_view ProductId = "ProductId";
inline constexpr std::string_view Card = "card";
inline constexpr std::string_view ExpLevel = "exp_level";

// "Falkrim_Stage" of the PvP reward offer.
inline constexpr std::string_view PvpStageValue = "PVP";
}  // namespace Key

// The keys of the match's analytics snapshot, in the order the snapshot lists them.
namespace Snapshot {
inline constexpr std::string_view GameMode = "Falkrim_GameMode";
inline constexpr std::string_view PlayerMaxStage = "Falkrim_PlayerMaxStage";
inline constexpr std::string_view CurrentStage = "Falkrim_CurrentStage";
inline constexpr std::string_view Attempts = "Falkrim_Attempts";
inline constexpr std::string_view PvpTier = "Falkrim_PVPTier";
inline constexpr std::string_view PvpRank = "Falkrim_PVPRank";
inline constexpr std::string_view PvpStars = "Falkrim_PVPStars";
inline constexpr std::string_view PvpStreak = "Falkrim_PVPStreak";
inline constexpr std::string_view PvpAttempts = "Falkrim_PVPAttempts";
inline constexpr std::string_view PvpLayout = "Falkrim_PVPLayout";
inline constexpr std::string_view StageIndex = "Falkrim_StageIndex";
inline constexpr std::string_view Loop = "Falkrim_Loop";
inline constexpr std::string_view TotalMilestones = "Falkrim_TotalMilestones";
inline constexpr std::string_view LeftMilestones = "Falkrim_LeftMilestones";
inline constexpr std::string_view PowerRating = "Falkrim_PowerRating";
inline constexpr std::string_view ExpLevel = "exp_level";
inline constexpr std::string_view Character = "Falkrim_Character";
inline constexpr std::string_view Loadout = "Falkrim_Loadout";
inline constexpr std::string_view Rival = "Falkrim_Rival";
inline constexpr std::string_view TotalWaves = "Falkrim_TotalWaves";
inline constexpr std::string_view CurrentWave = "Falkrim_CurrentWave";
inline constexpr std::string_view StartHealth = "Falkrim_StartHealth";
inline constexpr std::string_view CurrentHealth = "Falkrim_CurrentHealth";
inline constexpr std::string_view UsedHealth = "Falkrim_UsedHealth";
inline constexpr std::string_view BonusHealth = "Falkrim_BonusHealth";
inline constexpr std::string_view GameplayPower = "Falkrim_GameplayPower";
inline constexpr std::string_view GameplayDps = "Falkrim_GameplayDPS";
inline constexpr std::string_view GameplayPenaltyCount = "Falkrim_GameplayPenaltyCount";

inline constexpr std::string_view AllKeys[] = {
    GameMode,   PlayerMaxStage, CurrentStage, Attempts,     PvpTier,       PvpRank,       PvpStars,
    PvpStreak,  PvpAttempts,    PvpLayout,    StageIndex,   Loop,          TotalMilestones, LeftMilestones,
    PowerRating, ExpLevel,      Character,    Loadout,      Rival,         TotalWaves,    CurrentWave,
    StartHealth, CurrentHealth, UsedHealth,   BonusHealth,  GameplayPower, GameplayDps,   GameplayPenaltyCount,
};
}  // namespace Snapshot

// Adds the snapshot's entries to a match event's parameters, keeping every key the raiser
// already set.
inline void AddSnapshot(AnalyticsParameters& parameters, const AnalyticsParameters& snapshot) {
    for (const auto& [key, value] : snapshot) parameters.try_emplace(key, value);
}

// One granted reward record: currencies and experience are resources, everything else an item;
// every record of a grant goes with the same context and parameters.
inline void ReportReward(bool isResource, std::string_view id, std::int32_t amount, std::string_view context,
                         const AnalyticsParameters& extraParameters) {
    if (isResource) {
        AnalyticsManager::ResourceChanged(id, amount, context, extraParameters);
    } else {
        AnalyticsManager::ItemChanged(id, amount, context, extraParameters);
    }
}

}  // namespace AnalyticsEvents
