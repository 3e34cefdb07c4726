// Tests of the player levels: experience per level and level-up rewards.
#include "src/gamedata/Design/Meta/LevelsData.h"

#include <gtest/gtest.h>

namespace {

using Type = RewardData::RewardType;

LevelsData ExponentialLevels() {
    LevelsData levels;
    levels.LevelBaseExp = 100;
    levels.ExpGrowthFormula.Formula = MathHelpers::FormulaParameters::FormulaType::ExponentialGrowth;
    levels.ExpGrowthFormula.ExponentialGrowthParameters.GrowthRate = 1.5f;
    return levels;
}

TEST(LevelsData, RequiredExpGrowsFromTheBaseAndLevelZeroNeedsWhatLevelOneDoes) {
    const LevelsData levels = ExponentialLevels();
    struct Case {
        int level;
        int exp;
    } cases[] = {{0, 100}, {1, 100}, {2, 150}, {3, 225}, {4, 337} /* 337.5 rounded down */, {-3, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(levels.GetRequiredExpForLevel(c.level), c.exp);
    }
}

TEST(LevelsData, DefaultRewardGrowsCurrenciesPerLevel) {
    LevelsData levels;
    levels.DefaultReward.MaxEnergyBonus = 2;
    levels.DefaultReward.Rewards = {{Type::Currency, "currency.coins", "Icons/coins", 100},
                                    {Type::Card, "weapons.ball", "", 3}};
    levels.DefaultRewardMultiplier = 1.1f;
    struct Case {
        int level;
        int coins;
    } cases[] = {{0, 100}, {1, 110}, {5, 150}, {-1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto reward = levels.GetRewardForLevel(c.level);
        EXPECT_EQ(reward.MaxEnergyBonus, 2);
        ASSERT_EQ(reward.Rewards.size(), 2u);
        EXPECT_EQ(reward.Rewards[0], (RewardData{Type::Currency, "currency.coins", "Icons/coins", c.coins}));
        EXPECT_EQ(reward.Rewards[1], (RewardData{Type::Card, "weapons.ball", "", 3}));  // not a currency
    }
    // The default itself is not changed by the growth.
    EXPECT_EQ(levels.DefaultReward.Rewards[0].Amount, 100);
}

TEST(LevelsData, OwnEntryWinsWhenItHoldsABonusOrAReward) {
    LevelsData levels;
    levels.DefaultReward.Rewards = {{Type::Currency, "currency.coins", "", 50}};
    levels.DefaultRewardMultiplier = 2;
    levels.LevelsRewards.resize(3);
    levels.LevelsRewards[0].Rewards = {{Type::Currency, "currency.gems", "", 5}};
    levels.LevelsRewards[1].MaxEnergyBonus = 1;  // a bonus alone is an entry of its own
    // Entry 2 is empty: the default applies, grown for level 2.
    EXPECT_EQ(levels.GetRewardForLevel(0), levels.LevelsRewards[0]);
    EXPECT_EQ(levels.GetRewardForLevel(1), levels.LevelsRewards[1]);
    EXPECT_EQ(levels.GetRewardForLevel(2).Rewards.at(0).Amount, 150);  // 50 x (1 + (2 - 1) x 2)
    EXPECT_EQ(levels.GetRewardForLevel(7).Rewards.at(0).Amount, 400);  // past the list
}

}  // namespace
