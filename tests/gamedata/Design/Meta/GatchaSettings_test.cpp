// Tests of the card-pack settings: the rarity damage factor, the level-up costs of a rarity
// and their designer dumps, and the settings file with its nested records.
#include "src/gamedata/Design/Meta/GatchaSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/gamedata/PieceContentFixture.h"

namespace {

using testsupport::PieceContentTest;

// Checks how the card-pack settings turn a rarity and a level into damage factors and costs, and
// how the settings file reads into nested records. Records come either from Read on inline JSON or
// from an asset written into the fixture's content and then loaded through the static GetFile. The
// card-pack switch is static state as well, changed through OverrideCardPacksForTests, so the
// order of override and expectation inside a test matters.
class GatchaSettingsTest : public PieceContentTest {};

TEST_F(GatchaSettingsTest, RarityFactorsApplyOnlyWhileCardPacksAreOn) {
    struct Case {
        RarityType rarity;
        float on;
    };
    const Case cases[] = {{RarityType::None, 1.0f}, {RarityType::Common, 1.0f}, {RarityType::Rare, 1.2f},
                          {RarityType::Epic, 1.4f}};
    // The fixed table has card packs off.
    EXPECT_FALSE(GatchaSettings::CardPacksOn());
    // With packs off even Rare and Epic give 1.0, so this loop has to run before the override; the
    // same table then gives 1.2 and 1.4.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GatchaSettings::GetWeaponFactor(c.rarity), 1.0f);
    GatchaSettings::OverrideCardPacksForTests(true);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GatchaSettings::GetWeaponFactor(c.rarity), c.on);
}

TEST_F(GatchaSettingsTest, LevelUpCostsGrowFromStepLevelAndRoundHalfToEven) {
    const auto formula = Read<GatchaPairValueFormula>(R"({"Id":"Rare",
        "CardsBaseValue":5,"LevelUpCards":{"Formula":1,"LinearGrowthParameters":{"IncrementSteps":1,"IncrementSize":0.5,"IncrementFactor":1}},
        "CashBaseValue":2,"LevelUpCash":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.25}}})");
    struct Case {
        int level;
        int cards;
        int cash;
    };
    // Cards 5 + 0.5 x level: 5.5 -> 6, 6 -> 6, 6.5 -> 6, 7.5 -> 8. Cash 2 x 1.25^level:
    // 2.5 -> 2, 3.125 -> 3, 3.90625 -> 4.
    const Case cases[] = {{1, 6, 2}, {2, 6, 3}, {3, 6, 4}, {5, 8, 6}};
    // The 6.5 cards of level 3 and the 2.5 cash of level 1 tell the rounding apart: rounding
    // halves up would give 7 and 3 instead of 6 and 2. Level 5 cash is 2 x 1.25^5 = 6.10, hence 6.
    for (const Case& c : cases) {
        EXPECT_EQ(formula.CalculateCards(c.level), c.cards) << c.level;
        EXPECT_EQ(formula.CalculateCash(c.level), c.cash) << c.level;
    }
    // Each dump passes its own base value to its own formula, 2 for cash and 5 for cards, so a
    // mix-up of the two pairs fails here.
    EXPECT_EQ(formula.DumpCashValues(), formula.LevelUpCash.DumpResults(2.0f));
    EXPECT_EQ(formula.DumpCardsValues(), formula.LevelUpCards.DumpResults(5.0f));
}

TEST_F(GatchaSettingsTest, ToStringListsFifteenStepsOnFixedBases) {
    // Both authored bases are 9, yet the text starts at 1 and 100: ToString ignores the bases and
    // shows the growth alone.
    const auto formula = Read<GatchaPairValueFormula>(R"({"CardsBaseValue":9,"CashBaseValue":9,
        "LevelUpCards":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.0}},
        "LevelUpCash":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":1.5}}})");
    const std::string text = formula.ToString();
    // A line is cards/cash for one step, counted from 0 and not rounded: step 3 gives 2^3 = 8 and
    // 100 x 1.5^3 = 337.5.
    EXPECT_EQ(text.substr(0, 26), "1/100\n2/150\n4/225\n8/337.5\n");
    std::size_t lines = 0;
    // The comparison adds 1 for each newline, so the count is of finished lines.
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 15u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("16384/"), std::string::npos);  // step 14
}

TEST_F(GatchaSettingsTest, TheSettingsFileLoadsWithItsRecords) {
    // A missing asset gives an empty result, not an exception. The miss must not be remembered
    // either, because the same call has to succeed once the asset is written.
    EXPECT_FALSE(GatchaSettings::GetFile());
    content.WriteAsset(GatchaSettings::ResourcePath, "GatchaSettings", R"({
        "Packs":[{"Id":"pack.normal","Cost":100,"Amount":5,"Rolls":2,"Options":[{"Id":"Common","Weight":80},{"Id":"Rare","Weight":20}]}],
        "LevelUp":[{"Id":"Common","CashBaseValue":100},{"Id":"Rare","CashBaseValue":200}],
        "StageRewardData":{"PackGates":[{"Stage":3,"Packs":1}],
                           "Rewards":{"PVE":{"Win":{"GiveCards":true,"RemainingFactor":0.5}},"PVP":{"Lose":{"LoadoutOnly":true}}}},
        "InitialGold":250})");
    const auto settings = GatchaSettings::GetFile();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->InitialGold, 250);
    // Stops the test before Packs[0] would be read from an empty list.
    ASSERT_EQ(settings->Packs.size(), 1u);
    EXPECT_FLOAT_EQ(settings->Packs[0].Options[1].Weight, 20.0f);
    EXPECT_TRUE(settings->StageRewardData.Rewards.PVE.Win.GiveCards);
    EXPECT_TRUE(settings->StageRewardData.Rewards.PVP.Lose.LoadoutOnly);
    EXPECT_EQ(settings->StageRewardData.PackGates[0].Stage, 3);

    // None has no costs even though the list holds entries, so callers must check for null before
    // they read a cost.
    EXPECT_EQ(settings->GetLevelUp(RarityType::None), nullptr);
    ASSERT_NE(settings->GetLevelUp(RarityType::Rare), nullptr);
    EXPECT_EQ(settings->GetLevelUp(RarityType::Rare)->CashBaseValue, 200);
    EXPECT_EQ(settings->GetLevelUp(RarityType::Epic), nullptr);  // past the list
}

}  // namespace
