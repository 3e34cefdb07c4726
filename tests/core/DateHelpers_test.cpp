// Tests of the real-time clock with its offset, the duration texts and the current-date texts.
#include "src/core/DateHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/FakeClock.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Puts the offset back even when an expectation fails.
class OffsetScope {
public:
    // The offset is a static shared by all callers. The destructor sets it to zero, not to its
    // earlier value, so a nested scope would also end the outer one's offset.
    explicit OffsetScope(TimeSpan offset) { DateHelpers::TimeOffset = offset; }
    ~OffsetScope() { DateHelpers::TimeOffset = TimeSpan::Zero(); }
};

TEST(DateHelpersClock, NowAndTodayFollowTheDeviceClockPlusTheOffset) {
    // The clock's zone lies two hours from UTC, so a UTC reading could not pass for the local
    // time.
    testsupport::FakeClock clock(DateTime(2024, 3, 7, 23, 30, 15, 250), TimeSpan(2, 0, 0));
    EXPECT_EQ(DateHelpers::Now(), DateTime(2024, 3, 7, 23, 30, 15, 250)) << "local time, not UTC";
    EXPECT_EQ(DateHelpers::Today(), DateTime(2024, 3, 7));

    // 23:30:15 plus 45 minutes is 00:15:15 on the next day, so Today has to move on as well.
    clock.Advance(TimeSpan(0, 45, 0));
    EXPECT_EQ(DateHelpers::Now(), DateTime(2024, 3, 8, 0, 15, 15, 250));
    EXPECT_EQ(DateHelpers::Today(), DateTime(2024, 3, 8));

    OffsetScope offset(TimeSpan(1, 0, 0));
    EXPECT_EQ(DateHelpers::Now(), DateTime(2024, 3, 8, 1, 15, 15, 250));
    // The offset is added to the device's midnight and the sum is not cut back to a date. Today is
    // therefore 01:00 here, and comparing it with a plain date fails while an offset is set.
    EXPECT_EQ(DateHelpers::Today(), DateTime(2024, 3, 8, 1, 0, 0)) << "midnight plus the offset";
}

TEST(DateHelpersClock, CurrentDateTextsIgnoreTheOffset) {
    testsupport::FakeClock clock(DateTime(2024, 3, 7, 9, 5, 1, 900));
    // Three days of offset would show up as 2024-03-10 if the texts used it.
    OffsetScope offset(TimeSpan(3, 0, 0, 0));
    // These cultures write dates differently, yet the text must be the same in each. The 900
    // milliseconds are dropped, not rounded up to 02.
    for (const char* cultureName : {"en-US", "de-DE", "ja-JP"}) {
        testsupport::CultureScope culture(cultureName);
        EXPECT_EQ(DateHelpers::GetCurrentDateTimeString(), "2024-03-07 09:05:01") << cultureName;
        EXPECT_EQ(DateHelpers::GetCurrentDateString(), "2024-03-07") << cultureName;
        EXPECT_EQ(DateHelpers::GetCurrentTimeString(), "09:05:01") << cultureName;
    }
}

TEST(DateHelpersClock, StoredDateTimeTextParsesBackInItsOwnForm) {
    testsupport::FakeClock clock(DateTime(2024, 12, 31, 23, 59, 59));
    // The text is read back with the same format constant and the invariant culture, so it does
    // not depend on the device's settings.
    const auto parsed = DateTime::ParseExact(DateHelpers::GetCurrentDateTimeString(), DateHelpers::DateTimeFormat,
                                             engine::CultureInfo::Invariant());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, DateTime(2024, 12, 31, 23, 59, 59));
}

struct DurationCase {
    float seconds;
    const char* full;      // without days
    const char* withDays;
    const char* minimal;
};

TEST(DateHelpersDurations, FullAndMinimalForms) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The minimal form leaves out leading units
    // that are zero but always keeps the seconds: 61 gives "01:01" and 0 gives "00".
    const DurationCase cases[] = {
        {0.0f, "00:00:00", "00:00:00:00", "00"},
        {59.9f, "00:00:59", "00:00:00:59", "59"},  // seconds are floored
        {61.0f, "00:01:01", "00:00:01:01", "01:01"},
        {3600.0f, "01:00:00", "00:01:00:00", "01:00:00"},
        {86399.0f, "23:59:59", "00:23:59:59", "23:59:59"},
        {86400.0f, "00:00:00", "01:00:00:00", "01:00:00:00"},  // hours count modulo 24 without days
        {90061.0f, "01:01:01", "01:01:01:01", "01:01:01:01"},
        {8640000.0f, "00:00:00", "100:00:00:00", "100:00:00:00"},  // at least two digits, not at most
    };
    for (const DurationCase& c : cases) {
        EXPECT_EQ(DateHelpers::SecondsToFullTimeString(c.seconds, false), c.full) << c.seconds;
        EXPECT_EQ(DateHelpers::SecondsToFullTimeString(c.seconds, true), c.withDays) << c.seconds;
        EXPECT_EQ(DateHelpers::SecondsToMinimalTimeString(c.seconds), c.minimal) << c.seconds;
    }
}

TEST(DateHelpersDurations, AbsurdInputGivesTextNotACrash) {
    // NaN fails every ordered comparison, so it slips past simple range checks. Here it has to
    // read as zero seconds.
    EXPECT_EQ(DateHelpers::SecondsToMinimalTimeString(std::nanf("")), "00");
    // This is near the largest float and far beyond any integer type in common use, where a plain
    // conversion would be undefined in C++. Only the presence of a text is checked, not its
    // digits.
    EXPECT_FALSE(DateHelpers::SecondsToFullTimeString(3.0e38f, true).empty());
}

}  // namespace
