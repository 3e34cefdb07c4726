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

}  // namespace engine
