// Duration arithmetic with overflow checks and the constant text form.
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// Makes durations from fractional units or int parts, adds and subtracts them, and prints them.
// The fractional factories share one helper, which scales to milliseconds, rounds, checks the
// range and only then makes ticks. Sums, differences and scaled values that do not fit the 64-bit
// tick count throw std::out_of_range. Printing splits the magnitude by the class's tick constants
// and puts the sign in front.
TimeSpan FromScaled(double value, double ticksPerUnit) {
    // NaN compares false with everything, so the range test below would let it through to the
    // cast.
    if (std::isnan(value)) {
        throw std::out_of_range("TimeSpan: value is not a number");
    }
    // Rounded to whole milliseconds, away from zero at the half.
    const double millis = value * (ticksPerUnit / TimeSpan::TicksPerMillisecond);
    // The cast below truncates toward zero, so the half carries the value's sign: -2.5 ms becomes
    // -3.0 and then -30,000 ticks.
    const double rounded = millis + (value >= 0 ? 0.5 : -0.5);
    // The integer quotient, 922337203685477, is exact as a double, so a value that passes can be
    // multiplied back to ticks without overflow. Infinities fail the test too.
    const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond);
    if (rounded > limit || rounded < -limit) {
        throw std::out_of_range("TimeSpan: value is too large");
    }
    return TimeSpan(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every int part fits easily: the largest sum is below 2^63.
    _ticks = static_cast<std::int64_t>(days) * TicksPerDay + static_cast<std::int64_t>(hours) * TicksPerHour +
             static_cast<std::int64_t>(minutes) * TicksPerMinute + static_cast<std::int64_t>(seconds) * TicksPerSecond +
             static_cast<std::int64_t>(milliseconds) * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double days) { return FromScaled(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromScaled(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromScaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromScaled(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromScaled(milliseconds, TicksPerMillisecond); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    // The builtin reports overflow instead of running into the undefined behaviour of a signed
    // sum.
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) {
        throw std::out_of_range("TimeSpan: sum is too large");
    }
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
        throw std::out_of_range("TimeSpan: difference is too large");
    }
    return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that the smallest span prints too.
    const bool negative = _ticks < 0;
    // Unsigned subtraction wraps, so -1 gives 1 and the minimum gives 2^63, which a signed
    // negation could not hold.
    const std::uint64_t ticks = negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = ticks / TicksPerDay;
    const std::uint64_t rest = ticks % TicksPerDay;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days > 0) {
        length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.", static_cast<unsigned long long>(days));
    }
    length += std::snprintf(buffer + length, sizeof buffer - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(rest / TicksPerHour),
                            static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                            static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    // A second has 10^7 ticks, hence seven digits with leading zeros: 1 ms prints as ".0010000".
    if (const std::uint64_t fraction = rest % TicksPerSecond; fraction > 0) {
        std::snprintf(buffer + length, sizeof buffer - length, ".%07llu", static_cast<unsigned long long>(fraction));
    }
    return buffer;
}

}  // namespace engine
