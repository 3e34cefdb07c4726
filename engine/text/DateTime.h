// Calendar dates and times in ticks of 100 ns since 0001-01-01, with their kind (local, UTC),
// the device clock (replaceable in tests), calendar arithmetic, text forms and the one
// culture-independent text form in which dates are stored.
#pragma once

#include "engine/text/CultureInfo.h"
#include "engine/text/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    // The form in which dates are stored: invariant culture whatever the device's, so a change
    // of culture between two runs cannot make stored dates unreadable.
    static constexpr std::string_view StoredFormat = "MM/dd/yyyy hh:mm:ss.fff tt";

    // 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Invalid fields or ticks throw std::out_of_range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();     // local time of the device clock
    static DateTime UtcNow();  // UTC time of the device clock
    static DateTime Today();   // local date at midnight

    // Replaces the device clock: utcNow gives the current UTC time, and local time is UTC plus
    // the fixed localOffset, so day rollovers can be tested independently of the time zone.
    static void SetClockForTests(std::function<DateTime()> utcNow, TimeSpan localOffset = TimeSpan::Zero());
    static void ResetClock();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Week of the year with weeks starting on Monday and week 1 the one holding 1 January, so
    // 1 January is always in week 1 and 31 December falls in week 53 or, rarely, 54.
    int WeekOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // Results outside 0001..9999 throw std::out_of_range. Fractional amounts are rounded to
    // the nearest millisecond.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Keeps the time of day; the day is clamped to the length of the new month (31 Jan + 1 month is 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    // An unspecified time counts as UTC for ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

    // Compares the instants' ticks only, whatever their kinds.
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    // Custom formats ("yyyy-MM-dd HH:mm:ss") or the one-letter forms d, t, T, g, G, s and u.
    // '/' and ':' stand for the culture's separators; malformed formats throw FormatError.
    std::string ToString() const;  // "G" in the current culture
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // Parses text written exactly in the given format; nullopt when it does not match or names
    // no valid date. Fields the format lacks default to 0001-01-01 00:00:00.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              const CultureInfo& culture);

    std::string ToStoredText() const;
    static std::optional<DateTime> ParseStored(std::string_view text);

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
