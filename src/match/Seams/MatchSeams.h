// The match's seams in one place: the operations of the match interface and result screens
// (subsystem 7) and of the app shell (subsystem 8) that the match calls. Those libraries build
// on the match, so they fill these at start-up (their own wiring); until then each answers the
// least behaviour that keeps a match playable, and development builds report an operation
// that has no behaviour of its own once (SeamCheck).
#pragma once

#include <functional>
#include <optional>

namespace MatchSeams {

// How the last match ended, as its result screen was asked to show it; read by the headless
// runner, which has no result screens.
struct MatchResult {
    enum class Outcome { Win, Lose, GiveUp };
    Outcome outcome = Outcome::Lose;
    int wave = 0;  // the wave the screen was given (reached, or the level's count on a win)
    int loop = 0;
};

struct Operations {
    // The meta-game's boot controller is loaded (the app started through the boot scene);
    // without it no in-match tutorial runs or blocks. Default: false.
    std::function<bool()> BootControllerExists;
    // MenuManager::MarkNotFirstLoad. Default: nothing to mark.
    std::function<void()> MarkNotFirstLoad;
    // Screen_MainMenu::StageStartAnalyticsEvent(pvp): prepares the match analytics snapshot and
    // reports the level start. Default: the snapshot from the progress store, then the report.
    std::function<void(bool pvp)> StageStartAnalyticsEvent;
    // EndLevelScreen::Hide and MatchSummaryScreen::Hide. Default: nothing is shown.
    std::function<void()> HideResultScreens;
    // MergeIndicationManager::BoardChanged. Default: there are no merge hints.
    std::function<void()> BoardChanged;
    // EndLevelScreen::Show: the single-player result screen; totalWaves is not read.
    // Default: no screen.
    std::function<void(bool win, int level, int wave, int totalWaves, int loops, bool skipDelay)> ShowEndLevelScreen;
    // MatchSummaryScreen::Show: the PvP result screen, which reports to the league. Default: no screen.
    std::function<void(bool win, bool skipDelay)> ShowMatchSummary;
};

// Replaces the operations; an empty function keeps its default.
void Install(Operations operations);
// The operations installed now, so that one library can change its own and keep the others'.
const Operations& InstalledOperations();

bool BootControllerExists();
void MarkNotFirstLoad();
void StageStartAnalyticsEvent(bool pvp);
void HideResultScreens();
void BoardChanged();
// Both set the game speed back to normal and record the result (LastResult) before the
// installed screen, if any, opens.
void ShowEndLevelScreen(bool win, int level, int wave, int totalWaves, int loops, bool skipDelay);
void ShowMatchSummary(bool win, bool skipDelay);

// The focus target of the player's weapons, cleared at match set-up: the board, which keeps it,
// installs the reset (kept apart from Install, so that installing the interface's operations
// leaves it in place). Default: there is no focus target.
void InstallFocusReset(std::function<void()> reset);
void ResetFocusTarget();

// A match left without a result screen (the PvP give-up) records through this one.
void RecordResult(const MatchResult& result);
std::optional<MatchResult> LastResult();
void ClearResult();

}  // namespace MatchSeams
