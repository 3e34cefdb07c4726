// Tests of the wave's damage per second and cash sums.
#include "src/gamedata/Design/Levels/WaveData.h"

#include <gtest/gtest.h>

namespace {

EnemyData Group(std::string type, int amount, int coins = 0) {
    EnemyData group;
    group.Type.Type = std::move(type);
    group.Amount = amount;
    group.Difficulty = EnemyDifficulty::Normal;
    group.Coins = coins;
    return group;
}

TEST(WaveData, DpsIsTheSumOverGroupsAtTheWavesHealthSpeedAndSpacing) {
    WaveData wave;
    wave.Enemies = {Group("Basic", 5), Group("Basic", 1)};
    const DifficultyFactors factors;  // all 1
    // hp 10 x modifier 2 = 20. Group 1: 3 on a path of 3 s: 20 x 1 x 3 / 3 = 20. Group 2: 20 x 1 x 1 / 3.
    EXPECT_FLOAT_EQ(wave.GetWaveDps(10.0f, 1.0f, factors, 3.0f, 1.0f, 2.0f), 20.0f + 20.0f / 3.0f);
    // Overrides replace the level's speed and spacing: speed 2 gives path time 1.5, spacing 3
    // gives gap 1.5, so 1 of each group on the path: 20 x 2 x 1 / 1.5 each.
    wave.SpeedOverride = 2.0f;
    wave.EnemyDistanceOverride = 3.0f;
    EXPECT_FLOAT_EQ(wave.GetWaveDps(10.0f, 1.0f, factors, 3.0f, 1.0f, 2.0f), 2.0f * (20.0f * 2.0f * 1.0f / 1.5f));
}

TEST(WaveData, HealthFactorIsFlooredAtOneBeforeTheModifier) {
    WaveData wave;
    wave.Enemies = {Group("Basic", 1)};
    wave.BaseHpFactor = 0.05f;  // 0.5 hp, raised to 1
    const DifficultyFactors factors;
    EXPECT_FLOAT_EQ(wave.GetWaveDps(10.0f, 1.0f, factors, 2.0f, 1.0f, 3.0f), 1.0f * 3.0f * 1.0f * 1.0f / 2.0f);
    wave.BaseHpFactor = 2.0f;  // 20 hp
    EXPECT_FLOAT_EQ(wave.GetWaveDps(10.0f, 1.0f, factors, 2.0f, 1.0f, 1.0f), 20.0f / 2.0f);
}

TEST(WaveData, EmptyWaveAndCashAndBonusWaves) {
    WaveData wave;
    EXPECT_EQ(wave.GetWaveDps(10.0f, 1.0f, DifficultyFactors{}, 3.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_EQ(wave.GetWaveCoinsReward(), 0);
    EXPECT_FALSE(wave.IsBonusWave());  // a wave without groups counts as a normal wave
    wave.Enemies = {Group("Diamond", 10, 5), Group("Basic", 3, 2)};
    EXPECT_EQ(wave.GetWaveCoinsReward(), 56);
    EXPECT_TRUE(wave.IsBonusWave());
    std::swap(wave.Enemies[0], wave.Enemies[1]);
    EXPECT_FALSE(wave.IsBonusWave());  // only the first group decides
}

}  // namespace
