// Date texts in each culture, strict parsing of the same forms, and the stored date form.
#include "engine/text/DateFormat.h"
#include "engine/text/DateTime.h"
#include "engine/text/FormatError.h"
#include "tests/engine/text/TextTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// "/" stands for the culture's date separator, which is why de-DE writes 03.05.2024. "hh" counts
// to 12, so the hour is only complete together with "tt".
constexpr const char* kStored = "MM/dd/yyyy hh:mm:ss.fff tt";
// The hyphens are literal and come out the same in de-DE. There is no fraction, so milliseconds
// are lost.
constexpr const char* kPlain = "yyyy-MM-dd HH:mm:ss";
// The capital "T" is copied as it is, unlike the lower-case "t" of the designator. No offset or
// zone mark is written.
constexpr const char* kUtcLog = "yyyy-MM-ddTHH:mm:ss.fff";

// Each row serves two tests: "expected" is the output when writing and the input when parsing.
struct Case {
    DateTime date;
    const char* format;
    const char* culture;
    const char* expected;
};

// Hour 14 separates "HH" (14) from "hh" (02), the one-digit fields show padding, and 45 ms has to
// appear as "045". kCases copies this value during static initialization, so it has to stay
// defined above that array.
const DateTime kAfternoon(2024, 3, 5, 14, 7, 9, 45);

// Hour 0 is written as 12 AM and hour 12 as 12 PM. "FFF" drops trailing zeros, and the point too
// when nothing is left, where "fff" keeps three digits. A tick is 100 ns, so 1234567 ticks fill
// "fffffff" as 1234567. A format of one letter selects a whole pattern, which for "G", "d" and "t"
// depends on the culture: "G" gives a 12-hour time in en-US and a 24-hour one in de-DE. Quotes and
// the backslash copy text literally.
const Case kCases[] = {
    {kAfternoon, kStored, "", "03/05/2024 02:07:09.045 PM"},
    {kAfternoon, kStored, "en-US", "03/05/2024 02:07:09.045 PM"},
    {kAfternoon, kStored, "en-GB", "03/05/2024 02:07:09.045 pm"},
    {kAfternoon, kStored, "de-DE", "03.05.2024 02:07:09.045 PM"},
    {kAfternoon, kStored, "es-ES", "03/05/2024 02:07:09.045 p. m."},
    {kAfternoon, kStored, "ja-JP", "03/05/2024 02:07:09.045 \xE5\x8D\x88\xE5\xBE\x8C"},
    {kAfternoon, kStored, "nl-NL", "03-05-2024 02:07:09.045 p.m."},
    {DateTime(2024, 3, 5, 0, 30, 0), kStored, "", "03/05/2024 12:30:00.000 AM"},
    {DateTime(2024, 3, 5, 12, 0, 0, 999), kStored, "", "03/05/2024 12:00:00.999 PM"},
    {DateTime(2024, 3, 5, 11, 59, 59), kStored, "", "03/05/2024 11:59:59.000 AM"},
    {kAfternoon, kPlain, "", "2024-03-05 14:07:09"},
    {kAfternoon, kPlain, "de-DE", "2024-03-05 14:07:09"},
    {DateTime(2024, 12, 31, 23, 59, 59), kPlain, "", "2024-12-31 23:59:59"},
    {kAfternoon, kUtcLog, "", "2024-03-05T14:07:09.045"},
    {DateTime(5, 1, 2), "yyyy-MM-dd", "", "0005-01-02"},
    {kAfternoon, "d/M/yy h:m:s t", "", "5/3/24 2:7:9 P"},
    {kAfternoon, "HH:mm:ss.FFF", "", "14:07:09.045"},
    {DateTime(2024, 3, 5, 14, 7, 9), "HH:mm:ss.FFF", "", "14:07:09"},
    {DateTime(2024, 3, 5).AddTicks(1234567), "ss.fffffff", "", "00.1234567"},
    {kAfternoon, "'at' HH\\h \"sharp\"", "", "at 14h sharp"},
    {kAfternoon, "HH''mm", "", "1407"},  // an empty quote
    {kAfternoon, "G", "en-US", "3/5/2024 2:07:09 PM"},
    {kAfternoon, "G", "de-DE", "05.03.2024 14:07:09"},
    {kAfternoon, "G", "ko-KR", "2024-03-05 \xEC\x98\xA4\xED\x9B\x84 2:07:09"},
    {kAfternoon, "d", "en-GB", "05/03/2024"},
    {kAfternoon, "t", "sv-SE", "14:07"},
    {kAfternoon, "s", "de-DE", "2024-03-05T14:07:09"},
    {kAfternoon, "u", "", "2024-03-05 14:07:09Z"},
};

