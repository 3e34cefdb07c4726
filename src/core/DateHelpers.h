// DateHelpers: the clock of every real-time feature (Now, Today) and the texts of durations
// and of the current date and time.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

class DateHelpers {
public:
    // Added to Now and Today; zero, and nothing in the game changes it. Tests move the clock
    // itself instead (engine::DateTime::SetClockForTests, or testsupport::FakeClock).
    static inline engine::TimeSpan TimeOffset{};

    // The form GetCurrentDateTimeString writes; blessing timers are stored in it.
    static constexpr std::string_view DateTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view DateFormat = "yyyy-MM-dd";
    static constexpr std::string_view TimeFormat = "HH:mm:ss";

    // Local date and time now, plus TimeOffset.
    static engine::DateTime Now();
    // Local date at midnight, plus TimeOffset.
    static engine::DateTime Today();

    // "dd:hh:mm:ss" with includeDays, else "hh:mm:ss" with the hours counted modulo 24.
    static std::string SecondsToFullTimeString(float seconds, bool includeDays);
    // The shortest of "dd:hh:mm:ss", "hh:mm:ss", "mm:ss" and "ss" that shows the largest
    // non-zero unit.
    static std::string SecondsToMinimalTimeString(float seconds);

    // Local now without TimeOffset. The date and time text is stored, so it is written in
    // the invariant culture; the other two follow the device culture.
    static std::string GetCurrentDateTimeString();
    static std::string GetCurrentDateString();
    static std::string GetCurrentTimeString();
};
