// Tests of the typed readers of the A/B table: their answers with the fixed table, the reading
// rules on other records (off tests, missing and unreadable values, the two-test gates, the
// ultimate mode and the short stage flow), and the interstitial rule's connection to the table.
#include "src/gamedata/ABTests/ABShortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/FakeClock.h"

namespace {

// Builds a record of a switched-on test. Without an argument the record still holds a dictionary,
// an empty one, which is a different case from the std::nullopt that some tests below pass by
// hand.
ABParameters On(ABParameterMap parameters = {}) { return ABParameters{true, std::move(parameters)}; }
// The same record switched off. It can still carry values, which lets a test show that a stored
// value is ignored, or in one reader is not.
ABParameters Off(ABParameterMap parameters = {}) { return ABParameters{false, std::move(parameters)}; }

// Base of the tests below. It holds no table of its own: a test either calls the readers on the
// fixed table or hands hand-made records to the functions in ABShortcuts::Read.
class ABShortcutsReadersTest : public ::testing::Test {
protected:
    // Held as a member so that the culture stays set for the whole test body, including the
    // reading of number texts such as "7".
    testsupport::CultureScope culture{"en-US"};
};

TEST_F(ABShortcutsReadersTest, AnswersWithTheFixedTable) {
    struct Case {
        const char* name;
        // Readers that return bool and readers that return int share this signature. A bool
        // arrives as 0 or 1, and the true and false in the expected column convert the same way.
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"WeaponUnlockMode", ABShortcuts::WeaponUnlockMode, 1},
        {"GameplayEffectsOn", ABShortcuts::GameplayEffectsOn, false},
        {"PVPIncentiveMode", ABShortcuts::PVPIncentiveMode, 0},
        {"PVPIncentiveMode_WeaponUnlock", ABShortcuts::PVPIncentiveMode_WeaponUnlock, false},
        {"PVPIncentiveMode_Tickets", ABShortcuts::PVPIncentiveMode_Tickets, false},
        {"PVPIncentiveMode_LeagueLock", ABShortcuts::PVPIncentiveMode_LeagueLock, false},
        // Off although "IntroGames" = 10 is in the dictionary; the default is -1, not 0.
        {"PVPOnboardingGames", ABShortcuts::PVPOnboardingGames, -1},
        {"PVPDifficultyMode", ABShortcuts::PVPDifficultyMode, 3},
        {"HCUltimateMode", ABShortcuts::HCUltimateMode, 0},
        {"PVEDifficultyMode", ABShortcuts::PVEDifficultyMode, 0},
        {"ShortFlowStages", ABShortcuts::ShortFlowStages, false},
        {"GatchaOn", ABShortcuts::GatchaOn, false},
        {"PVPMapsOn", ABShortcuts::PVPMapsOn, true},
        {"HeroTrialOn", ABShortcuts::HeroTrialOn, false},
        {"HeroTrialMode", ABShortcuts::HeroTrialMode, 0},
        {"PVPDifficultyPowerOn", ABShortcuts::PVPDifficultyPowerOn, false},
        {"IntersOn", ABShortcuts::IntersOn, true},
        {"SkipItOn", ABShortcuts::SkipItOn, false},
        {"SeasonPassOn", ABShortcuts::SeasonPassOn, true},
        // Off although "Mode" = 1 is in the dictionary.
        {"InGameBlockersMode", ABShortcuts::InGameBlockersMode, 0},
        {"InGameBlockersOn", ABShortcuts::InGameBlockersOn, false},
        {"FreeTowerRV::Mode", ABShortcuts::FreeTowerRV::Mode, 1},
        {"FreeTowerRV::IsOn", ABShortcuts::FreeTowerRV::IsOn, true},
        {"FreeTowerRV::StartStage", ABShortcuts::FreeTowerRV::StartStage, 3},
        {"FreeTowerRV::StartWave", ABShortcuts::FreeTowerRV::StartWave, 5},
        {"FreeTowerRV::RepeatMode", ABShortcuts::FreeTowerRV::RepeatMode, 2},
        {"FreeTowerRV::TowerLevel", ABShortcuts::FreeTowerRV::TowerLevel, 0},
        {"FreeTowerRV::MetaLevel", ABShortcuts::FreeTowerRV::MetaLevel, 10},
        {"FreeTowerRV::LockMode", ABShortcuts::FreeTowerRV::LockMode, 1},
    };
    // EXPECT rather than ASSERT, so one wrong answer does not hide the rest. The name tells which
    // reader failed.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
}