TEST(DateFormat, WritesEachFormInTheCultureItIsGiven) {
    for (const Case& c : kCases) {
        EXPECT_EQ(c.date.ToString(c.format, CultureInfo::Get(c.culture)), c.expected)
            << c.format << " in \"" << c.culture << "\"";
    }
}

// Texts are compared, not dates, because many forms lose part of the date: "d/M/yy h:m:s t" has no
// milliseconds and "t" has no day. What a form does write must survive text to date to text.
TEST(DateFormat, ParsesEveryWrittenTextBackToTheSameText) {
    for (const Case& c : kCases) {
        const CultureInfo culture = CultureInfo::Get(c.culture);
        const auto parsed = DateTime::ParseExact(c.expected, c.format, culture);
        // ASSERT ends the test here, since the next lines dereference the optional.
        ASSERT_TRUE(parsed) << c.expected;
        EXPECT_EQ(parsed->ToString(c.format, culture), c.expected);
        // The three forms in use carry the whole date; the plain one drops the milliseconds.
        const std::string_view format = c.format;
        // The view makes == compare characters; two const char* would compare addresses.
        if (format == kStored || format == kUtcLog) {
            EXPECT_EQ(*parsed, c.date) << c.expected;
        } else if (format == kPlain) {
            // For kAfternoon this takes 45 ms off 14:07:09.045, leaving the 14:07:09 that the text
            // holds.
            EXPECT_EQ(*parsed, c.date.AddMilliseconds(-c.date.Millisecond())) << c.expected;
        }
    }
}

// Each text breaks one rule of the stored form or belongs to another form. The parser neither
// skips white space nor accepts fewer digits than the format asks for, and it checks the day
// against the month and year, so 02/29 fails in 2023.
TEST(DateFormat, RejectsTextThatDoesNotFollowTheFormExactly) {
    const CultureInfo& inv = CultureInfo::Invariant();
    const char* rejected[] = {
        "",
        " 03/05/2024 02:07:09.045 PM",  // leading white space
        "03/05/2024 02:07:09.045 PM ",  // trailing white space
        "03/05/2024  02:07:09.045 PM",
        "3/05/2024 02:07:09.045 PM",    // two-digit month required
        "03/05/24 02:07:09.045 PM",
        "03/05/2024 02:07:09.45 PM",    // three fraction digits required
        "03/05/2024 02:07:09 PM",
        "03/05/2024 14:07:09.045 PM",   // hour past 12
        "03/05/2024 02:07:09.045 XM",
        "03/05/2024 02:07:09.045",
        "13/05/2024 02:07:09.045 PM",
        "02/30/2024 02:07:09.045 PM",   // no such day
        "02/29/2023 02:07:09.045 PM",
        "03/05/2024 02:60:09.045 PM",
        "03.05.2024 02:07:09.045 PM",   // another culture's separators
        "2024-03-05 14:07:09",
    };
    // A text that does not match gives an empty optional and no exception; exceptions are kept for
    // bad formats.
    for (const char* text : rejected) {
        EXPECT_FALSE(DateTime::ParseExact(text, kStored, inv)) << "\"" << text << "\"";
    }
    // "HH" ends at 23, so 24:00:00 is not taken as midnight of the next day.
    EXPECT_FALSE(DateTime::ParseExact("2024-03-05 24:00:00", kPlain, inv));
    EXPECT_FALSE(DateTime::ParseExact("2024-03-05T14:07:09", kUtcLog, inv));
    // Designators match regardless of case, and 12 AM is midnight.
    EXPECT_EQ(DateTime::ParseExact("03/05/2024 12:15:00.000 am", kStored, inv), DateTime(2024, 3, 5, 0, 15, 0));
    // 12 PM stays hour 12. Adding 12, as for 1 to 11 PM, would give hour 24.
    EXPECT_EQ(DateTime::ParseExact("03/05/2024 12:15:00.000 PM", kStored, inv), DateTime(2024, 3, 5, 12, 15, 0));
}

