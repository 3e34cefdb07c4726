// The order in which the towers a picked card concerns play their effect: top-left first when
// sorted, then played a row at a time from the bottom-right.
#include <gtest/gtest.h>

#include <vector>

#include "src/matchui/BoardEffects/PiecesIteratorEffect.h"

namespace {

using Rows = std::vector<std::vector<int>>;

TEST(PiecesIteratorEffect, SortsTopLeftFirstAndPlaysRowsFromTheBottom) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> positions;
        std::vector<int> sorted;
        Rows rows;
    } cases[] = {
        {"none", {}, {}, {}},
        {"one row, left to right", {{2, 0, 1}, {0, 0, 1}, {1, 0, 1}}, {1, 2, 0}, {{0, 2, 1}}},
        {"three rows", {{0, 0, 0}, {1, 0, 2}, {0, 0, 2}, {0, 0, -3}}, {2, 1, 0, 3}, {{3}, {0}, {1, 2}}},
        // Rows compare z only: a tower further left but lower comes after the higher row.
        {"higher first", {{-5, 0, 1}, {5, 0, 4}}, {1, 0}, {{0}, {1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PiecesIteratorEffect::SortTopLeftFirst(c.positions), c.sorted);
        EXPECT_EQ(PiecesIteratorEffect::BottomUpRows(c.positions), c.rows);
    }
}

TEST(PiecesIteratorEffect, RowsAreEqualZWithinARelativeTolerance) {
    EXPECT_TRUE(PiecesIteratorEffect::SameRow(1000.0f, 1000.0001f));
    EXPECT_FALSE(PiecesIteratorEffect::SameRow(1.0f, 1.001f));
    EXPECT_TRUE(PiecesIteratorEffect::SameRow(0.0f, 0.0f));
    EXPECT_FALSE(PiecesIteratorEffect::SameRow(0.0f, 1e-30f));
}

}  // namespace
