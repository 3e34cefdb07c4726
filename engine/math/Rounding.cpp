// Half-to-even rounding, independent of the floating-point rounding mode in force.
#include "engine/math/Rounding.h"

#include <cmath>
#include <limits>

namespace engine {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    // Exact for every double: below and value share their exponent range.
    const double fraction = value - below;
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

namespace {

template <class Int>
Int Saturate(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

}  // namespace

int RoundToIntHalfEven(double value) { return Saturate<int>(value); }
std::int64_t RoundToInt64HalfEven(double value) { return Saturate<std::int64_t>(value); }

}  // namespace engine