// Names of months and days are unsupported, as are unknown letters. An open quote, a backslash
// with nothing after it and a run of nine "f", two more than a tick can fill, are malformed.
TEST(DateFormat, MalformedFormatsThrowNamingTheFormat) {
    for (const char* format : {"MMM dd", "dddd", "yyyy 'open", "HH\\", "fffffffff", "zzz", "X"}) {
        // Written as try and catch because the message is inspected too: it has to contain the
        // format.
        try {
            kAfternoon.ToString(format, CultureInfo::Invariant());
            ADD_FAILURE() << format << " was accepted";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(format), std::string::npos) << error.what();
        }
        // "x" matches none of these formats, so an empty result would hide the broken format. The
        // exception has to win over the mismatch.
        EXPECT_THROW(DateTime::ParseExact("x", format, CultureInfo::Invariant()), FormatError);
    }
}

// ToStoredText() and ParseStored() ignore the current culture. A date saved on a German device
// would otherwise hold dots, and one saved on a Japanese device a different designator, and
// neither would load after the device language changed.
TEST(StoredDate, IsWrittenAndReadInOneFormWhateverTheDeviceCulture) {
    std::string written;
    {
        testing::CurrentCultureScope culture("de-DE");
        written = kAfternoon.ToStoredText();
        // Without a culture argument ToString() uses the current one.
        EXPECT_EQ(kAfternoon.ToString(kStored), "03.05.2024 02:07:09.045 PM");  // display follows the culture
    }
    EXPECT_EQ(written, "03/05/2024 02:07:09.045 PM");
    for (const char* name : {"ja-JP", "es-ES", "en-GB", "tr-TR"}) {
        testing::CurrentCultureScope culture(name);
        // Neither the Japanese nor the Spanish designator is "PM", so a parser following the
        // current culture would reject this text.
        EXPECT_EQ(DateTime::ParseStored(written), kAfternoon) << name;
        EXPECT_EQ(kAfternoon.ToStoredText(), written) << name;
    }
}

// The dates cover the first day of the calendar, a leap day at its last millisecond, noon in the
// last year and a lone millisecond. Finer ticks are cut, not rounded: 9999 ticks are 0.9999 ms and
// are stored as .000.
TEST(StoredDate, RoundTripsToTheMillisecondAndRejectsOtherTexts) {
    for (const DateTime& date : {DateTime(1, 1, 1), DateTime(2024, 2, 29, 23, 59, 59, 999), DateTime(9999, 12, 31, 12, 0, 0),
                                 DateTime(2023, 7, 1, 0, 0, 0, 1)}) {
        EXPECT_EQ(DateTime::ParseStored(date.ToStoredText()), date) << date.ToStoredText();
    }
    // Sub-millisecond ticks are not part of the stored form.
    EXPECT_EQ(DateTime::ParseStored(DateTime(2024, 1, 1).AddTicks(9999).ToStoredText()), DateTime(2024, 1, 1));
    // The last text is what the same format gives in ja-JP; it is refused because the stored form
    // knows just the invariant designators.
    for (const char* text : {"", "garbage", "03/05/2024", "2024-03-05T14:07:09.045", "03/05/2024 02:07:09.045 \xE5\x8D\x88\xE5\xBE\x8C"}) {
        EXPECT_FALSE(DateTime::ParseStored(text)) << text;
    }
}

}  // namespace
}  // namespace engine
