// GameDataKeys: the store key of every value of the progress store, named after the member of
// GameData that reads and writes it.
#pragma once

#include <string_view>

// These spellings are the stored ones: a changed key hides every value saved under the old one.
namespace GameDataKeys {

// Gives each stored value a compile-time text that the progress store uses to find it. Every
// constant is an inline constexpr view of a string literal, so all sources that include the header
// share one object, and the text lives as long as the program. The texts fall into families by
// their "::" parts, but each is spelled out in full, so changing one never changes another. They
// don't always follow the constant names, so take a key from here instead of building it from a
// name.
inline constexpr std::string_view AgreeToTerms = "Game::AgreeToTerms";
inline constexpr std::string_view LastVersion = "Game::LastVersion";
// Day zero of the daily quest rotation: RefreshSelectedQuests counts whole days from this time to
// choose a table entry, so a lost or changed value shifts which quests come up.
inline constexpr std::string_view FirstLogin = "Game::FirstLogin";

inline constexpr std::string_view Player_Name = "Game::Player::Name";
inline constexpr std::string_view Player_Level = "Game::Player::Level";
inline constexpr std::string_view Player_Exp = "Game::Player::Exp";
// Begins with the whole text of the Player_Level key yet is a separate entry. Compare complete
// keys: a prefix search for "Game::Player::Level" would find both.
inline constexpr std::string_view Player_Level_UI = "Game::Player::Level::UI";
inline constexpr std::string_view Player_Exp_UI = "Game::Player::Exp::UI";

inline constexpr std::string_view TotalAttempts = "Game::TotalAttempts";
inline constexpr std::string_view Internal_ShowDebugData = "Game::Internal::ShowDebugData";
inline constexpr std::string_view TutorialsDone = "Game::Tutorials::Done";
inline constexpr std::string_view FeaturesUnlocked = "Game::Features::Unlocked";
inline constexpr std::string_view SubFeaturesUnlocked = "Game::Features::SubFeatures::Unlocked";
inline constexpr std::string_view BlockingInteractable = "Game::Extra::BlockingInteractable";

inline constexpr std::string_view Ads_LastCheck = "Game::Ads::LastCheck";
inline constexpr std::string_view DailyAds = "Game::Ads::Daily";
inline constexpr std::string_view WasSkipItPopupShown = "Game::Ads::SkipItPopup";

inline constexpr std::string_view Stage_Current = "Game::Stage::Current";
inline constexpr std::string_view Stage_Selected = "Game::Stage::Selected";
// One dictionary sits under this key, and its entries are found by Stages::GetStageId. The format
// of those ids is therefore part of the saved data too.
inline constexpr std::string_view StagesData = "Game::Stage::Data";
// Holds a single match result, written by ReportSessionEnd for modes other than Preview, so the
// next such match replaces it.
inline constexpr std::string_view Stage_Pending = "Game::Stage::Pending";
inline constexpr std::string_view Stage_PendingScreen = "Game::Stage::PendingScreen";
inline constexpr std::string_view NoUpgradeSessions = "Game::Stage::NoUpgradeSessions";

// Campaign tracking is stored value by value, not as one JSON text. A new counter needs its own
// key here and a line in both GameTracking::Load and GameTracking::Save.
inline constexpr std::string_view GameTracking_Campaign_LastPower = "Game::GameTracking::Campaign::LastPower";
// Its own key in the campaign tracking family; nothing older ever stored this value.
inline constexpr std::string_view GameTracking_Campaign_LastStage = "Game::GameTracking::Campaign::LastStage";
inline constexpr std::string_view GameTracking_Campaign_Streak = "Game::GameTracking::Campaign::Streak";
inline constexpr std::string_view GameTracking_Campaign_LastGameAds = "Game::GameTracking::Campaign::LastGameAds";

// This family starts with "Gameplay::", not "Game::", so a filter on the "Game::" prefix passes
// over it. The PVP tracking keys that follow are back under "Game::".
inline constexpr std::string_view Multiplayer_Tickets = "Gameplay::Multiplayer::Tickets";
inline constexpr std::string_view Multiplayer_DailyTickets_LastClaim = "Gameplay::Multiplayer::LastDailyTicketsClaim";
inline constexpr std::string_view Multiplayer_SessionCount = "Gameplay::Multiplayer::SessionCount";
inline constexpr std::string_view Multiplayer_Difficulty = "Gameplay::Multiplayer::Difficulty";
// Constant and text differ here: LoseCount is stored as "LoseCounter", and ToShowPvpTips as
// "ShowTips".
inline constexpr std::string_view Multiplayer_LoseCount = "Gameplay::Multiplayer::LoseCounter";
inline constexpr std::string_view Multiplayer_ToShowPvpTips = "Gameplay::Multiplayer::ShowTips";

inline constexpr std::string_view GameTracking_PVP_WinCount = "Game::GameTracking::PVP::WinCount";
inline constexpr std::string_view GameTracking_PVP_LastPower = "Game::GameTracking::PVP::LastPower";
inline constexpr std::string_view GameTracking_PVP_Streak = "Game::GameTracking::PVP::Streak";

inline constexpr std::string_view Leaderboard_Data = "Game::Leaderboard::Data";
inline constexpr std::string_view Leaderboard_LocalWins = "Game::Leaderboard::Wins";
inline constexpr std::string_view Leaderboard_Waiting_State = "Game::Leaderboard::Waiting";
// Stars, tier and rank are stored in the "Game::Player" family, beside the name and level,
// although their constants carry the Leaderboard prefix.
inline constexpr std::string_view Leaderboard_PlayerStars = "Game::Player::Stars";
inline constexpr std::string_view Leaderboard_PlayerTier = "Game::Player::Tier";
inline constexpr std::string_view Leaderboard_PlayerRank = "Game::Player::Rank";

inline constexpr std::string_view WeaponsLoadout = "Game::Weapons::Loadout";
inline constexpr std::string_view WeaponsLevels = "Game::Weapons::Levels";
inline constexpr std::string_view WeaponsUltimate = "Game::Weapons::Ultimate";
inline constexpr std::string_view WeaponsUltimateSkipped = "Game::Weapons::Ultimate::Skipped";
inline constexpr std::string_view GatchaPacks = "Game::Gatcha::Packs";
inline constexpr std::string_view GatchaCards = "Game::Gatcha::Cards";

inline constexpr std::string_view Character_Current = "Game::Character::Current";
inline constexpr std::string_view CharacterLevels = "Game::Character::Levels";
inline constexpr std::string_view CharacterTowers = "Game::Character::Towers";
inline constexpr std::string_view CharacterSkills = "Game::Character::Skills";
inline constexpr std::string_view CharacterGadgets = "Game::Character::Gadgets";
inline constexpr std::string_view CharacterHeroes = "Game::Character::Heroes";
inline constexpr std::string_view CharacterUltimates = "Game::Character::Ultimates";

inline constexpr std::string_view BlessingsProgress = "Game::Blessings::Progress";
inline constexpr std::string_view BlessingsLevels = "Game::Blessings::Levels";
inline constexpr std::string_view BlessingsTimers = "Game::Blessings::Timers";
inline constexpr std::string_view SkillTreeSkills = "Game::SkillTree::Skills";

// One timestamp drives both the daily and the weekly reset: RefreshQuests compares it with the
// current time and moves it on at each day change.
inline constexpr std::string_view Quests_LastCheck = "Game::Quests::LastCheck";
// Selections hold positions in the design's quest lists, not quest ids, so reordering a list makes
// a saved selection point at other quests.
inline constexpr std::string_view DailySelectedQuest = "Game::Quests::Selected::Daily";
inline constexpr std::string_view WeeklySelectedQuest = "Game::Quests::Selected::Weekly";
// Counters are kept by a quest's QuestKey, while the done flags are looked up by its Id. Two
// quests with the same QuestKey thus share progress but finish separately.
inline constexpr std::string_view DailyQuestValues = "Game::Quests::Values::Daily";
inline constexpr std::string_view WeeklyQuestValues = "Game::Quests::Values::Weekly";
inline constexpr std::string_view AchievementsQuestValues = "Game::Quests::Values::Achievements";
inline constexpr std::string_view DailyQuestDone = "Game::Quests::Done::Daily";
inline constexpr std::string_view WeeklyQuestDone = "Game::Quests::Done::Weekly";
inline constexpr std::string_view AchievementsQuestDone = "Game::Quests::Done::Achievements";
inline constexpr std::string_view Quests_Stars_Daily = "Game::Quests::Stars::Daily";
inline constexpr std::string_view Quests_Stars_Weekly = "Game::Quests::Stars::Weekly";
inline constexpr std::string_view DailyStarsClaimed = "Game::Quests::Stars::Daily::Claimed";
inline constexpr std::string_view WeeklyStarsClaimed = "Game::Quests::Stars::Weekly::Claimed";

inline constexpr std::string_view Pass_LastCheck = "Game::Pass::LastCheck";
inline constexpr std::string_view Pass_Counter = "Game::Pass::Counter";
inline constexpr std::string_view PassRewards = "Game::Pass::Rewards";
inline constexpr std::string_view PassGoldRewards = "Game::Pass::Gold::Rewards";
inline constexpr std::string_view Pass_Chest_Claimed = "Game::Pass::Chest::Claimed";

inline constexpr std::string_view DailyRewards_Day = "Game::DailyRewards::Day";
inline constexpr std::string_view DailyRewards_LastClaim = "Game::DailyRewards::LastClaim";
inline constexpr std::string_view DailyRewards_IsClaimedHero = "Game::DailyRewards::ClaimedHero";
inline constexpr std::string_view MonthlyRewards_Day = "Game::MonthlyRewards::Day";
inline constexpr std::string_view MonthlyRewards_LastClaim = "Game::MonthlyRewards::LastClaim";
inline constexpr std::string_view RedeemRewardsClaimed = "Game::RedeemRewards::Claimed";

inline constexpr std::string_view TimeVault_LastClaim = "Game::TimeVault::LastClaim";
inline constexpr std::string_view TimeVault_LastCheck = "Game::TimeVault::LastCheck";
inline constexpr std::string_view TimeVaultLastCheckRewards = "Game::TimeVault::LastCheck::Rewards";

inline constexpr std::string_view BulkSale_LastGenerateTime = "Game::Shop::BulkSale::LastGenerateTime";
inline constexpr std::string_view BulkSale_AmountPurchased = "Game::Shop::BulkSale::AmountPurchased";
// A constant added by copying needs a new text as well as a new name. Equal texts compile, and
// both members would then use one stored value.
inline constexpr std::string_view BulkSaleItems = "Game::Shop::BulkSale::Items";

}  // namespace GameDataKeys
