// Rectangles: corners, half-open containment and overlap, float and integer forms.
#include "engine/math/Rect.h"
#include "engine/math/IntRect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks rectangles given by a position and a size, in float and integer form. Both treat the
// maximum edges as outside, so rectangles that only touch do not overlap. The float form needs a
// flag before it accepts a negative size, while the integer form sorts its corners by itself.
TEST(Rect, CornersRoundTripThroughMinMax) {
    const Rect rect(1, 2, 3, 4);
    EXPECT_EQ(rect.Min(), Vector2(1, 2));
    EXPECT_EQ(rect.Max(), Vector2(4, 6));
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4));
    // MinMaxRect takes two corners and not a size: (1, 2) and (4, 6) lead back to width 3 and
    // height 4.
    EXPECT_EQ(Rect::MinMaxRect(rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax()), rect);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), rect);
    EXPECT_EQ(ToString(rect), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(Rect, ContainsTheMinimumEdgesButNotTheMaximumOnes) {
    const Rect rect(0, 0, 2, 1);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true}, {{1.999f, 0.999f}, true}, {{2, 0.5f}, false}, {{1, 1}, false},
                          {{-0.001f, 0.5f}, false}, {{1, 0.5f}, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // The negative size spans x from 0 to 2 and y from 0 to 1, yet the point inside counts only
    // when the flag is passed.
    const Rect inverted(2, 1, -2, -1);
    EXPECT_FALSE(inverted.Contains({1, 0.5f}));
    EXPECT_TRUE(inverted.Contains({1, 0.5f}, true));
}

TEST(Rect, OverlapNeedsSharedAreaNotJustATouchingEdge) {
    const Rect rect(0, 0, 2, 2);
    EXPECT_TRUE(rect.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(rect.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));  // inside
    EXPECT_FALSE(rect.Overlaps(Rect(2, 0, 1, 1)));              // touching
    EXPECT_FALSE(rect.Overlaps(Rect(0, 3, 1, 1)));
    // This one covers 1 to 3 on both axes and shares the square from 1 to 2, but without the flag
    // its negative size rules it out.
    EXPECT_FALSE(rect.Overlaps(Rect(3, 3, -2, -2)));
    EXPECT_TRUE(rect.Overlaps(Rect(3, 3, -2, -2), true));
}

TEST(IntRect, CellsFromThePositionUpToButNotIncludingPositionPlusSize) {
    const IntRect rect(1, 1, 2, 3);
    EXPECT_TRUE(rect.Contains({1, 1}));
    EXPECT_TRUE(rect.Contains({2, 3}));
    EXPECT_FALSE(rect.Contains({3, 1}));
    EXPECT_FALSE(rect.Contains({1, 4}));
    EXPECT_EQ(rect.Max(), Vector2Int(3, 4));
    // The centre is a float vector, because an odd size puts it between whole numbers: 1 + 3 / 2 =
    // 2.5.
    EXPECT_EQ(rect.Center(), Vector2(2, 2.5f));
    const IntRect negative(3, 4, -2, -3);
    EXPECT_EQ(negative.Min(), Vector2Int(1, 1));
    EXPECT_TRUE(negative.Contains({1, 1}));
    // They share a single cell, (2, 3), which is already enough.
    EXPECT_TRUE(rect.Overlaps(IntRect(2, 3, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(IntRect(3, 1, 1, 1)));  // touching
}

}  // namespace
}  // namespace engine
