// Tests of the level asset: its defaults and file form, the per-wave damage per second, the
// cash sum, the curve tools and the enemy colour samples.
#include "src/gamedata/Design/Levels/LevelData.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"
#include "tests/gamedata/LevelRewardFixture.h"

namespace {

using LevelDataFile = testsupport::LevelRewardTest;

// Builds one enemy group whose type is fixed at "Basic", so groups in these tests differ only in
// amount, difficulty and coins. Coins default to 0, which keeps a group out of the cash sum unless
// a test asks for it.
EnemyData Group(int amount, EnemyDifficulty difficulty, int coins = 0) {
    EnemyData group;
    group.Type.Type = "Basic";
    group.Amount = amount;
    group.Difficulty = difficulty;
    group.Coins = coins;
    return group;
}

// Shared level behind the hard-coded results below. Its groups hold 4, 2 and 3 enemies, so running
// totals before each group are 0, 4 and 6. Easy is 0.5 and Hard 3.0, both different from the
// fallback factor 1, so a lookup that misses its class shows up. Changing a number here changes
// the expected damage, coins and curve keys.
LevelData TwoWaveLevel() {
    LevelData level;
    level.DifficultyFactors.Easy = 0.5f;
    level.DifficultyFactors.Hard = 3.0f;
    WaveData first;
    first.Enemies = {Group(4, EnemyDifficulty::Easy, 2), Group(2, EnemyDifficulty::Hard, 5)};
    WaveData second;
    second.Enemies = {Group(3, EnemyDifficulty::Hard, 1)};
    level.Waves = {first, second};
    return level;
}

TEST(LevelData, NewAssetDefaults) {
    const LevelData level;
    EXPECT_EQ(level.PlayerHealth, 10);
    EXPECT_EQ(level.PlayerStartCoins, 25);
    EXPECT_EQ(level.BaseHp, 10);
    EXPECT_FLOAT_EQ(level.AutoBalanceDifficultyFactor, 1.0f);
    EXPECT_FLOAT_EQ(level.LoopIncreaseInterval, 2.0f);
    EXPECT_FLOAT_EQ(level.VisibilityTime, 2.0f);
    // The default curve is flat at 1 across its whole span from 0 to 1, so it leaves any value
    // multiplied by it unchanged.
    EXPECT_FLOAT_EQ(level.DifficultyCurve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(level.DifficultyCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(level.DifficultyCurve.LastKeyTime(), 1.0f);
}

TEST(LevelData, DifficultyFactorFallsBackToOneOutsideTheClasses) {
    const LevelData level = TwoWaveLevel();
    EXPECT_FLOAT_EQ(level.GetDifficultyFactor(EnemyDifficulty::Hard), 3.0f);
    // Casts stand in for enum values that a data file could carry as plain integers, one past the
    // last class and one below the first.
    EXPECT_FLOAT_EQ(level.GetDifficultyFactor(static_cast<EnemyDifficulty>(6)), 1.0f);
    EXPECT_FLOAT_EQ(level.GetDifficultyFactor(static_cast<EnemyDifficulty>(-1)), 1.0f);
}

TEST(LevelData, WaveDpsReadsTheLevelsHealthSpeedAndSpacing) {
    LevelData level = TwoWaveLevel();
    level.BaseHp = 8;
    level.MovementSpeed = 2.0f;
    level.EnemyDistance = 2.0f;
    // Wave 1: 3 Hard enemies, path 6 at speed 2 = 3 s, gap 1 s: 3 on the path.
    // 3 x (8 x 1.5) x 2 x 3 / 3.
    EXPECT_FLOAT_EQ(level.GetWaveDps(1, 1.5f, 6.0f), 3.0f * 12.0f * 2.0f * 3.0f / 3.0f);
    // Wave 0 is checked against the wave's own method, which shows what the level passes on:
    // health 8, speed 2, the class factors, path 6, spacing 2, modifier 1. The two argument orders
    // differ: the level takes the modifier before the path length, the wave takes it last.
    EXPECT_FLOAT_EQ(level.GetWaveDps(0, 1.0f, 6.0f),
                    level.Waves[0].GetWaveDps(8.0f, 2.0f, level.DifficultyFactors, 6.0f, 2.0f, 1.0f));
    // With two waves the valid indices are 0 and 1. An index on either side of that range gives
    // exactly 0 instead of reading outside the list.
    EXPECT_EQ(level.GetWaveDps(2, 1.0f, 6.0f), 0.0f);
    EXPECT_EQ(level.GetWaveDps(-1, 1.0f, 6.0f), 0.0f);
}

TEST(LevelData, CoinsRewardSumsEveryGroup) {
    // Each group pays amount times coins, over both waves: 8 + 10 + 3 = 21. A level without waves
    // pays 0.
    EXPECT_EQ(TwoWaveLevel().GetLevelCoinsReward(), 4 * 2 + 2 * 5 + 3 * 1);
    EXPECT_EQ(LevelData().GetLevelCoinsReward(), 0);
}

TEST(LevelData, CurveTools) {
    LevelData level = TwoWaveLevel();
    level.ResetCurveToLevelData();
    // One key per group, at the enemies of all earlier groups, valued the class factor.
    ASSERT_EQ(level.DifficultyCurve.Length(), 3);
    EXPECT_EQ(level.DifficultyCurve[0], engine::Keyframe(0.0f, 0.5f));
    EXPECT_EQ(level.DifficultyCurve[1], engine::Keyframe(4.0f, 3.0f));
    // The count runs on across waves: this group opens the second wave, yet its key sits at 4 + 2
    // = 6 and not at 0.
    EXPECT_EQ(level.DifficultyCurve[2], engine::Keyframe(6.0f, 3.0f));
    level.ResetCurve();
    // ResetCurve drops the three group keys for a flat curve at 1 that ends at the number of
    // waves, here 2.
    EXPECT_FLOAT_EQ(level.DifficultyCurve.LastKeyTime(), 2.0f);
    EXPECT_FLOAT_EQ(level.DifficultyCurve.Evaluate(1.3f), 1.0f);
    level.Waves.clear();
    level.ResetCurve();
    // Without waves the end stays at 1 instead of falling to 0, so the curve keeps a span that can
    // be evaluated.
    EXPECT_FLOAT_EQ(level.DifficultyCurve.LastKeyTime(), 1.0f);
}

TEST(ColorData, SamplesSpreadEvenlyOverTheGradient) {
    ColorData colors;
    colors.SamplesAmount = 3;
    EXPECT_TRUE(colors.GetSamples().empty());  // no gradient
    // Black to white over 0 to 1 makes the red channel equal to the sample's position, so the
    // checks on r read as positions.
    colors.Gradient = engine::Gradient({{engine::Color(0, 0, 0), 0.0f}, {engine::Color(1, 1, 1), 1.0f}}, {{1.0f, 0.0f}});
    auto samples = colors.GetSamples();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_FLOAT_EQ(samples[0].r, 0.0f);
    // Three samples include both ends, which puts them at 0, 0.5 and 1.
    EXPECT_FLOAT_EQ(samples[1].r, 0.5f);
    EXPECT_FLOAT_EQ(samples[2].r, 1.0f);
    colors.SamplesAmount = 1;
    samples = colors.GetSamples();
    // A single sample has no second end to spread towards and is taken from the middle, at 0.5.
    // Dividing by the amount less one would divide by zero here.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_FLOAT_EQ(samples[0].r, 0.5f);
    colors.SamplesAmount = 0;
    EXPECT_TRUE(colors.GetSamples().empty());
    colors.SamplesAmount = -2;
    EXPECT_TRUE(colors.GetSamples().empty());
}

TEST_F(LevelDataFile, LevelFileReadsCurvesGradientsAndKeepsDefaults) {
    // The curve keys are written in descending time on purpose, so the sorting check below has
    // something to prove. Enums are stored as integers: mode 1, path selection 3 and difficulty 5
    // are read back by name further down.
    content.WriteAsset("Levels/test.level", "LevelData", R"({
        "PlayerHealth": 7,
        "DifficultyCurve": {"Keys": [{"time": 2.0, "value": 3.0}, {"time": 0.0, "value": 1.0}]},
        "ColorData": {"Gradient": {"ColorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0}],
                                   "AlphaKeys": [{"alpha": 1, "time": 0}], "Mode": 1},
                      "SamplesAmount": 2},
        "Waves": [{"SpeedOverride": 1.5, "PathSelectionType": 3,
                   "Enemies": [{"Type": {"Type": "Boss", "Variation": "Red"}, "Amount": 1, "Difficulty": 5, "Coins": 9}]}]
    })");
    auto level = LevelData::Find("Levels/test.level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->PlayerHealth, 7);
    EXPECT_EQ(level->PlayerStartCoins, 25);  // absent: the new asset's value
    ASSERT_EQ(level->DifficultyCurve.Length(), 2);
    EXPECT_FLOAT_EQ(level->DifficultyCurve[0].time, 0.0f);  // keys come sorted
    EXPECT_EQ(level->ColorData.Gradient->Mode(), engine::GradientMode::Fixed);
    // The gradient has one colour key, pure red, so every sample is red wherever it is taken.
    EXPECT_FLOAT_EQ(level->ColorData.GetSamples()[1].r, 1.0f);
    ASSERT_EQ(level->Waves.size(), 1u);
    EXPECT_EQ(level->Waves[0].PathSelectionType, PathSelectionType::Random);
    const EnemyData& boss = level->Waves[0].Enemies[0];
    EXPECT_TRUE(boss.Type.Equals(EnemyType{"Boss", "Red"}));
    EXPECT_EQ(boss.Difficulty, EnemyDifficulty::Boss);
    EXPECT_EQ(level->GetLevelCoinsReward(), 9);
    // Written back, the level reads as the same record.
    auto again = engine::Json::FromJson<LevelData>(engine::Json::ToJson(*level));
    // The comparison is made on the JSON of both records, so it covers the fields that are written
    // out and does not need an equality operator on LevelData.
    EXPECT_EQ(engine::Json::ToJson(again), engine::Json::ToJson(*level));
    EXPECT_EQ(LevelData::Find("Levels/none"), nullptr);
    EXPECT_EQ(LevelData::Find(""), nullptr);
}

TEST_F(LevelDataFile, MalformedLevelNamesFileAndField) {
    content.WriteAsset("Levels/bad", "LevelData", R"({"Waves": [{"Enemies": [{"Amount": "many"}]}]})");
    // The exception is caught by hand because the test needs its message, not just its type.
    try {
        engine::Assets::LoadAsset("Levels/bad");
        FAIL() << "a malformed level must not load";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Levels/bad"), std::string::npos) << message;
        // The field is named by its full path with list indices, so a designer can find the one
        // bad entry in a long level.
        EXPECT_NE(message.find("Waves[0].Enemies[0].Amount"), std::string::npos) << message;
    }
}

}  // namespace
