// Tests of the enemy group's balance formulas, the difficulty classes and the enemy kind.
#include "src/gamedata/Design/Levels/EnemyData.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Levels/EnemyType.h"

namespace {

EnemyData Group(std::string type, int amount, EnemyDifficulty difficulty = EnemyDifficulty::Normal) {
    EnemyData group;
    group.Type.Type = std::move(type);
    group.Amount = amount;
    group.Difficulty = difficulty;
    return group;
}

TEST(EnemyData, EnemiesOnPathAreCappedByWhatFitsThePath) {
    struct Case {
        int amount;
        float spacing;
        float speed;
        float pathLength;
        float onPath;
    } cases[] = {
        {5, 1.0f, 1.0f, 3.0f, 3.0f},     // ceil(3 / 1)
        {5, 1.0f, 1.0f, 10.0f, 5.0f},    // the whole group fits
        {5, 2.0f, 2.0f, 5.0f, 3.0f},     // ceil(2.5 / 1) with the speed dividing both times
        {1, 0.01f, 1.0f, 10.0f, 1.0f},   // one enemy is one, whatever the spacing
        {6, 0.0f, 1.0f, 3.0f, 6.0f},     // no spacing: the whole amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " enemies, path " << c.pathLength);
        EXPECT_EQ(EnemyData::EnemiesOnPath(c.pathLength / c.speed, c.spacing / c.speed, c.amount), c.onPath);
        // The health per enemy depends on the count only through the table, which shows it.
        EXPECT_FLOAT_EQ(EnemyData::_GetEnemiesDpsPower(10.0f, c.speed, c.spacing, c.pathLength, c.amount),
                        10.0f * c.speed * c.onPath / (c.pathLength / c.speed));
    }
}

TEST(EnemyData, DpsPowerUsesTheClassFactorAndTheGroupSpacing) {
    DifficultyFactors factors;
    factors.Hard = 2.0f;
    factors.Normal = 1.5f;
    EnemyData group = Group("Basic", 5, EnemyDifficulty::Hard);
    // 2 x 10 hp x speed 1 x 3 on the path / 3 s on the path.
    EXPECT_FLOAT_EQ(group.GetEnemiesDpsPower(10.0f, factors, 1.0f, 1.0f, 3.0f), 20.0f);
    // The group's own spacing of 3 leaves only 1 on the path: 2 x 10 x 1 x 1 / 3.
    group.EnemyDistanceOverride = 3.0f;
    EXPECT_FLOAT_EQ(group.GetEnemiesDpsPower(10.0f, factors, 1.0f, 1.0f, 3.0f), 20.0f / 3.0f);
    // A class outside the enumeration takes the Normal entry.
    group.Difficulty = static_cast<EnemyDifficulty>(9);
    EXPECT_FLOAT_EQ(group.GetClassFactor(factors), 1.5f);
    EXPECT_FLOAT_EQ(group.GetEnemiesHp(10.0f, factors), 15.0f);
}

TEST(EnemyData, HpFromDpsFollowsTheWorkedFormula) {
    const EnemyData group = Group("Basic", 5);
    // path time 3, 3 on the path: 3 x (10 x 0.115 x 0.66).
    EXPECT_FLOAT_EQ(group._GetEnemyHpFromDps(10.0f, 1.0f, 1.0f, 3.0f, 5), 3.0f * (10.0f * 0.115f * 0.66f));
    // The public form takes the group's amount and, when set, its own spacing.
    EXPECT_FLOAT_EQ(group.GetEnemyHpFromDps(10.0f, 1.0f, 1.0f, 3.0f), 3.0f * (10.0f * 0.115f * 0.66f));
    EnemyData spaced = group;
    spaced.EnemyDistanceOverride = 3.0f;  // 1 on the path
    EXPECT_FLOAT_EQ(spaced.GetEnemyHpFromDps(10.0f, 1.0f, 1.0f, 3.0f), 3.0f * (10.0f * 0.115f * 1.0f));
}

TEST(EnemyData, BossGroupsScaleBySizeAndDiamondsHaveFixedHealth) {
    struct Case {
        int amount;
        float bossFactor;
    } cases[] = {{7, 0.7f}, {8, 1.0f}, {12, 1.0f}, {13, 1.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // No spacing: the whole group is on the path, never more than 20, so no speed rule.
        const float plain = Group("Basic", c.amount)._GetEnemyHpFromDps(50.0f, 1.0f, 0.0f, 4.0f, c.amount);
        const float boss = Group("Boss", c.amount)._GetEnemyHpFromDps(50.0f, 1.0f, 0.0f, 4.0f, c.amount);
        EXPECT_FLOAT_EQ(boss, plain * c.bossFactor);
    }
    EXPECT_FLOAT_EQ(Group("Diamond", 4)._GetEnemyHpFromDps(10.0f, 1.0f, 1.0f, 3.0f, 4), 0.8f);
    EXPECT_FLOAT_EQ(Group("Diamond", 4)._GetEnemyHpFromDps(9999.0f, 1.0f, 1.0f, 3.0f, 4), 0.8f);
    // Only the speed rule reduces it further: 21 on the path at speed 1.5.
    EXPECT_FLOAT_EQ(Group("Diamond", 21)._GetEnemyHpFromDps(10.0f, 1.5f, 0.0f, 3.0f, 21), 0.8f * 0.75f);
}

TEST(EnemyData, FastCrowdsGetLessHealth) {
    struct Case {
        float speed;
        int amount;
        float factor;
    } cases[] = {
        {1.29f, 21, 1.0f},  // below the speed threshold
        {1.5f, 20, 1.0f},   // not more than 20 on the path
        {1.5f, 21, 0.75f},  // 1 - 0.5 x 0.5
        {3.0f, 21, 0.5f},
        {4.5f, 30, 0.5f},   // the reduction stops at half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.amount << " enemies");
        const EnemyData group = Group("Basic", c.amount);
        const float pathTime = 3.0f / c.speed;
        const float expected = pathTime * (10.0f * 0.115f * EnemyData::_GetAmountFactor(static_cast<float>(c.amount))) * c.factor;
        EXPECT_FLOAT_EQ(group._GetEnemyHpFromDps(10.0f, c.speed, 0.0f, 3.0f, c.amount), expected);
    }
}

TEST(EnemyData, AmountFactorTableAndItsDefault) {
    struct Case {
        float enemies;
        float factor;
    } cases[] = {{1.0f, 1.0f},   {2.0f, 0.8f},  {3.0f, 0.66f},  {7.0f, 0.48f},  {13.0f, 0.30f}, {20.0f, 0.20f},
                 {21.0f, 0.195f}, {25.0f, 0.175f}, {0.0f, 0.03f}, {26.0f, 0.03f}, {2.5f, 0.03f}, {-1.0f, 0.03f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemies);
        EXPECT_FLOAT_EQ(EnemyData::_GetAmountFactor(c.enemies), c.factor);
    }
}

TEST(EnemyData, PowerDividesByCoinsFromTwoAndCoinsMultiply) {
    DifficultyFactors factors;
    factors.Normal = 2.0f;
    EnemyData group = Group("Basic", 4);
    group.Coins = 1;
    EXPECT_FLOAT_EQ(group.GetEnemiesPower(10.0f, 1.5f, factors), 2.0f * 10.0f * 4.0f * 1.5f);
    group.Coins = 3;
    EXPECT_FLOAT_EQ(group.GetEnemiesPower(10.0f, 1.5f, factors), 2.0f * 10.0f * 4.0f * 1.5f / 3.0f);
    EXPECT_EQ(group.GetEnemiesCoinsReward(), 12);
    // Authored figures too big for the product stay at the 32-bit limit instead of wrapping.
    group.Coins = 100000;
    group.Amount = 100000;
    EXPECT_EQ(group.GetEnemiesCoinsReward(), std::numeric_limits<std::int32_t>::max());
}

TEST(EnemyDifficulty, ModifierValuePerClass) {
    struct Case {
        int difficulty;
        float modifier;
    } cases[] = {{0, 0.3f}, {1, 0.7f}, {2, 1.0f}, {3, 2.0f}, {4, 5.0f}, {5, 20.0f}, {6, 1.0f}, {-1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_FLOAT_EQ(EnemyDifficultyExtensions::GetModifierValue(static_cast<EnemyDifficulty>(c.difficulty)), c.modifier);
    }
}

TEST(EnemyType, EqualityHashAndText) {
    const EnemyType a{"Boss", "Red"};
    EXPECT_TRUE(a.Equals(EnemyType{"Boss", "Red"}));
    EXPECT_FALSE(a.Equals(EnemyType{"Boss", "red"}));  // exact comparison
    EXPECT_FALSE(a.Equals(EnemyType{"Red", "Boss"}));
    EXPECT_EQ(a.GetHashCode(), (EnemyType{"Boss", "Red"}).GetHashCode());
    EXPECT_NE(a.GetHashCode(), (EnemyType{"Red", "Boss"}).GetHashCode());
    std::unordered_set<EnemyType> pools{a, EnemyType{"Boss", "Red"}, EnemyType{"Boss", ""}};
    EXPECT_EQ(pools.size(), 2u);
    EXPECT_EQ(a.ToString(), "Type: Boss, Variation: Red");
}

}  // namespace