// The fallback -9 is stored in none of the records, so getting it back proves that the value was
// not read. Nothing is converted on the way: 2.5 does not become 2, and true does not become 1.
TEST_F(ABShortcutsReadersTest, IntegerReaderFallsBackUnlessTheTestIsOnAndTheTextParses) {
    struct Case {
        const char* name;
        ABParameters test;
        int expected;
    };
    const Case cases[] = {
        {"on with an integer", On({{"Mode", 3}}), 3},
        {"on with a negative integer", On({{"Mode", -2}}), -2},
        {"on with integer text", On({{"Mode", std::string("7")}}), 7},
        {"off with a value", Off({{"Mode", 3}}), -9},
        {"on without the name", On({{"Other", 3}}), -9},
        {"on without a dictionary", ABParameters{true, std::nullopt}, -9},
        {"on with text that is no number", On({{"Mode", std::string("three")}}), -9},
        {"on with a fraction", On({{"Mode", 2.5f}}), -9},
        {"on with a bool", On({{"Mode", true}}), -9},
        {"names are exact", On({{"mode", 3}}), -9},
    };
    for (const Case& c : cases) EXPECT_EQ(ABShortcuts::Read::Int(c.test, "Mode", -9), c.expected) << c.name;
}

// The first record is the gate and counts by its on state; the value is looked up in the second.
// Its "UnlockAt" entry plays no part in the answer.
TEST_F(ABShortcutsReadersTest, TwoTestReadersNeedTheGateOnAsWell) {
    // PVPDifficultyMode is 0 when PVP is off even though PVPDifficulty is on.
    EXPECT_EQ(ABShortcuts::Read::IntWhenBoth(Off({{"UnlockAt", 3}}), On({{"Mode", 3}}), "Mode", 0), 0);
    // The gate is open here, but the test that holds the 10 is off, so the caller's fallback of -1
    // comes back.
    EXPECT_EQ(ABShortcuts::Read::IntWhenBoth(On(), Off({{"IntroGames", 10}}), "IntroGames", -1), -1);
    EXPECT_EQ(ABShortcuts::Read::IntWhenBoth(On(), On({{"IntroGames", 10}}), "IntroGames", -1), 10);
    // Both tests are on and neither has the name, which again ends in the fallback.
    EXPECT_EQ(ABShortcuts::Read::IntWhenBoth(On(), On(), "IntroGames", -1), -1);
}

