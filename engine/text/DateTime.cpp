// Calendar arithmetic of DateTime, the device clock and its test replacement.
#include "engine/text/DateTime.h"

#include "engine/text/DateFormat.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

// Implements a date as a single count of 100-nanosecond ticks from 0001-01-01 together with a
// kind. Year, month and day are not stored but worked out from the day number by CivilFromDays,
// and DaysFromCivil makes the way back. Arithmetic ends in a constructor that rejects results
// outside the supported years, while conversions between UTC and local time clamp to the limits
// instead. The time and the zone offset come from the system unless a replacement clock is set,
// which is shared state behind a mutex. Text goes through DateFormat.
constexpr std::int64_t kDaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. An era is 400 such years, or 146097 days. For 2000-03-01 the era is 5 and
    // the day within it 0, giving 5 * 146097 - 719468 = 11017 days since 1970.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Gives the days before a month counted from March: 0 for March, 31 for April and 61 for May,
    // without a table.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil: 11017 leads back to era 5, day 0, and so to 2000-03-01.
CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day that ends the
    // fourth year: (1460 - 1) / 365 gives year 3, where a plain division would already give 4.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

CivilDate CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        throw std::out_of_range("DateTime: the result lies outside the years 1 to 9999");
    }
    return ticks;
}

std::int64_t DateTicks(int year, int month, int day) {
    // The order of the tests matters: DaysInMonth throws its own error for a bad month, so the
    // month is checked first.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw std::out_of_range("DateTime: year, month or day out of range");
    }
    return (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970) *
           TimeSpan::TicksPerDay;
}

struct DeviceClock {
    std::mutex mutex;
    // Empty means the system clock and time zone are in use; localOffset counts only while this is
    // set.
    std::function<DateTime()> utcNow;
    TimeSpan localOffset;
};

DeviceClock& TheClock() {
    static DeviceClock clock;
    return clock;
}

struct ClockReading {
    std::function<DateTime()> utcNow;
    TimeSpan localOffset;
};

// Copies the clock so that the callback runs after the lock is released. Otherwise a callback that
// converts to local time would lock the same mutex again and hang.
ClockReading ReadClock() {
    DeviceClock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    return {clock.utcNow, clock.localOffset};
}

// The device time zone's offset from UTC at a UTC instant.
TimeSpan SystemOffsetAt(std::int64_t utcTicks) {
    const auto seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return TimeSpan::Zero();
    }
    // tm_gmtoff is the number of seconds east of UTC at that instant, daylight saving included:
    // 7200 for a zone two hours ahead.
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

TimeSpan OffsetAt(std::int64_t utcTicks) {
    const ClockReading reading = ReadClock();
    return reading.utcNow ? reading.localOffset : SystemOffsetAt(utcTicks);
}

