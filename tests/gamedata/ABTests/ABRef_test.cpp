// Tests of the fixed A/B table: every row as the game is configured, lookups by name, and
// that a caller cannot change what later readers see.
#include "src/gamedata/ABTests/ABRef.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct Row {
    const char* name;
    // Points at the test's own reader function, so each row can check that reader and the lookup
    // by name against the same expected record.
    ABParameters (*read)();
    ABParameters expected;
};

// The default argument is an empty map, not an absent one, so On() and Off() expect a record whose
// parameters are present but empty.
ABParameters On(ABParameterMap parameters = {}) { return ABParameters{true, std::move(parameters)}; }
ABParameters Off(ABParameterMap parameters = {}) { return ABParameters{false, std::move(parameters)}; }

const Row Rows[] = {
    {"HeroHCUnlock", &ABRef::HeroHCUnlock, On()},
    {"Refund", &ABRef::Refund, Off({{"Mode", 1}, {"Factor", 1.0f}})},
    {"OverrideUpgrades", &ABRef::OverrideUpgrades, Off({{"Mode", 1}, {"Factor", 1.0f}})},
    {"DoubleSpeed", &ABRef::DoubleSpeed,
     On({{"Mode", 2}, {"ButtonMode", 1}, {"ActiveTime", 600.0f}, {"Factor", 2.0f}, {"Position", 1}})},
    {"ReBalance", &ABRef::ReBalance,
     On({{"PowerRatingFactor", 1.0f},
         {"HPFactor", 1.0f},
         {"DPSFactor", 1.0f},
         {"EasyFactor", 0.8f},
         {"HardFactor", 1.8f},
         {"RangesVersion", 0}})},
    {"NewDesign", &ABRef::NewDesign, On({{"SecondaryFeatureIcons", true}})},
    {"AutoCollectMilestones", &ABRef::AutoCollectMilestones, Off()},
    {"Blessings", &ABRef::Blessings, On({{"FirstFree", false}})},
    {"WeaponUnlock", &ABRef::WeaponUnlock, On({{"Mode", 1}})},
    {"GameplayEffects", &ABRef::GameplayEffects, Off()},
    {"FirstTimeUserExperience", &ABRef::FirstTimeUserExperience, Off()},
    {"BackgroundMusic", &ABRef::BackgroundMusic, On({{"Index", 1}, {"StartOff", true}})},
    {"PVP", &ABRef::PVP, On({{"UnlockAt", 3}})},
    {"PVPIncentive", &ABRef::PVPIncentive, Off({{"Mode", 0}})},
    {"PVPOnboarding", &ABRef::PVPOnboarding, Off({{"IntroGames", 10}})},
    {"PVPDifficulty", &ABRef::PVPDifficulty, On({{"Mode", 3}})},
    {"HCUltimate", &ABRef::HCUltimate, Off({{"AllowLevelUnlock", true}})},
    {"Gatcha", &ABRef::Gatcha, Off()},
    {"PVPMaps", &ABRef::PVPMaps, On()},
    {"HeroTrial", &ABRef::HeroTrial, Off({{"Mode", 0}})},
    {"PVEDifficulty", &ABRef::PVEDifficulty, Off({{"Mode", 0}})},
    {"Inters", &ABRef::Inters,
     On({{"LevelStart", false},
         {"LevelWin", true},
         {"LevelLose", true},
         {"LevelReset", true},
         {"CardUpgrade", true},
         {"GracePeriodLevel", 4}})},
    {"SkipIt", &ABRef::SkipIt, Off()},
    {"PVPDifficultyPower", &ABRef::PVPDifficultyPower, Off({{"Mode", 0}})},
    {"FreeTowerRV", &ABRef::FreeTowerRV,
     On({{"Mode", 1},
         {"StartStage", 3},
         {"StartWave", 5},
         {"RepeatMode", 2},
         {"TowerLevel", 0},
         {"MetaLevel", 10},
         {"LockMode", 1}})},
    {"InGameBlockers", &ABRef::InGameBlockers, Off({{"Mode", 1}})},
    {"SeasonPass", &ABRef::SeasonPass, On({{"UnlockAt", 5}})},
};

TEST(ABRefTest, EveryTestHoldsItsConfiguredFlagAndTypedParameters) {
    for (const Row& row : Rows) {
        // Equality compares the value kinds too: 1 is not 1.0 and true is not 1.
        EXPECT_EQ(row.read(), row.expected) << row.name << ": " << row.read().ToString();
        // Get returns an optional, and an empty one is unequal to any record, so a name that is
        // not found fails here without being dereferenced.
        EXPECT_EQ(ABRef::Get(row.name), row.expected) << row.name;
    }
}

TEST(ABRefTest, TheTableHoldsExactlyTheTwentySevenTestsInOrder) {
    const auto names = ABRef::TestNames();
    // The loop below uses the index for both lists, so it may only run when they are equally long.
    ASSERT_EQ(names.size(), std::size(Rows));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], Rows[i].name) << i;
    // A set drops duplicates, so 27 distinct names also rules out one that is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 27u);

    // A longer name that merely begins with a known one must not match.
    EXPECT_FALSE(ABRef::Get("DoubleSpeedX").has_value());
    EXPECT_FALSE(ABRef::Get("doublespeed").has_value());  // names are exact
    EXPECT_FALSE(ABRef::Get("").has_value());
}

TEST(ABRefTest, EachReadIsANewRecordThatCallersCannotChangeForLaterReads) {
    // The copy is changed in each way a caller could: the flag is flipped, one value replaced, one
    // erased and one added. The second read must show none of it.
    ABParameters first = ABRef::DoubleSpeed();
    first.IsEnabled = false;
    (*first.Parameters)["Factor"] = 8.0f;
    first.Parameters->erase("Mode");
    (*first.Parameters)["Extra"] = 1;

    const ABParameters second = ABRef::DoubleSpeed();
    EXPECT_TRUE(second.IsEnabled);
    // Naming the type checks the stored kind as well, since std::get throws when the value holds
    // another one.
    EXPECT_EQ(std::get<float>(*second.Find("Factor")), 2.0f);
    EXPECT_EQ(std::get<std::int32_t>(*second.Find("Mode")), 2);
    // A name that is not in the record gives a null pointer, so callers have to test the result
    // before they dereference it.
    EXPECT_EQ(second.Find("Extra"), nullptr);
}

TEST(ABRefTest, TestsWithoutParametersStillHaveAnEmptyDictionary) {
    // Two of these tests are switched on (HeroHCUnlock and PVPMaps) and two off, so the rule is
    // checked for both states of the flag.
    for (const auto& read : {&ABRef::HeroHCUnlock, &ABRef::Gatcha, &ABRef::PVPMaps, &ABRef::SkipIt}) {
        const ABParameters parameters = read();
        // The map sits in an optional, and the next line may only look inside once it is known to
        // be there.
        ASSERT_TRUE(parameters.Parameters.has_value());
        EXPECT_TRUE(parameters.Parameters->empty());
    }
}

}  // namespace
