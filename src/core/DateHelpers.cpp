// DateHelpers: the offset clock, duration texts and current-date texts.
#include "src/core/DateHelpers.h"

#include <cmath>
#include <limits>

#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"

namespace {

// floor(value) as an int, saturating, with NaN as 0, so that absurd durations give absurd
// texts instead of undefined behaviour.
int FloorToInt(float value) {
    // NaN fails every comparison, so it would pass both range checks below and reach the cast.
    if (std::isnan(value)) return 0;
    const float floored = std::floor(value);
    // As a float the int maximum rounds up to 2147483648, hence >=: that value itself no longer
    // fits an int.
    if (floored >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (floored <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(floored);
}

struct Parts {
    int days;
    int hours;
    int minutes;
    int seconds;
};

// Single precision, as the durations come from float timers.
Parts Split(float seconds) {
    // Each fmod drops the larger units before the division: 93784 seconds give 1 day, 2 hours, 3
    // minutes and 4 seconds. For an infinite duration the days saturate, while fmod yields NaN and
    // so 0 for the rest.
    return Parts{FloorToInt(seconds / 86400.0f), FloorToInt(std::fmod(seconds, 86400.0f) / 3600.0f),
                 FloorToInt(std::fmod(seconds, 3600.0f) / 60.0f), FloorToInt(std::fmod(seconds, 60.0f))};
}

constexpr std::string_view DaysForm = "{0:00}:{1:00}:{2:00}:{3:00}";
constexpr std::string_view HoursForm = "{0:00}:{1:00}:{2:00}";
constexpr std::string_view MinutesForm = "{0:00}:{1:00}";
constexpr std::string_view SecondsForm = "{0:00}";

}  // namespace

engine::DateTime DateHelpers::Now() { return engine::DateTime::Now() + TimeOffset; }

engine::DateTime DateHelpers::Today() { return engine::DateTime::Today() + TimeOffset; }

std::string DateHelpers::SecondsToFullTimeString(float seconds, bool includeDays) {
    const Parts parts = Split(seconds);
    if (includeDays) return engine::Text::Format(DaysForm, parts.days, parts.hours, parts.minutes, parts.seconds);
    // Whole days are dropped here: 90000 seconds, or 25 hours, read "01:00:00", against
    // "01:01:00:00" with days.
    return engine::Text::Format(HoursForm, parts.hours, parts.minutes, parts.seconds);
}

std::string DateHelpers::SecondsToMinimalTimeString(float seconds) {
    const Parts parts = Split(seconds);
    // Tested from the largest unit down, so the first non-zero one picks the form, and smaller
    // units stay even when zero: 3600 gives "01:00:00", 90 gives "01:30" and 59.9 gives "59".
    if (parts.days > 0) return engine::Text::Format(DaysForm, parts.days, parts.hours, parts.minutes, parts.seconds);
    if (parts.hours > 0) return engine::Text::Format(HoursForm, parts.hours, parts.minutes, parts.seconds);
    if (parts.minutes > 0) return engine::Text::Format(MinutesForm, parts.minutes, parts.seconds);
    return engine::Text::Format(SecondsForm, parts.seconds);
}

std::string DateHelpers::GetCurrentDateTimeString() {
    // Reads the engine clock directly rather than Now(), which would add TimeOffset.
    return engine::DateTime::Now().ToString(DateTimeFormat, engine::CultureInfo::Invariant());
}

std::string DateHelpers::GetCurrentDateString() { return engine::DateTime::Now().ToString(DateFormat); }

std::string DateHelpers::GetCurrentTimeString() { return engine::DateTime::Now().ToString(TimeFormat); }
