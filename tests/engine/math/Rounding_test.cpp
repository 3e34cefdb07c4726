// Half-to-even rounding: exact halves go to the even neighbour, everything else to the nearest.
#include "engine/math/Rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Checks rounding to the nearest whole number with ties going to the even one, for a double result
// and for the integer forms. A table covers ties, near ties and large values, and the later tests
// change the processor's rounding mode and pass values that no integer can hold.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndTheRestToTheNearest) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0},    {1.5, 2},   {2.5, 2},    {3.5, 4},         {4.5, 4},           {7.5, 8},
        {12.5, 12},  {-0.5, 0},  {-1.5, -2},  {-2.5, -2},       {-3.5, -4},         {2.4999, 2},
        {2.5001, 3}, {-2.5001, -3}, {0.0, 0}, {-0.2, 0},        {1e15 + 0.5, 1e15}, {4503599627370495.5, 4503599627370496},
        {9.0, 9},    {-7.0, -7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
        EXPECT_EQ(RoundToInt64HalfEven(c.value), static_cast<std::int64_t>(c.expected)) << c.value;
    }
    // Float halves that game values produce (2.5 damage, a tick of 0.5 x 5, a 1.25 x 10 crate).
    EXPECT_EQ(RoundToIntHalfEven(2.5f), 2);
    EXPECT_EQ(RoundToIntHalfEven(0.5f * 5.0f), 2);
    EXPECT_EQ(RoundToIntHalfEven(1.25 * 10.0), 12);
    EXPECT_EQ(RoundToIntHalfEven(1.5 * 5.0), 8);
    EXPECT_EQ(RoundToIntHalfEven(1.5 * 3.0), 4);
}

TEST(Rounding, DoesNotDependOnTheRoundingModeInForce) {
    // The rounding mode belongs to the thread and outlasts the test, so it is saved here and put
    // back after the loop.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        // Under FE_UPWARD a function such as std::nearbyint would turn 2.5 into 3, so the result
        // cannot be left to the mode in force.
        EXPECT_EQ(RoundHalfEven(2.5), 2);
        EXPECT_EQ(RoundHalfEven(3.5), 4);
        EXPECT_EQ(RoundHalfEven(-2.5), -2);
        EXPECT_EQ(RoundHalfEven(2.6), 3);
    }
    std::fesetround(saved);
}

TEST(Rounding, IntegerFormsSaturateAndNonFiniteValuesStayPut) {
    // Converting a double beyond the range of int is undefined in C++, so the limits have to be
    // applied before the cast. NaN has no nearest end and becomes 0.
    EXPECT_EQ(RoundToIntHalfEven(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToIntHalfEven(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToIntHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundToIntHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace engine
