// Tests of the blessing design data: the value at a level with and without a top level, the
// blessing-to-modifier mapping, and the lookups of both assets.
#include "src/gamedata/Blessings/BlessingsSettings.h"

#include <gtest/gtest.h>

#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "tests/gamedata/Blessings/MetaBonusFixture.h"

namespace {

using testsupport::MetaBonusTest;

// Checks the value a blessing gives at a level, and how blessings and their modifiers are found by
// id. The value cases need no asset: they build the data in memory with this helper, which sets
// the base value, growth and top level and leaves the other fields at their defaults. The asset
// cases write JSON through the shared fixture and read it back through the static lookups, which
// they also try before the asset exists.
BlessingsSettings::BlessingData Data(float baseValue, float growth, int maxLevel) {
    BlessingsSettings::BlessingData data;
    data.BaseValue = baseValue;
    data.Growth = growth;
    data.MaxLevel = maxLevel;
    return data;
}

TEST(BlessingsSettingsTest, ValueGrowsByBaseTimesGrowthPerLevelWithinTheTopLevel) {
    struct Case {
        const char* name;
        float baseValue;
        float growth;
        int maxLevel;
        int level;
        float value;
    };
    // The value is base + base x growth x level, after the level has been held between 0 and the
    // top level: 10 + 10 x 0.5 x 3 = 25 for level 7 with top level 3. A negative top level removes
    // the upper limit but not the lower one, so level 6 gives 40 and level -1 gives 10.
    const Case cases[] = {
        {"level 0 is the base value", 10, 0.5f, 3, 0, 10},
        {"each level adds base x growth", 10, 0.5f, 3, 1, 15},
        {"the top level", 10, 0.5f, 3, 3, 25},
        {"levels past the top count as the top", 10, 0.5f, 3, 7, 25},
        {"a negative level counts as 0", 10, 0.5f, 3, -2, 10},
        {"a top level of 0 never grows", 4, 1.0f, 0, 5, 4},
        {"no top level: the level is not capped", 10, 0.5f, -1, 6, 40},
        {"no top level, stored at -1", 10, 0.5f, -1, -1, 10},
        // Stored at its negative top level, the blessing still gives its base value.
        {"no top level, stored at -3", 10, 0.5f, -3, -3, 10},
        {"negative growth shrinks", 10, -0.25f, 2, 2, 5},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Data(c.baseValue, c.growth, c.maxLevel).GetValue(c.level), c.value) << c.name;
    }
}

class BlessingsAssetTest : public MetaBonusTest {};

TEST_F(BlessingsAssetTest, SolveNamesTheFirstEntrysModifierAndOtherwiseTheBlessingItself) {
    // Without the asset every blessing stands for itself.
    EXPECT_EQ(BlessingsSolverData::Solve("blessing.a"), "blessing.a");
    // These misses must not stick, because the same lookup has to find the asset written next.
    EXPECT_EQ(BlessingsSolverData::GetFile(), nullptr);

    WriteBlessingSolver({{"blessing.a", "modifier.a"},
                         {"blessing.a", "modifier.later"},
                         {"blessing.empty", ""},
                         {"blessing.empty", "modifier.second"}});
    struct Case {
        const char* blessing;
        const char* modifier;
    };
    // Ids are compared with their case, so Blessing.A does not match blessing.a and comes back as
    // it was given.
    const Case cases[] = {
        {"blessing.a", "modifier.a"},
        // The first entry decides, also when its modifier id is empty.
        {"blessing.empty", "blessing.empty"},
        {"blessing.none", "blessing.none"},
        {"Blessing.A", "Blessing.A"},
    };
    for (const Case& c : cases) EXPECT_EQ(BlessingsSolverData::Solve(c.blessing), c.modifier) << c.blessing;
}

TEST_F(BlessingsAssetTest, SettingsReadEveryFieldAndFindTheFirstBlessingOfAnId) {
    EXPECT_EQ(BlessingsSettings::GetFile(), nullptr);
    // The second entry shares the id but has other figures, so a lookup that took the last match
    // would return a base value of 9.
    WriteBlessings({Blessing("blessing.a", 2.5f, 0.5f, 4, "Gain [Value]", "Sprites/a", "A"),
                    Blessing("blessing.a", 9, 0, 1)},
                   7, 90.0f);
    const auto settings = BlessingsSettings::GetFile();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->RunsPerLevel, 7);
    EXPECT_FLOAT_EQ(settings->RunTime, 90.0f);
    ASSERT_EQ(settings->Blessings.size(), 2u);
    const auto* found = settings->FindBlessing("blessing.a");
    ASSERT_NE(found, nullptr);
    // The result points into the settings' own list and is not a copy, so the settings must stay
    // alive while it is used.
    EXPECT_EQ(found, &settings->Blessings[0]);
    EXPECT_EQ(found->Title, "A");
    EXPECT_EQ(found->Description, "Gain [Value]");
    EXPECT_EQ(found->Icon, "Sprites/a");
    EXPECT_FLOAT_EQ(found->BaseValue, 2.5f);
    EXPECT_FLOAT_EQ(found->Growth, 0.5f);
    EXPECT_EQ(found->MaxLevel, 4);
    EXPECT_EQ(settings->FindBlessing("blessing.b"), nullptr);
}

}  // namespace
