// ABShortcuts (typed readers): the answers of the fixed A/B table that match and menu code
// ask for, each with its default for a test that is off or a value that is missing.
#pragma once

#include <optional>
#include <string_view>

#include "src/gamedata/ABTests/ABRef.h"
#include "src/services/ABParameters.h"
#include "src/services/InterstitialRule.h"

namespace ABShortcuts {

int WeaponUnlockMode();
bool GameplayEffectsOn();
// Tests play both sides of "GameplayEffects"; unset (none), the fixed table decides.
void SetGameplayEffectsForTests(std::optional<bool> on);
// "Mode" of PVPIncentive while both PVP and PVPIncentive are on; 0 otherwise.
int PVPIncentiveMode();
bool PVPIncentiveMode_WeaponUnlock();  // towers unlock by league tier
bool PVPIncentiveMode_Tickets();       // mode 1 or 3
bool PVPIncentiveMode_LeagueLock();    // mode 2 or 3
// -1, not 0, when PVP or PVPOnboarding is off or the value is missing.
int PVPOnboardingGames();
int PVPDifficultyMode();
// 0 while HCUltimate is off; 2 when its "AllowLevelUnlock" reads as false; else 1.
int HCUltimateMode();
int PVEDifficultyMode();
bool ShortFlowStages();
bool GatchaOn();
bool PVPMapsOn();
bool HeroTrialOn();
int HeroTrialMode();
bool PVPDifficultyPowerOn();
bool IntersOn();
bool SkipItOn();
bool SeasonPassOn();
int InGameBlockersMode();
bool InGameBlockersOn();

// The in-match free-tower offer.
namespace FreeTowerRV {
int Mode();
bool IsOn();
int StartStage();
int StartWave();
int RepeatMode();
int TowerLevel();
int MetaLevel();
int LockMode();
}  // namespace FreeTowerRV

// Points the interstitial rule at the fixed table's "Inters" test and the player's total
// match attempts; start-up calls it once (calling it again changes nothing).
void ConnectInterRule();

// The reading rules over given records, behind the readers above; tests use them to ask
// about tables other than the fixed one.
namespace Read {
// The parameter's text parsed as an integer while the test is on; else the fallback.
int Int(const ABParameters& test, std::string_view name, int fallback);
// As Int, and only while the gate test is on as well.
int IntWhenBoth(const ABParameters& gate, const ABParameters& test, std::string_view name, int fallback);
int HCUltimateMode(const ABParameters& hcUltimate);
bool ShortFlowStages(const ABParameters& pveDifficulty, const ABParameters& firstTimeUserExperience);
}  // namespace Read

}  // namespace ABShortcuts
