// Tests of the skill data: level growth of damage, range and charges, and the skill lookups.
#include "src/gamedata/Design/Pieces/SkillData.h"

#include <gtest/gtest.h>

#include "tests/gamedata/PieceContentFixture.h"

namespace {

using testsupport::PieceContentTest;

// Checks how a skill's level becomes numbers and how skill files are looked up. The first tests
// parse a skill from inline JSON and read its stats at several levels, so they need no file. The
// last one writes skill assets through the fixture's content first and then queries the static
// lookups by id.
class SkillDataTest : public PieceContentTest {};

TEST_F(SkillDataTest, FormulasGrowTheStatsFromStepZero) {
    const auto skill = Read<SkillData>(R"({
        "Stats":{"Damage":50,"TickDamage":5,"BlastRadius":2,"TickRadius":1,"BaseAmount":3},
        "DamageFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.0}},
        "RangeFormula":{"Formula":4,"PowerFunctionParameters":{"Exponent":1.0}}})");
    // Level 1 is step 0, so the base comes back unchanged. Level 3 is step 2: 50 x 2^2 = 200.
    EXPECT_FLOAT_EQ(skill.GetDamage(1), 50.0f);
    EXPECT_FLOAT_EQ(skill.GetDamage(3), 200.0f);
    // Tick damage shares the damage formula: 5 x 2^1 = 10 at level 2.
    EXPECT_FLOAT_EQ(skill.GetTickDamage(2), 10.0f);
    EXPECT_FLOAT_EQ(skill.GetRange(1), 2.0f);  // power function: base x (step + 1)
    EXPECT_FLOAT_EQ(skill.GetRange(3), 6.0f);
    EXPECT_FLOAT_EQ(skill.GetTickRange(2), 2.0f);
    EXPECT_EQ(skill.GetAmount(1), 3);  // formula None: the base amount at every level
    EXPECT_EQ(skill.GetAmount(9), 3);
}

TEST_F(SkillDataTest, AmountRoundsDown) {
    // 1 x 2.99^(level - 1): 2.99 at level 2, 8.94 at level 3.
    const auto skill = Read<SkillData>(R"({"Stats":{"BaseAmount":1},
        "AmountFormula":{"Formula":3,"ExponentialGrowthParameters":{"GrowthRate":2.99}}})");
    EXPECT_EQ(skill.GetAmount(1), 1);
    // Rounding to the nearest would give 3 here and 9 at level 3.
    EXPECT_EQ(skill.GetAmount(2), 2);
    EXPECT_EQ(skill.GetAmount(3), 8);
}

TEST_F(SkillDataTest, SkillFilesAreFoundById) {
    content.WriteAsset("Skills/items.mine", "SkillData",
                       R"({"Id":"items.mine","SkillPlacementType":0,"DamageType":3,"Stats":{"Damage":80}})");
    content.WriteAsset("Skills/items.freeze", "SkillData", R"({"Id":"items.freeze","SkillPlacementType":1})");
    EXPECT_EQ(SkillData::GetFiles().size(), 2u);
    const auto mine = SkillData::GetSkill("items.mine");
    ASSERT_TRUE(mine);
    // The enum is stored as a number: 0 reads as Path and 1 as Grid.
    EXPECT_EQ(mine->SkillPlacementType, SkillData::SkillType::Path);
    EXPECT_EQ(mine->DamageType, DamageType::Fire);
    EXPECT_FLOAT_EQ(mine->GetDamage(1), 80.0f);
    EXPECT_EQ(SkillData::GetSkill("items.freeze")->SkillPlacementType, SkillData::SkillType::Grid);
    // An unknown id gives an empty result, which callers must test before dereferencing.
    EXPECT_FALSE(SkillData::GetSkill("items.none"));
}

}  // namespace