// Used by the zone conversions, where an offset can push a date near either limit out of range;
// they stop at the limit, unlike CheckedTicks, which throws.
std::int64_t Clamped(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : _ticks(DateTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw std::out_of_range("DateTime: hour, minute, second or millisecond out of range");
    }
    _ticks = DateTicks(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    if (const ClockReading reading = ReadClock(); reading.utcNow) {
        // The result is marked as UTC whatever kind the callback returned, so ToLocalTime does
        // apply the offset.
        return reading.utcNow().SpecifyKind(DateTimeKind::Utc);
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t ticks = UnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * TimeSpan::TicksPerSecond +
                               now.tv_nsec / 100;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetClockForTests(std::function<DateTime()> utcNow, TimeSpan localOffset) {
    DeviceClock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    clock.utcNow = std::move(utcNow);
    clock.localOffset = localOffset;
}

// An empty function switches both UtcNow and the zone offset back to the system.
void DateTime::ResetClock() { SetClockForTests(nullptr, TimeSpan::Zero()); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw std::out_of_range("DateTime: month out of range");
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// This and the next two each repeat the whole conversion; code that needs several fields can call
// CivilOf once, as AddMonths does.
int DateTime::Year() const { return CivilOf(_ticks).year; }
int DateTime::Month() const { return CivilOf(_ticks).month; }
int DateTime::Day() const { return CivilOf(_ticks).day; }

// The added 1 makes day 0 a Monday in a numbering where Sunday is 0. The type is written with its
// namespace because the method of the same name hides it.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const int year = Year();
    return static_cast<int>((_ticks - DateTicks(year, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

// Weeks start on Monday, and week 1 is the one holding January 1, however short. In 2023 January 1
// was a Sunday, so daysFromMonday is 6: that day is in week 1 and January 2 in week (1 + 6) / 7 +
// 1 = 2.
int DateTime::WeekOfYear() const {
    const DateTime firstOfYear(Year(), 1, 1);
    const int daysFromMonday = (static_cast<int>(firstOfYear.DayOfWeek()) + 6) % 7;
    return (DayOfYear() - 1 + daysFromMonday) / 7 + 1;
}

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }

DateTime DateTime::Add(TimeSpan span) const {
    std::int64_t ticks = 0;
    // Catches overflow of the 64-bit sum itself, which could otherwise wrap to a value that looks
    // valid; the constructor then checks the range of years.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks)) {
        throw std::out_of_range("DateTime: the result lies outside the years 1 to 9999");
    }
    return DateTime(ticks, _kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
DateTime DateTime::AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

DateTime DateTime::AddMonths(int months) const {
    // Keeps the int arithmetic below from overflowing. The supported years span fewer than 120000
    // months, so no shift with a valid result is refused.
    if (months < -120000 || months > 120000) {
        throw std::out_of_range("DateTime: months out of range");
    }
    const CivilDate date = CivilOf(_ticks);
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    // An index below 12 means a year before 1. It has to be rejected before DaysInMonth, because a
    // negative index can give a month below 1.
    if (index < 12 || year > 9999) {
        throw std::out_of_range("DateTime: the result lies outside the years 1 to 9999");
    }
    // Shortens the day to fit the target month: 2024-01-31 plus one month is 2024-02-29. Going
    // back a month then gives January 29, so the step is not always reversible.
    const int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DateTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) {
        throw std::out_of_range("DateTime: years out of range");
    }
    // The limit on years keeps this product within the range AddMonths accepts. February 29 plus
    // one year becomes February 28.
    return AddMonths(years * 12);
}

// A value of a kind other than Local is taken as UTC.
DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(Clamped(_ticks + OffsetAt(_ticks).Ticks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset belongs to the UTC instant we are looking for: guess it, then correct once,
    // which settles every instant outside the hour of a clock change.
    std::int64_t utc = _ticks - OffsetAt(_ticks).Ticks();
    // With a fixed offset of two hours, local 12:00 gives 10:00 in both steps. The guess is
    // clamped so that the offset is looked up at a valid instant.
    utc = _ticks - OffsetAt(Clamped(utc)).Ticks();
    return DateTime(Clamped(utc), DateTimeKind::Utc);
}

std::string DateTime::ToString() const { return DateFormat::Format(*this, "G", CultureInfo::Current()); }

std::string DateTime::ToString(std::string_view format) const {
    return DateFormat::Format(*this, format, CultureInfo::Current());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    return DateFormat::Format(*this, format, culture);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             const CultureInfo& culture) {
    return DateFormat::Parse(text, format, culture);
}

// Uses the invariant culture and not the current one, so text stored under one culture can be read
// under another. ParseStored has to keep the same format and culture.
std::string DateTime::ToStoredText() const { return DateFormat::Format(*this, StoredFormat, CultureInfo::Invariant()); }

std::optional<DateTime> DateTime::ParseStored(std::string_view text) {
    return DateFormat::Parse(text, StoredFormat, CultureInfo::Invariant());
}

}  // namespace engine