// An off test gives 0 and an on test gives 1 unless its value reads as false. The text " FALSE "
// passes, so case and outer spaces do not matter, while "no" and the integer 0 are not taken as
// false and leave the mode at 1.
TEST_F(ABShortcutsReadersTest, UltimateModeIsTwoOnlyForAReadableFalse) {
    struct Case {
        const char* name;
        ABParameters test;
        int expected;
    };
    const Case cases[] = {
        {"off", Off({{"AllowLevelUnlock", false}}), 0},
        {"on without a value", On(), 1},
        {"on without a dictionary", ABParameters{true, std::nullopt}, 1},
        {"on with true", On({{"AllowLevelUnlock", true}}), 1},
        {"on with false", On({{"AllowLevelUnlock", false}}), 2},
        {"on with the text false", On({{"AllowLevelUnlock", std::string(" FALSE ")}}), 2},
        {"on with unreadable text", On({{"AllowLevelUnlock", std::string("no")}}), 1},
        {"on with the integer 0", On({{"AllowLevelUnlock", 0}}), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ABShortcuts::Read::HCUltimateMode(c.test), c.expected) << c.name;
}

// With the difficulty test on, its mode decides: 1 gives true, 2 or a missing mode gives false,
// even beside an active first-time flow. With it off, the first-time flow must be on, and a
// missing or unreadable mode then counts like 1, while a stored 0 still gives false.
TEST_F(ABShortcutsReadersTest, ShortFlowStagesReadsTheDifficultyModeWhetherOrNotItsTestIsOn) {
    struct Case {
        const char* name;
        ABParameters pveDifficulty;
        ABParameters firstTimeUserExperience;
        bool expected;
    };
    const Case cases[] = {
        {"both off, mode 1 present", Off({{"Mode", 1}}), Off(), false},
        // The fixed table's difficulty always holds Mode 0, so the first-time flow alone gives false.
        {"first-time flow only, mode 0", Off({{"Mode", 0}}), On(), false},
        {"first-time flow only, mode 1 in the off test", Off({{"Mode", 1}}), On(), true},
        {"first-time flow only, no mode", Off(), On(), true},
        {"first-time flow only, unreadable mode", Off({{"Mode", std::string("x")}}), On(), true},
        {"difficulty on with mode 1", On({{"Mode", 1}}), Off(), true},
        {"difficulty on with mode 2", On({{"Mode", 2}}), On(), false},
        {"difficulty on without a mode", On(), Off(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ABShortcuts::Read::ShortFlowStages(c.pveDifficulty, c.firstTimeUserExperience), c.expected) << c.name;
    }
}

// Tests that install sources for the interstitial rule belong on this fixture, because the sources
// outlive a single call and have to be taken out again.
class ABShortcutsInterRuleTest : public ABShortcutsReadersTest {
protected:
    // Runs after the test body even when a check in it failed. The sources may hold a lambda that
    // refers to a local variable of the test, so they must be gone before another test asks the
    // rule.
    ~ABShortcutsInterRuleTest() override { ABShortcuts::SetInterRuleSources({}); }
};

TEST_F(ABShortcutsInterRuleTest, TheFixedIntersRowOpensEndOfPlayMomentsFromFourAttempts) {
    int attempts = 0;
    // The lambda captures the counter by reference, so the sources are set once and the rule sees
    // the current count on each call.
    ABShortcuts::SetInterRuleSources({&ABRef::Inters, [&attempts] { return attempts; }});
    using P = ABShortcuts::InterPlacement;
    // The loop variable is the very counter that the rule reads. Counts 0 to 3 must refuse and 4
    // to 6 must allow, so both sides of the limit are covered.
    for (attempts = 0; attempts <= 6; ++attempts) {
        for (P placement : {P::LevelWin, P::LevelLose, P::LevelReset, P::CardUpgrade}) {
            EXPECT_EQ(ABShortcuts::ShouldShowInter(placement), attempts >= 4)
                << ABShortcuts::InterPlacementName(placement) << " at " << attempts;
        }
        // The start of a level stays closed at all the counts tried, also at 4 and above where the
        // other moments open.
        EXPECT_FALSE(ABShortcuts::ShouldShowInter(P::LevelStart)) << attempts;
    }
}

TEST_F(ABShortcutsInterRuleTest, ConnectingReadsTheTableAndTheNeutralAttemptCount) {
    // Without sources nothing is allowed; connected, the table is read but the attempts are
    // still 0 until the progress store answers, so the grace period holds every moment back.
    ABShortcuts::ConnectInterRule();
    // Connecting a second time must not change the answers.
    ABShortcuts::ConnectInterRule();
    using P = ABShortcuts::InterPlacement;
    for (P placement : {P::LevelStart, P::LevelWin, P::LevelLose, P::LevelReset, P::CardUpgrade}) {
        EXPECT_FALSE(ABShortcuts::ShouldShowInter(placement)) << ABShortcuts::InterPlacementName(placement);
    }
    // Shows that the refusals above do not come from the table, where interstitials are on.
    EXPECT_TRUE(ABShortcuts::IntersOn());
}

}  // namespace
