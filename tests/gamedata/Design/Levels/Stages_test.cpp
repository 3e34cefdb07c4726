// Tests of the stage list: stage ids, wave counts and milestones, reward fall-backs and the
// choice of the list's variant.
#include "src/gamedata/Design/Levels/Stages.h"

#include <gtest/gtest.h>

#include "tests/gamedata/LevelRewardFixture.h"

namespace {

using StagesFile = testsupport::LevelRewardTest;

TEST(Stages, StageIdIsTheNumberInDecimal) {
    // The id is a fixed prefix followed by the plain number, without padding.
    EXPECT_EQ(Stages::GetStageId(7), "stages.7");
    EXPECT_EQ(Stages::GetStageId(0), "stages.0");
    EXPECT_EQ(Stages::GetStageId(123), "stages.123");
}

TEST(Stages, MilestonesSitAtThirdsOfTheWaves) {
    struct Case {
        int total;
        int first, second, last;
    } cases[] = {
        {10, 3, 6, 10},
        {5, 2, 4, 5},   // 5 / 3 = 1.67 rounds to 2
        {9, 3, 6, 9},
        {3, 1, 2, 3},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(Stages::StageData::WaveMilestone(c.total, 0), c.first);
        EXPECT_EQ(Stages::StageData::WaveMilestone(c.total, 1), c.second);
        EXPECT_EQ(Stages::StageData::WaveMilestone(c.total, 2), c.last);
    }
}

TEST(Stages, WinAndOptionalRewardsFallBackToTheSettingsOnlyWhenAbsent) {
    Stages settings;
    settings.GameplayRewards = {{RewardData::RewardType::Currency, "currency.coins", "", 40}};
    settings.GameplayOptoinalRewrads = {{25.0f, {RewardData::RewardType::Currency, "currency.gems", "", 1}}};
    Stages::StageData stage;
    // Addresses are compared to show that the getter hands back the settings' own list and not a
    // copy. The settings must therefore outlive any use of the result.
    EXPECT_EQ(&stage.GetWinRewards(settings), &settings.GameplayRewards);
    EXPECT_EQ(&stage.GetOptionalRewards(settings), &settings.GameplayOptoinalRewrads);
    // An optional that holds an empty list differs from one that holds nothing. Only the latter
    // falls back, so a stage can switch its win rewards off.
    stage.WinRewards.emplace();  // present but empty: the stage grants none
    EXPECT_TRUE(stage.GetWinRewards(settings).empty());
}

TEST_F(StagesFile, TotalWavesSkipBonusWavesAndMilestonesFollow) {
    // Ten waves of enemies with two gold-rush waves among them, and one wave without groups.
    std::string waves;
    // Twelve waves are written, with those at index 3 and 8 led by a "Diamond" group, which marks
    // them as bonus waves. The comma goes before every wave but the first to keep the JSON list
    // valid.
    for (int i = 0; i < 12; ++i) {
        const bool bonus = i == 3 || i == 8;
        waves += std::string(i ? "," : "") + R"({"Enemies":[{"Type":{"Type":")" + (bonus ? "Diamond" : "Basic") +
                 R"("},"Amount":3}]})";
    }
    // The thirteenth wave has no groups and counts as a normal one, so the total is 10 + 1 = 11.
    waves += R"(,{"Enemies":[]})";
    content.WriteAsset("Levels/s1", "LevelData", R"({"Waves":[)" + waves + "]}");
    content.WriteAsset("Stages", "Stages", R"({"StagesInformation":[{"LevelData":"Levels/s1"},{"LevelData":"Levels/none"}]})");
    auto stages = Stages::GetFile();
    ASSERT_NE(stages, nullptr);
    const auto& first = stages->StagesInformation.at(0);
    EXPECT_EQ(first.GetTotalWaves(), 11);  // 13 waves, 2 of them bonus waves
    EXPECT_EQ(first.GetWaveMilestone(0), 4);  // 11 / 3 = 3.67 rounds to 4
    // Twice the rounded third, 2 x 4 = 8; rounding 7.33 would give 7.
    EXPECT_EQ(first.GetWaveMilestone(1), 8);
    EXPECT_EQ(first.GetWaveMilestone(2), 11);
    // A stage whose level is missing counts no waves rather than failing.
    EXPECT_EQ(stages->StagesInformation.at(1).GetLevelData(), nullptr);
    EXPECT_EQ(stages->StagesInformation.at(1).GetTotalWaves(), 0);
}

TEST_F(StagesFile, DefaultsOfANewStageList) {
    // An empty object sets no field, so what is read back are the defaults of the type.
    content.WriteAsset("Stages", "Stages", "{}");
    auto stages = Stages::GetFile();
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->FreeUntilFirstWin);
    EXPECT_FLOAT_EQ(stages->LoopFactor, 2.0f);
    EXPECT_FLOAT_EQ(stages->LoopRewardFactor, 7.0f);
    EXPECT_EQ(stages->SkipInLoop, 0);
    EXPECT_EQ(stages->GetDemoLevelData(), nullptr);
}

TEST_F(StagesFile, VariantChoice) {
    // Each variant carries its own EnergyPrice, 1, 2 or 3, and the main list leaves it at 0, so
    // one number tells which list was chosen.
    content.WriteAsset("Stages", "Stages",
                       R"({"FTUEStages":"StageVariants/ftue","PVEDifficultyStages":["StageVariants/easy","StageVariants/hard"]})");
    content.WriteAsset("StageVariants/ftue", "Stages", R"({"EnergyPrice":1})");
    content.WriteAsset("StageVariants/easy", "Stages", R"({"EnergyPrice":2})");
    content.WriteAsset("StageVariants/hard", "Stages", R"({"EnergyPrice":3})");
    auto main = Stages::GetFile();  // the fixed A/B table has neither the short flow nor the first-time list on
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Path(), "Stages");

    // With the short flow on, mode n picks the difficulty variant at n - 1, held within the list:
    // mode 1 gives easy, 2 gives hard, 5 stays at hard and 0 at easy. The short flow is decided
    // before the first-time flag, as the mode 2 case shows: ftue is true there, yet the price is 3
    // and not 1.
    struct Case {
        const char* name;
        bool shortFlow;
        int mode;
        bool ftue;
        int energyPrice;  // tells the lists apart
    } cases[] = {
        {"short flow, mode 1", true, 1, false, 2},
        {"short flow, mode 2", true, 2, true, 3},
        {"short flow, mode past the variants", true, 5, false, 3},
        {"short flow, mode 0 holds at the first", true, 0, false, 2},
        {"first-time list", false, 2, true, 1},
        {"neither", false, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chosen = Stages::SelectVariant(main, c.shortFlow, c.mode, c.ftue);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->EnergyPrice, c.energyPrice);
    }
    // Without a main list there is nothing to read variants from, so the result is null whatever
    // the flags say.
    EXPECT_EQ(Stages::SelectVariant(nullptr, true, 1, true), nullptr);
}

TEST_F(StagesFile, VariantsThatDoNotResolveKeepTheMainList) {
    content.WriteAsset("Stages", "Stages", R"({"FTUEStages":"StageVariants/missing","PVEDifficultyStages":[]})");
    auto main = Stages::GetFile();
    ASSERT_NE(main, nullptr);
    // Pointers are compared, so the caller gets back the very list it passed in, not a reloaded
    // equal one.
    EXPECT_EQ(Stages::SelectVariant(main, true, 1, false), main);  // no difficulty variants
    EXPECT_EQ(Stages::SelectVariant(main, false, 0, true), main);  // first-time list missing
}

}  // namespace
