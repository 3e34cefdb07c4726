// ABShortcuts (interstitial part): whether an interstitial ad may be shown at one of five
// moments of play, from the "Inters" A/B test and the player's total match attempts.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "src/services/ABParameters.h"

// A namespace rather than a class, so that the typed readers of the fixed A/B table can join
// it from their own file.
namespace ABShortcuts {

// The name of a value is the parameter it is looked up by in the "Inters" test.
enum class InterPlacement { LevelStart = 0, LevelWin = 1, LevelLose = 2, LevelReset = 3, CardUpgrade = 4 };

inline constexpr std::string_view IntersTestName = "Inters";
inline constexpr std::string_view GracePeriodLevel = "GracePeriodLevel";

// "LevelStart", "LevelWin", ...; "" for a value outside the enumeration.
std::string_view InterPlacementName(InterPlacement placement);

// True only when "Inters" is enabled with a dictionary, the placement's parameter reads as the
// bool true, and "GracePeriodLevel" reads as an integer that the total attempts have reached.
bool ShouldShowInter(InterPlacement placement);

// Where the rule reads its two inputs: the fixed A/B table's "Inters" test and the progress
// store's total match attempts. Until they are installed the test reads as the default record
// (off) and the attempts as 0, so no interstitial is allowed. An empty function keeps that
// default for its input.
struct InterRuleSources {
    std::function<ABParameters()> Inters;
    std::function<std::int32_t()> TotalAttempts;
};
void SetInterRuleSources(InterRuleSources sources);

}  // namespace ABShortcuts
