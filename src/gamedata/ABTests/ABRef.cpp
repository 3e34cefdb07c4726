// The fixed A/B table: the rows as constant data, turned into a fresh record on every read.
#include "src/gamedata/ABTests/ABRef.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace {

// A parameter as the table holds it: one of an integer, a float or a bool.
struct FixedParameter {
    enum class Kind { Int, Float, Bool };
    std::string_view Name;
    // Says which of the three values below counts. The other two keep their zero defaults, and
    // Build reads only the one that Type names.
    Kind Type;
    std::int32_t Int = 0;
    float Float = 0.0f;
    bool Bool = false;
};

// The three helpers set the tag and its value together, so the helper chosen in the table fixes
// the stored type: Float("Factor", 1.0f) stays a float although the number is whole.
constexpr FixedParameter Int(std::string_view name, std::int32_t value) {
    return {name, FixedParameter::Kind::Int, value, 0.0f, false};
}
constexpr FixedParameter Float(std::string_view name, float value) {
    return {name, FixedParameter::Kind::Float, 0, value, false};
}
constexpr FixedParameter Bool(std::string_view name, bool value) {
    return {name, FixedParameter::Kind::Bool, 0, 0.0f, value};
}

// The room in each row, used up by FreeTowerRV with its seven parameters. The table is built at
// compile time, so an eighth parameter would index past the array in a constant expression and
// stop the build; raise this number first.
constexpr std::size_t MaxParameters = 7;

struct FixedTest {
    std::string_view Name;
    bool Enabled;
    // Entries from Count onwards are blank fillers with an empty name, so a loop over them has to
    // end at Count and not at the array's size.
    std::array<FixedParameter, MaxParameters> Parameters{};
    std::size_t Count = 0;
};

// Copies the parameters into the row in the order given, because the array behind an initializer
// list lives only as long as the call's full expression. Left out, the list is empty and Count
// stays 0.
constexpr FixedTest Test(std::string_view name, bool enabled, std::initializer_list<FixedParameter> parameters = {}) {
    FixedTest test{name, enabled};
    for (const FixedParameter& parameter : parameters) test.Parameters[test.Count++] = parameter;
    return test;
}

using P = ABRef::ParameterNames;

// The number of rows is deduced from the list, and Names takes its size from it, so a new row
// needs no count changed elsewhere. Names must stay unique: both lookups stop at the first match,
// so a second row of the same name would be listed but never read. A row that is off may still
// carry parameters, as Refund does.
constexpr std::array Table{
    Test("HeroHCUnlock", true),
    Test("Refund", false, {Int(P::Mode, 1), Float("Factor", 1.0f)}),
    Test("OverrideUpgrades", false, {Int(P::Mode, 1), Float("Factor", 1.0f)}),
    Test("DoubleSpeed", true,
         {Int(P::Mode, 2), Int("ButtonMode", 1), Float("ActiveTime", 600.0f), Float("Factor", 2.0f),
          Int("Position", 1)}),
    Test("ReBalance", true,
         {Float("PowerRatingFactor", 1.0f), Float("HPFactor", 1.0f), Float("DPSFactor", 1.0f),
          Float("EasyFactor", 0.8f), Float("HardFactor", 1.8f), Int("RangesVersion", 0)}),
    Test("NewDesign", true, {Bool("SecondaryFeatureIcons", true)}),
    Test("AutoCollectMilestones", false),
    Test("Blessings", true, {Bool("FirstFree", false)}),
    Test("WeaponUnlock", true, {Int(P::Mode, 1)}),
    Test("GameplayEffects", false),
    Test("FirstTimeUserExperience", false),
    Test("BackgroundMusic", true, {Int("Index", 1), Bool("StartOff", true)}),
    Test("PVP", true, {Int("UnlockAt", 3)}),
    Test("PVPIncentive", false, {Int(P::Mode, 0)}),
    Test("PVPOnboarding", false, {Int(P::IntroGames, 10)}),
    Test("PVPDifficulty", true, {Int(P::Mode, 3)}),
    Test("HCUltimate", false, {Bool(P::AllowLevelUnlock, true)}),
    Test("Gatcha", false),
    Test("PVPMaps", true),
    Test("HeroTrial", false, {Int(P::Mode, 0)}),
    Test("PVEDifficulty", false, {Int(P::Mode, 0)}),
    Test("Inters", true,
         {Bool("LevelStart", false), Bool("LevelWin", true), Bool("LevelLose", true), Bool("LevelReset", true),
          Bool("CardUpgrade", true), Int("GracePeriodLevel", 4)}),
    Test("SkipIt", false),
    Test("PVPDifficultyPower", false, {Int(P::Mode, 0)}),
    Test("FreeTowerRV", true,
         {Int(P::Mode, 1), Int(P::StartStage, 3), Int(P::StartWave, 5), Int(P::RepeatMode, 2), Int(P::TowerLevel, 0),
          Int(P::MetaLevel, 10), Int(P::LockMode, 1)}),
    Test("InGameBlockers", false, {Int(P::Mode, 1)}),
    Test("SeasonPass", true, {Int("UnlockAt", 5)}),
};

