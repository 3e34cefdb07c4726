// Rounding of game numbers to whole numbers: half to even ("banker's" rounding, 2.5 -> 2 and
// 3.5 -> 4), which cash crates, coin bombs, ticks and quest counters use.
#pragma once

#include <cstdint>

namespace engine {

// The nearest whole number; an exact half goes to the even neighbour. Infinities and NaN
// come back unchanged.
double RoundHalfEven(double value);
// The same as an integer, saturated at the ends of the int range (NaN gives 0).
int RoundToIntHalfEven(double value);
std::int64_t RoundToInt64HalfEven(double value);
// a + b, saturated at the ends of the int range instead of overflowing (counters that only grow,
// such as quest totals of damage, reach the end of the range in long play).
inline int AddSaturated(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

}  // namespace engine
