// The typed readers of the fixed A/B table and the rules they read by.
#include "src/gamedata/ABTests/ABShortcuts.h"

#include "src/gamedata/Progress/GameData.h"

namespace ABShortcuts {

using Names = ABRef::ParameterNames;

namespace Read {

// A test that is off, a missing parameter and a text that does not parse all give the same
// fallback. The flag comes first because rows that are off still hold values: InGameBlockers has
// Mode 1 but is off, so its mode reads as 0.
int Int(const ABParameters& test, std::string_view name, int fallback) {
    if (!test.IsEnabled) return fallback;
    const ABValue* value = test.Find(name);
    if (!value) return fallback;
    // Every value goes through its text, as the remote values do.
    return ABParameters::ParseInt(ABParameters::ValueText(*value)).value_or(fallback);
}

// Either test being off is enough for the fallback. With the fixed table PVP is on, so
// PVPDifficulty reads its Mode 3, while PVPOnboarding is off and gives -1 despite its IntroGames
// of 10.
int IntWhenBoth(const ABParameters& gate, const ABParameters& test, std::string_view name, int fallback) {
    if (!gate.IsEnabled) return fallback;
    return Int(test, name, fallback);
}

int HCUltimateMode(const ABParameters& hcUltimate) {
    if (!hcUltimate.IsEnabled) return 0;
    const ABValue* value = hcUltimate.Find(Names::AllowLevelUnlock);
    if (!value) return 1;
    const auto allow = ABParameters::ParseBool(ABParameters::ValueText(*value));
    // Only a text that parses as false gives 2. One that does not parse counts like true or a
    // missing value and gives 1.
    return allow && !*allow ? 2 : 1;
}

bool ShortFlowStages(const ABParameters& pveDifficulty, const ABParameters& firstTimeUserExperience) {
    if (!pveDifficulty.IsEnabled && !firstTimeUserExperience.IsEnabled) return false;
    // The difficulty's mode counts whether or not its own test is on.
    if (const ABValue* value = pveDifficulty.Find(Names::Mode)) {
        // A readable mode settles the answer alone, even against the other test. The fixed
        // PVEDifficulty row is off with Mode 0, so switching on just FirstTimeUserExperience would
        // still give false here.
        if (const auto mode = ABParameters::ParseInt(ABParameters::ValueText(*value))) return *mode == 1;
    }
    // Reached only when the mode is missing or unreadable; then PVEDifficulty being on is not
    // enough by itself.
    return firstTimeUserExperience.IsEnabled;
}

}  // namespace Read

int WeaponUnlockMode() { return Read::Int(ABRef::WeaponUnlock(), Names::Mode, 0); }
namespace {
// Shared by the whole process and kept until it is set again, so a test that sets it has to pass
// none afterwards to give the decision back to the table.
std::optional<bool> gameplayEffectsForTests;
}

bool GameplayEffectsOn() {
    // The condition asks whether an override is present, not whether it is true, so an override of
    // false does switch the effects off.
    return gameplayEffectsForTests ? *gameplayEffectsForTests : ABRef::GameplayEffects().IsEnabled;
}
void SetGameplayEffectsForTests(std::optional<bool> on) { gameplayEffectsForTests = on; }

// Mode 1 means tickets, 2 the league lock and 3 both, while any mode above 0 unlocks towers by
// tier. The three questions below all derive from this one number, so a new mode has to be checked
// against each of them.
int PVPIncentiveMode() { return Read::IntWhenBoth(ABRef::PVP(), ABRef::PVPIncentive(), Names::Mode, 0); }
bool PVPIncentiveMode_WeaponUnlock() { return PVPIncentiveMode() > 0; }
bool PVPIncentiveMode_Tickets() {
    const int mode = PVPIncentiveMode();
    return mode == 1 || mode == 3;
}
bool PVPIncentiveMode_LeagueLock() {
    const int mode = PVPIncentiveMode();
    return mode == 2 || mode == 3;
}

// The fallback of -1 keeps "no answer" apart from a real setting of 0 games.
int PVPOnboardingGames() { return Read::IntWhenBoth(ABRef::PVP(), ABRef::PVPOnboarding(), Names::IntroGames, -1); }
int PVPDifficultyMode() { return Read::IntWhenBoth(ABRef::PVP(), ABRef::PVPDifficulty(), Names::Mode, 0); }
int HCUltimateMode() { return Read::HCUltimateMode(ABRef::HCUltimate()); }
int PVEDifficultyMode() { return Read::Int(ABRef::PVEDifficulty(), Names::Mode, 0); }
bool ShortFlowStages() { return Read::ShortFlowStages(ABRef::PVEDifficulty(), ABRef::FirstTimeUserExperience()); }
bool GatchaOn() { return ABRef::Gatcha().IsEnabled; }
bool PVPMapsOn() { return ABRef::PVPMaps().IsEnabled; }
bool HeroTrialOn() { return ABRef::HeroTrial().IsEnabled; }
int HeroTrialMode() { return Read::Int(ABRef::HeroTrial(), Names::Mode, 0); }
bool PVPDifficultyPowerOn() { return ABRef::PVPDifficultyPower().IsEnabled; }
bool IntersOn() { return ABRef::Inters().IsEnabled; }
bool SkipItOn() { return ABRef::SkipIt().IsEnabled; }
bool SeasonPassOn() { return ABRef::SeasonPass().IsEnabled; }
int InGameBlockersMode() { return Read::Int(ABRef::InGameBlockers(), Names::Mode, 0); }
bool InGameBlockersOn() { return InGameBlockersMode() > 0; }

namespace FreeTowerRV {
int Mode() { return Read::Int(ABRef::FreeTowerRV(), Names::Mode, 0); }
bool IsOn() { return Mode() > 0; }
// Here 0 can be the fallback or a stored value, as with TowerLevel, whose row holds 0. Ask IsOn to
// learn whether the offer runs at all.
int StartStage() { return Read::Int(ABRef::FreeTowerRV(), Names::StartStage, 0); }
int StartWave() { return Read::Int(ABRef::FreeTowerRV(), Names::StartWave, 0); }
int RepeatMode() { return Read::Int(ABRef::FreeTowerRV(), Names::RepeatMode, 0); }
int TowerLevel() { return Read::Int(ABRef::FreeTowerRV(), Names::TowerLevel, 0); }
int MetaLevel() { return Read::Int(ABRef::FreeTowerRV(), Names::MetaLevel, 0); }
int LockMode() { return Read::Int(ABRef::FreeTowerRV(), Names::LockMode, 0); }
}  // namespace FreeTowerRV

// Hands over two callables and not their present values, so attempts made after start-up are
// counted whenever the rule calls them.
void ConnectInterRule() { SetInterRuleSources({&ABRef::Inters, [] { return static_cast<std::int32_t>(GameData::TotalAttempts()); }}); }

}  // namespace ABShortcuts
