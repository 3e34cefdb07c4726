// Tests of the interstitial placement rule: the fixed table's "Inters" test against the total
// attempts, records that switch a placement off or lack a readable value, and the rule without
// installed sources.
#include "src/services/InterstitialRule.h"

#include <gtest/gtest.h>

#include "tests/support/FakeClock.h"

namespace {

using ABShortcuts::InterPlacement;

// The fixed A/B table's row: enabled, LevelStart off, the four end-of-play moments on, grace 4.
ABParameters FixedInters() {
    return ABParameters{true, ABParameterMap{{"LevelStart", false},
                                             {"LevelWin", true},
                                             {"LevelLose", true},
                                             {"LevelReset", true},
                                             {"CardUpgrade", true},
                                             {"GracePeriodLevel", 4}}};
}

class ABShortcutsTest : public ::testing::Test {
protected:
    ABShortcutsTest() { Install(FixedInters()); }
    ~ABShortcutsTest() override { ABShortcuts::SetInterRuleSources({}); }

    void Install(ABParameters inters) {
        ABShortcuts::SetInterRuleSources({[inters] { return inters; }, [this] { return attempts; }});
    }

    testsupport::CultureScope culture{"en-US"};
    int attempts = 0;
};

constexpr InterPlacement EndOfPlay[] = {InterPlacement::LevelWin, InterPlacement::LevelLose,
                                        InterPlacement::LevelReset, InterPlacement::CardUpgrade};

TEST_F(ABShortcutsTest, WithTheFixedTableEndOfPlayMomentsOpenAfterFourAttempts) {
    for (int count : {0, 3, 4, 5, 100}) {
        attempts = count;
        for (InterPlacement placement : EndOfPlay) {
            EXPECT_EQ(ABShortcuts::ShouldShowInter(placement), count >= 4)
                << ABShortcuts::InterPlacementName(placement) << " at " << count;
        }
        EXPECT_FALSE(ABShortcuts::ShouldShowInter(InterPlacement::LevelStart)) << count;
    }
}

TEST_F(ABShortcutsTest, AnythingMissingOrUnreadableKeepsTheAdAway) {
    attempts = 10;
    auto with = [](auto change) {
        ABParameters record = FixedInters();
        change(record);
        return record;
    };
    struct Case {
        const char* name;
        ABParameters inters;
        bool levelWin;
    };
    const Case cases[] = {
        {"disabled", with([](ABParameters& r) { r.IsEnabled = false; }), false},
        {"no dictionary", ABParameters{true, std::nullopt}, false},
        {"placement missing", with([](ABParameters& r) { r.Parameters->erase("LevelWin"); }), false},
        {"placement not a bool", with([](ABParameters& r) { (*r.Parameters)["LevelWin"] = 1; }), false},
        {"placement as text", with([](ABParameters& r) { (*r.Parameters)["LevelWin"] = std::string("TRUE"); }), true},
        {"grace missing", with([](ABParameters& r) { r.Parameters->erase("GracePeriodLevel"); }), false},
        {"grace not a number", with([](ABParameters& r) { (*r.Parameters)["GracePeriodLevel"] = true; }), false},
        {"grace above attempts", with([](ABParameters& r) { (*r.Parameters)["GracePeriodLevel"] = 11; }), false},
        {"grace as whole float", with([](ABParameters& r) { (*r.Parameters)["GracePeriodLevel"] = 4.0f; }), true},
        {"grace as fraction", with([](ABParameters& r) { (*r.Parameters)["GracePeriodLevel"] = 4.5f; }), false},
    };
    for (const Case& c : cases) {
        Install(c.inters);
        EXPECT_EQ(ABShortcuts::ShouldShowInter(InterPlacement::LevelWin), c.levelWin) << c.name;
    }
}

TEST(ABShortcutsSourcesTest, WithoutSourcesNoInterstitialIsAllowed) {
    ABShortcuts::SetInterRuleSources({});
    for (InterPlacement placement : EndOfPlay) EXPECT_FALSE(ABShortcuts::ShouldShowInter(placement));
    // With the table but no attempts source, the player counts as having played none.
    ABShortcuts::SetInterRuleSources({FixedInters, nullptr});
    EXPECT_FALSE(ABShortcuts::ShouldShowInter(InterPlacement::LevelWin));
    ABShortcuts::SetInterRuleSources({});
    EXPECT_EQ(ABShortcuts::InterPlacementName(InterPlacement::CardUpgrade), "CardUpgrade");
    EXPECT_EQ(ABShortcuts::InterPlacementName(static_cast<InterPlacement>(7)), "");
}

}  // namespace
