// Tests of the season pass's points per level.
#include "src/gamedata/Design/Meta/PassSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(PassSettings, PointsPerLevelHoldTheLastEntryPastTheList) {
    PassSettings pass;
    pass.PointsPerLevel = {10, 20, 30};
    struct Case {
        int level;
        int points;
    } cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, 30}, {10, 30}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(pass.GetPointsToLevelUp(c.level), c.points);
    }
    pass.PointsPerLevel.clear();
    EXPECT_EQ(pass.GetPointsToLevelUp(0), 0);  // rejected by the content check; no crash here
}

}  // namespace
