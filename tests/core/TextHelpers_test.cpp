// Tests of the abbreviated number texts, the float texts with decimals, the suffix counter
// and the stored date form, in more than one culture.
#include "src/core/TextHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/BigInteger.h"
#include "tests/support/FakeClock.h"

namespace {

using engine::BigInteger;
using engine::DateTime;

BigInteger Thousands(long mantissa, unsigned powerOf1000) { return mantissa * BigInteger::Pow(1000, powerOf1000); }

struct WholeCase {
    BigInteger number;
    int startLetters;
    int padding;
    const char* expected;
};

TEST(TextHelpersNumbers, AbbreviatesFromTheThresholdInTheCurrentCulture) {
    testsupport::CultureScope culture("en-US");
    const WholeCase cases[] = {
        {0, 10000, 1, "0"},
        {-50000, 10000, 1, "-50,000"},  // negative numbers are never abbreviated
        {9999, 10000, 1, "9,999"},
        {10000, 10000, 1, "10K"},
        {12345, 10000, 1, "12.3K"},
        {1234567, 10000, 1, "1234.6K"},  // a few million stay in thousands
        {9999999, 10000, 1, "10000K"},   // below the next step before rounding
        {12333333, 10000, 1, "12.3M"},
        {10000000, 10000, 1, "10M"},
        {BigInteger::Parse("12345678901"), 10000, 1, "12.3B"},
        {999, 1000, 1, "999"},
        {1500, 1000, 1, "1.5K"},
        {1000000, 1000, 1, "1M"},
        {12345, 10000, 0, "12K"},
        {12345, 10000, -3, "12K"},
        {12345, 10000, 2, "12.35K"},  // 12.345 rounds half away from zero
        {12000, 10000, 3, "12K"},     // trailing zeros and the bare separator go
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(TextHelpers::CustomNumberToText(c.number, c.startLetters, c.padding), c.expected)
            << c.number.ToString() << " from " << c.startLetters << " with " << c.padding;
    }
}

TEST(TextHelpersNumbers, DefaultsAreTenThousandAndOneDecimal) {
    testsupport::CultureScope culture("en-US");
    EXPECT_EQ(TextHelpers::NumberToText(BigInteger(9999)), "9,999");
    EXPECT_EQ(TextHelpers::NumberToText(BigInteger(12345)), "12.3K");
    EXPECT_EQ(TextHelpers::NumberToText(BigInteger(1500), 1000), "1.5K");
    // Built-in integers must not drift to the float overload, which would read the
    // threshold as a number of decimals.
    EXPECT_EQ(TextHelpers::NumberToText(1500, 1000), "1.5K");
    EXPECT_EQ(TextHelpers::NumberToText(12345), "12.3K");
    EXPECT_EQ(TextHelpers::NumberToText(std::int64_t{12333333}), "12.3M");
    EXPECT_EQ(TextHelpers::NumberToText(std::numeric_limits<int>::min()), "-2,147,483,648");
}

TEST(TextHelpersNumbers, WalksTheWholeSuffixTableInOrder) {
    testsupport::CultureScope culture("en-US");
    const std::array<const char*, 31> suffixes{"K",  "M",  "B",  "T",  "Q",  "aa", "ab", "ac", "ad", "ae", "af",
                                               "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq",
                                               "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};
    for (unsigned k = 0; k < suffixes.size(); ++k) {
        EXPECT_EQ(TextHelpers::NumberToText(Thousands(12345, k)), std::string("12.3") + suffixes[k]) << "step " << k;
    }
    EXPECT_EQ(TextHelpers::NumberToText(Thousands(9999, 31)), "9999az");
    // Past "az" the number is printed whole after 31 divisions by 1000, without a suffix.
    EXPECT_EQ(TextHelpers::NumberToText(Thousands(10000, 31)), "10,000");
    EXPECT_EQ(TextHelpers::NumberToText(Thousands(1234567, 31)), "1,234,567");
}

TEST(TextHelpersNumbers, UsesTheSeparatorsOfTheCurrentCulture) {
    testsupport::CultureScope culture("de-DE");
    EXPECT_EQ(TextHelpers::NumberToText(9999), "9.999");
    EXPECT_EQ(TextHelpers::NumberToText(12345), "12,3K");
    EXPECT_EQ(TextHelpers::NumberToText(1234567), "1234,6K");
}

struct FloatCase {
    float number;
    int digits;
    const char* expected;
};

TEST(TextHelpersNumbers, FloatShowsTruncatedDecimalsWithoutTrailingZeros) {
    testsupport::CultureScope culture("en-US");
    const FloatCase cases[] = {
        {12.5f, 2, "12.5"},
        {3.0f, 2, "3"},
        {0.07f, 2, "0.07"},  // the leading zero of the fraction stays
        {2.05f, 2, "2.04"},  // 2.05 - 2 is 0.0499999 in single precision
        {0.999f, 3, "0.999"},
        {12.99f, 1, "12.9"},  // truncated, not rounded
        {12.5f, 0, "12"},
        {12.5f, -2, "12"},
        {1234.5f, 1, "1,234.5"},
        {12345.5f, 1, "12.3K.5"},  // the whole part is abbreviated, the fraction follows
        {-1.5f, 1, "-2.5"},        // the floor, and the fraction counted up from it
        {0.5f, 40, "0.5"},         // absurd digit counts do not overflow
        {3e20f, 1, "300aa"},        // a whole part beyond 64 bits
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(TextHelpers::NumberToText(c.number, c.digits), c.expected) << c.number << " with " << c.digits;
    }
}

TEST(TextHelpersNumbers, FloatKeepsThePointAsDecimalMarkAndNamesNonFiniteValues) {
    {
        testsupport::CultureScope culture("de-DE");
        EXPECT_EQ(TextHelpers::NumberToText(1234.5f, 1), "1.234.5");
    }
    testsupport::CultureScope culture("en-US");
    EXPECT_EQ(TextHelpers::NumberToText(std::nanf(""), 2), "NaN");
    EXPECT_EQ(TextHelpers::NumberToText(std::numeric_limits<float>::infinity(), 2), "Infinity");
}

TEST(TextHelpersSuffix, CountsLikeABase26Number) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "a"}, {"a", "b"}, {"ab", "ac"}, {"az", "ba"}, {"z", "aa"}, {"zz", "aaa"}, {"azz", "baa"}, {"aaz", "aba"},
    };
    for (const auto& [current, next] : cases) {
        EXPECT_EQ(TextHelpers::_GenerateNextSuffix(current), next) << current;
    }
}

