// DesignRounding: the float-to-integer conversions that balance formulas name (floor, and
// half to even on the value widened to double), saturating instead of overflowing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

class DesignRounding {
public:
    static std::int32_t FloorToInt(float value) { return _Saturate(std::floor(static_cast<double>(value))); }
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static std::int32_t RoundHalfEvenToInt(float value) { return _Saturate(_HalfEven(static_cast<double>(value))); }

private:
    static double _HalfEven(double value) {
        const double lower = std::floor(value);
        const double fraction = value - lower;
        if (fraction < 0.5) return lower;
        if (fraction > 0.5) return lower + 1.0;
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }

    // Design data can push a formula past the int range or to NaN; a clamped figure keeps
    // costs and counts meaningful where a wrapped one would turn negative.
    static std::int32_t _Saturate(double value) {
        if (std::isnan(value)) return 0;
        constexpr double lowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
        constexpr double highest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
        if (value <= lowest) return std::numeric_limits<std::int32_t>::min();
        if (value >= highest) return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(value);
    }
};
