// A signed duration in ticks of 100 nanoseconds, with its day, hour, minute, second and
// millisecond parts and totals.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// Holds a duration as one signed 64-bit tick count, from which the parts and totals are computed
// on demand. Parts use integer division and remainder, while totals divide as double and keep the
// fraction. The compound assignments go through the binary operators and so share their overflow
// checks. Comparison is by tick count alone.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    // The 64-bit type matters from the hour up: 36,000,000,000 ticks do not fit in 32 bits.
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    // Four or five ints start at days, three at hours: (1, 2, 3) is 01:02:03, but (1, 2, 3, 4) is
    // 1.02:03:04.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // Fractional values are rounded to the nearest millisecond; out of range throws std::out_of_range.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    // Exact to the tick, with no rounding to milliseconds.
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    // Parts: truncated toward zero and carrying the sign of the span.
    int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // Division and remainder both keep the sign, so -90 minutes gives Hours() -1 and Minutes()
    // -30.
    int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // Counts beyond 2^53 ticks, about 28 years, may be rounded when converted to double.
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }

    TimeSpan operator-() const { return TimeSpan(-_ticks); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    // If the sum throws, the assignment never runs and this span keeps its value.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", the constant form.
    std::string ToString() const;

private:
    std::int64_t _ticks = 0;
};

}  // namespace engine