TEST(TextHelpersDates, WritesTheFixedFormWhateverTheCulture) {
    struct Case {
        DateTime date;
        const char* expected;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 7, 14, 5, 9, 42), "03/07/2024 02:05:09.042 PM"},
        {DateTime(2024, 12, 31, 0, 0, 0, 0), "12/31/2024 12:00:00.000 AM"},
        {DateTime(2025, 1, 1, 12, 30, 0, 999), "01/01/2025 12:30:00.999 PM"},
    };
    for (const char* cultureName : {"en-US", "de-DE", "ja-JP", "es-ES"}) {
        testsupport::CultureScope culture(cultureName);
        for (const Case& c : cases) {
            EXPECT_EQ(TextHelpers::DateToString(c.date), c.expected) << cultureName;
        }
    }
}

TEST(TextHelpersDates, ReadsBackToTheMillisecondAcrossACultureChange) {
    const DateTime written(2023, 11, 5, 23, 59, 58, 123);
    std::string stored;
    {
        testsupport::CultureScope culture("es-ES");  // day-half designators "a. m." and "p. m."
        stored = TextHelpers::DateToString(written);
    }
    testsupport::CultureScope culture("ko-KR");
    DateTime read;
    ASSERT_TRUE(TextHelpers::StringToDate(stored, read)) << stored;
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.Millisecond(), 123);
}

TEST(TextHelpersDates, RejectsEveryOtherForm) {
    const char* texts[] = {
        "",
        "2024-03-07 14:05:09",
        "03/07/2024 02:05:09 PM",        // no milliseconds
        "03/07/2024 14:05:09.042",       // 24-hour clock without designator
        " 03/07/2024 02:05:09.042 PM",   // no extra white space
        "03/07/2024 02:05:09.042 PM ",
        "13/07/2024 02:05:09.042 PM",    // no 13th month
        "02/30/2024 02:05:09.042 PM",
        "07.03.2024 14:05:09",           // a device-culture form
    };
    for (const char* text : texts) {
        DateTime date(2020, 1, 1);
        EXPECT_FALSE(TextHelpers::StringToDate(text, date)) << '"' << text << '"';
        EXPECT_EQ(date, DateTime()) << "a failed parse leaves no date";
    }
}

}  // namespace