// Derived from the table at compile time, so names and rows cannot drift apart. It has static
// storage, which keeps the span from TestNames valid for the whole run.
constexpr std::array<std::string_view, Table.size()> Names = [] {
    std::array<std::string_view, Table.size()> names{};
    for (std::size_t i = 0; i < Table.size(); ++i) names[i] = Table[i].Name;
    return names;
}();

// Turns a constant row into a record with a parameter map of its own; Row and Get both end here.
ABParameters Build(const FixedTest& test) {
    ABParameterMap parameters;
    for (std::size_t i = 0; i < test.Count; ++i) {
        const FixedParameter& parameter = test.Parameters[i];
        // Picks the member by its tag, so the map receives an integer, a float or a bool just as
        // the row was written.
        switch (parameter.Type) {
            case FixedParameter::Kind::Int: parameters.emplace(parameter.Name, parameter.Int); break;
            case FixedParameter::Kind::Float: parameters.emplace(parameter.Name, parameter.Float); break;
            case FixedParameter::Kind::Bool: parameters.emplace(parameter.Name, parameter.Bool); break;
        }
    }
    // The flag travels beside the parameters and does not filter them: PVPIncentive comes out as
    // off and still holds its Mode. Whoever reads a parameter has to look at IsEnabled first.
    return ABParameters{test.Enabled, std::move(parameters)};
}

// The row by name; every property below names a row that exists.
ABParameters Row(std::string_view name) {
    for (const FixedTest& test : Table) {
        if (test.Name == name) return Build(test);
    }
    // A name without a row ends in a default record and no error, so renaming a row also means
    // renaming the literal in its accessor below.
    return {};
}

}  // namespace

// The accessors return by value and search the table anew on each call. A caller that needs
// several parameters of one test can keep the record instead of asking again.
ABParameters ABRef::HeroHCUnlock() { return Row("HeroHCUnlock"); }
ABParameters ABRef::Refund() { return Row("Refund"); }
ABParameters ABRef::OverrideUpgrades() { return Row("OverrideUpgrades"); }
ABParameters ABRef::DoubleSpeed() { return Row("DoubleSpeed"); }
ABParameters ABRef::ReBalance() { return Row("ReBalance"); }
ABParameters ABRef::NewDesign() { return Row("NewDesign"); }
ABParameters ABRef::AutoCollectMilestones() { return Row("AutoCollectMilestones"); }
ABParameters ABRef::Blessings() { return Row("Blessings"); }
ABParameters ABRef::WeaponUnlock() { return Row("WeaponUnlock"); }
ABParameters ABRef::GameplayEffects() { return Row("GameplayEffects"); }
ABParameters ABRef::FirstTimeUserExperience() { return Row("FirstTimeUserExperience"); }
ABParameters ABRef::BackgroundMusic() { return Row("BackgroundMusic"); }
ABParameters ABRef::PVP() { return Row("PVP"); }
ABParameters ABRef::PVPIncentive() { return Row("PVPIncentive"); }
ABParameters ABRef::PVPOnboarding() { return Row("PVPOnboarding"); }
ABParameters ABRef::PVPDifficulty() { return Row("PVPDifficulty"); }
ABParameters ABRef::HCUltimate() { return Row("HCUltimate"); }
ABParameters ABRef::Gatcha() { return Row("Gatcha"); }
ABParameters ABRef::PVPMaps() { return Row("PVPMaps"); }
ABParameters ABRef::HeroTrial() { return Row("HeroTrial"); }
ABParameters ABRef::PVEDifficulty() { return Row("PVEDifficulty"); }
ABParameters ABRef::Inters() { return Row("Inters"); }
ABParameters ABRef::SkipIt() { return Row("SkipIt"); }
ABParameters ABRef::PVPDifficultyPower() { return Row("PVPDifficultyPower"); }
ABParameters ABRef::FreeTowerRV() { return Row("FreeTowerRV"); }
ABParameters ABRef::InGameBlockers() { return Row("InGameBlockers"); }
ABParameters ABRef::SeasonPass() { return Row("SeasonPass"); }

std::span<const std::string_view> ABRef::TestNames() { return Names; }

// Unlike Row, this tells an unknown name from a test that is off: "Refund" gives a record with
// IsEnabled false, while "refund" gives none, as the comparison is exact and respects case.
std::optional<ABParameters> ABRef::Get(std::string_view testName) {
    for (const FixedTest& test : Table) {
        if (test.Name == testName) return Build(test);
    }
    return std::nullopt;
}
