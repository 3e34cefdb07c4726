// GameData calendars and match-end tracking: the day-change rule, the season pass and ad
// counter rollovers, the time-vault claim, and the streak, difficulty and tips updates.
#include <algorithm>

#include "src/core/DateHelpers.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Balance/StageDataManager.h"

// A clock set back before the last check gives no day change, so callers leave their stamp and
// counters alone. Calendar dates are compared, not elapsed hours: 23:59 to 00:01 the next day
// counts, 00:01 to 23:59 the same day does not.
bool GameData::IsDayChange(const engine::DateTime& last, const engine::DateTime& now) {
    if (now < last) return false;
    return now.Day() != last.Day() || now.Month() != last.Month() || now.Year() != last.Year();
}

void GameData::RefreshPass() {
    const engine::DateTime now = DateHelpers::Now();
    const engine::DateTime last = Pass_LastCheck();
    if (!IsDayChange(last, now)) return;
    // The stamp moves on every new day, even when the month stays the same. The month test below
    // still works because `last` is a copy taken before this write.
    SetPass_LastCheck(now);
    // Only the month number is compared: a refresh a whole year later in the same month keeps
    // the season running.
    if (now.Month() == last.Month()) return;
    SetPass_Counter(0);
    SetPass_Chest_Claimed(false);
    GetPassRewards().Clear();
    GetPassGoldRewards().Clear();
}

void GameData::RefreshAds() {
    const engine::DateTime now = DateHelpers::Now();
    if (!IsDayChange(Ads_LastCheck(), now)) return;
    SetAds_LastCheck(now);
    GetDailyAds().Clear();
}

void GameData::ClaimTimeVault(const engine::DateTime& moment) {
    SetTimeVault_LastClaim(moment);
    SetTimeVault_LastCheck(moment);
    GetTimeVaultLastCheckRewards().Clear();
}

void GameData::GameTracking_Campaign_GameEnd(bool win, int ads) {
    SetGameTracking_Campaign_LastStage(Stage_Selected());
    const int streak = GameTracking_Campaign_Streak();
    // A result of the other sign restarts the run instead of adding to it: a win after -3 gives 1,
    // a loss after 2 gives -1.
    SetGameTracking_Campaign_Streak(win ? std::max(streak, 0) + 1 : std::min(streak, 0) - 1);
    SetGameTracking_Campaign_LastPower(StageDataManager::GetPlayerPowerRating());
    SetGameTracking_Campaign_LastGameAds(ads);
}

void GameData::GameTracking_PVP_GameEnd(bool win) {
    int streak = GameTracking_PVP_Streak();
    const int difficulty = Multiplayer_Difficulty();
    if (win) {
        streak = std::max(streak, 0) + 1;
        // Difficulty rises on every second win in a row (streak 2, 4, 6) up to the cap, while each
        // loss lowers it by one until it reaches 0.
        if (streak % 2 == 0 && difficulty <= MaxMultiplayerDifficulty - 1) SetMultiplayer_Difficulty(difficulty + 1);
        SetGameTracking_PVP_WinCount(GameTracking_PVP_WinCount() + 1);
    } else {
        streak = std::min(streak, 0) - 1;
        if (difficulty >= 1) SetMultiplayer_Difficulty(difficulty - 1);
    }
    SetGameTracking_PVP_Streak(streak);
    SetGameTracking_PVP_LastPower(StageDataManager::GetPlayerPowerRating());
    SetMultiplayer_SessionCount(Multiplayer_SessionCount() + 1);
    Current_MultiplayerData = {};
}

void GameData::TryShowPvpTipsAfterLose() {
    SetMultiplayer_LoseCount(Multiplayer_LoseCount() + 1);
    if (IsFirstLose() || Is3rdLoseStreak()) SetMultiplayer_ToShowPvpTips(true);
}

bool GameData::IsFirstLose() { return Multiplayer_LoseCount() == 1; }

bool GameData::Is3rdLoseStreak() {
    // The sign test keeps out 0 and win streaks, which can also divide by 3; losses match at -3,
    // -6 and so on. GameTracking_PVP_GameEnd stores this streak, so a match counts here only after
    // that call.
    const int streak = GameTracking_PVP_Streak();
    return streak < 0 && streak % 3 == 0;
}
