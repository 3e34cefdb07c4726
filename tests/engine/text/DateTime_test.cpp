// Calendar fields and arithmetic, week numbers, durations and the replaceable device clock.
#include "engine/text/DateTime.h"
#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Rows sit where calendar code tends to slip: both ends of the range, the leap day of 2000 (31 +
// 29 = day 60) and the last day of a common year (365) and of a leap year (366).
TEST(DateTime, FieldsRoundTripThroughTicksAcrossTheCalendar) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        engine::DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, 999, DayOfWeek::Tuesday, 60},
        {2023, 12, 31, 12, 0, 0, 0, DayOfWeek::Sunday, 365},
        {2024, 12, 31, 1, 2, 3, 4, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        const DateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        // Built from the tick count alone, so each field below has to be computed back from it.
        const DateTime again(date.Ticks());
        EXPECT_EQ(again.Year(), c.year);
        EXPECT_EQ(again.Month(), c.month);
        EXPECT_EQ(again.Day(), c.day);
        EXPECT_EQ(again.Hour(), c.hour);
        EXPECT_EQ(again.Minute(), c.minute);
        EXPECT_EQ(again.Second(), c.second);
        EXPECT_EQ(again.Millisecond(), c.millisecond);
        EXPECT_EQ(again.DayOfWeek(), c.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(again.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    }
    // A round trip would not notice both directions being off by the same amount. This ties the
    // count to a fixed date.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

// A year divisible by 100 is a leap year only when 400 divides it too, so February 29 fails in
// 1900 and passes in 2000. Results of arithmetic are held to the same range as constructor
// arguments: going below year 1 or past 9999 throws and does not wrap.
TEST(DateTime, InvalidFieldsAndResultsOutsideTheCalendarThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    // MaxTicks itself is the last valid value.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
}

// Adding months keeps the day where the target month has it and otherwise takes that month's last
// day. Adding a year to a February 29 follows the same rule.
TEST(DateTime, ArithmeticKeepsTheTimeOfDayAndClampsTheDayOfMonth) {
    const DateTime start(2024, 1, 31, 10, 30, 0);
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 30, 0));
    // The day is taken from the start date, not from a clamped step in between: going through
    // February 29 would have ended on March 29.
    EXPECT_EQ(start.AddMonths(2), DateTime(2024, 3, 31, 10, 30, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 30, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2025, 2, 28, 10, 30, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    // 1.5 days are 36 hours, so January 31 10:30 moves to February 1 22:30.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 30, 0));
    EXPECT_EQ(start.AddHours(-10.5), DateTime(2024, 1, 31));
    EXPECT_EQ(start.AddSeconds(0.0004), start);  // rounded to the millisecond
    // Half a millisecond rounds up to a whole one, where the 0.4 ms above vanishes.
    EXPECT_EQ(start.AddSeconds(0.0005), start.AddMilliseconds(1));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_EQ(DateTime(2024, 3, 1, 12, 0, 0).Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1, 12, 0, 0).TimeOfDay(), TimeSpan(12, 0, 0));
    EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 0, 0, 0, 1));
}

// The numbering differs from ISO 8601, which puts December 30, 2024 into week 1 of 2025. Here the
// count restarts on January 1, so a week across New Year has two numbers. In 2012 January 1 is a
// Sunday and fills week 1 alone; the other 365 days are 52 weeks and one day, which puts December
// 31 in week 54.
TEST(DateTime, WeeksStartOnMondayAndTheFirstWeekHoldsTheFirstOfJanuary) {
    struct Case {
        int year, month, day;
        int week;
    };
    const Case cases[] = {
        {2024, 1, 1, 1},    // a Monday
        {2024, 1, 7, 1},    // the Sunday after it
        {2024, 1, 8, 2},
        {2024, 12, 29, 52},
        {2024, 12, 30, 53}, // Monday
        {2024, 12, 31, 53},
        {2023, 1, 1, 1},    // a Sunday: week 1 is one day long
        {2023, 1, 2, 2},
        {2022, 1, 1, 1},    // a Saturday
        {2022, 1, 3, 2},
        {2021, 12, 31, 53}, // a Friday in a year that began on a Friday
        {2012, 12, 31, 54}, // a leap year that began on a Sunday ends in week 54
        {2013, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime(c.year, c.month, c.day).WeekOfYear(), c.week) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(TimeSpan, PartsAndTotalsCarryTheSign) {
    // The arguments are days, hours, minutes, seconds and milliseconds. In seconds that is 86400 +
    // 7200 + 180 + 4 + 0.005 = 93784.005.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    const TimeSpan negative = -span;
    // Each part is cut toward zero and keeps the sign, so the parts of a negative span still add
    // up to it. Duration() removes the sign.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Duration(), span);
    // Days appear with a dot when there are any, and the fraction, when not zero, has seven
    // digits, one per decimal place of a tick: 5 ms are 50000 ticks, hence 0050000.
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(negative.ToString(), "-1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, 59).ToString(), "00:00:59");
    // 1.0005 s are 1000.5 ms, which round to 1001 ms.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005), TimeSpan(0, 0, 0, 1, 1));
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::out_of_range);
    // The one-argument constructor takes ticks. Signed overflow is undefined in C++, so the sum
    // has to be checked before it is formed.
    EXPECT_THROW(TimeSpan(INT64_MAX) + TimeSpan(1), std::out_of_range);
}

TEST(DeviceClock, TheTestClockDrivesNowTodayAndTheDayRollover) {
    // 23:30 UTC is already the next day at UTC+1.
    testing::ManualClockScope clock(DateTime(2024, 3, 5, 23, 30, 0), TimeSpan(1, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 5, 23, 30, 0));
    // Kind is checked separately because == ignores it: UTC and local values both compare equal
    // here to dates built without a kind.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 3, 6, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6));

    const DateTime lastCheck = DateTime::Now();
    // Advance() changes the value that the installed clock reads, so no new clock is needed. Local
    // time goes from 00:30 to 23:30 on March 6, and the half hour after that reaches midnight of
    // March 7.
    clock.Advance(TimeSpan(23, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 6));
    clock.Advance(TimeSpan(0, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 7));
    EXPECT_NE(DateTime::Now().Day(), lastCheck.Day());

    EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 3, 5, 13, 0, 0));
    // With the offset of one hour, going to UTC subtracts what going to local time adds.
    EXPECT_EQ(DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2024, 3, 5, 11, 0, 0));
    // Converting a time already of the wanted kind changes nothing.
    const DateTime local = DateTime::Now();
    // Ignoring the kind would add the offset again and turn 00:00 into 01:00.
    EXPECT_EQ(local.ToLocalTime(), local);
}

// The installed clock reads a member of the scope object, so the destructor has to remove it
// before that object is gone.
TEST(DeviceClock, TheRealClockRunsAgainAfterTheTestClockIsRemoved) {
    {
        testing::ManualClockScope clock(DateTime(2001, 1, 1));
        EXPECT_EQ(DateTime::UtcNow().Year(), 2001);
    }
    const DateTime before = DateTime::UtcNow();
    EXPECT_GE(before.Year(), 2024);
    EXPECT_GE(DateTime::UtcNow(), before);
    // The two clock reads happen at slightly different moments, which makes the difference a
    // little negative. Duration() drops the sign, and one second is allowed for the gap.
    EXPECT_LE((DateTime::Now().ToUniversalTime() - DateTime::UtcNow()).Duration(), TimeSpan(0, 0, 1));
}

}  // namespace
}  // namespace engine
