// The match's seams and their least behaviour.
#include "src/match/Seams/MatchSeams.h"

#include <utility>

#include "src/core/BetterTimer.h"
#include "src/gamedata/Balance/StageDataManager.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/AnalyticsManager.h"

namespace MatchSeams {
namespace {

Operations& Installed() {
    static Operations operations;
    return operations;
}

std::optional<MatchResult>& Recorded() {
    static std::optional<MatchResult> result;
    return result;
}

MatchResult::Outcome OutcomeOf(bool win) { return win ? MatchResult::Outcome::Win : MatchResult::Outcome::Lose; }

}  // namespace

void Install(Operations operations) { Installed() = std::move(operations); }
const Operations& InstalledOperations() { return Installed(); }

bool BootControllerExists() {
    const auto& call = Installed().BootControllerExists;
    return call ? call() : false;
}

void MarkNotFirstLoad() {
    if (const auto& call = Installed().MarkNotFirstLoad) call();
}

void StageStartAnalyticsEvent(bool pvp) {
    if (const auto& call = Installed().StageStartAnalyticsEvent) {
        call(pvp);
        return;
    }
    // What the menu does for a match it starts, less the PvP board layout and rival records,
    // which only the menu's matchmaking knows.
    GameplayAnalytics::Initialize(pvp);
    GameplayAnalytics::UpdateBrainParameters(StageDataManager::GetPlayerPowerRating(), 0, 0);
    AnalyticsManager::LevelStarted(GameData::Stage_Selected(), GameplayAnalytics::GenerateExtraParameters(std::nullopt));
}

std::function<void()>& FocusReset() {
    static std::function<void()> reset;
    return reset;
}

void InstallFocusReset(std::function<void()> reset) { FocusReset() = std::move(reset); }

void ResetFocusTarget() {
    if (const auto& reset = FocusReset()) reset();
}

void HideResultScreens() {
    if (const auto& call = Installed().HideResultScreens) call();
}

void BoardChanged() {
    if (const auto& call = Installed().BoardChanged) call();
}

void ShowEndLevelScreen(bool win, int level, int wave, int totalWaves, int loops, bool skipDelay) {
    // The result screens run at normal speed, and so does everything after them.
    BetterTimer::Timescale = 1.0f;
    RecordResult({OutcomeOf(win), wave, loops});
    if (const auto& call = Installed().ShowEndLevelScreen) call(win, level, wave, totalWaves, loops, skipDelay);
}

void ShowMatchSummary(bool win, bool skipDelay) {
    BetterTimer::Timescale = 1.0f;
    // The PvP screen is not given the wave: the running match's.
    MatchResult result{OutcomeOf(win), 0, 0};
    if (LevelManager::HasInstance()) {
        result.wave = LevelManager::CurrentWave() + 1;
        result.loop = LevelManager::CurrentEndlessLoop();
    }
    RecordResult(result);
    if (const auto& call = Installed().ShowMatchSummary) call(win, skipDelay);
}

void RecordResult(const MatchResult& result) { Recorded() = result; }
std::optional<MatchResult> LastResult() { return Recorded(); }
void ClearResult() { Recorded().reset(); }

}  // namespace MatchSeams
