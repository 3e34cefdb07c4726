// Number texts: grouped, fixed, zero-padded and custom forms in several cultures.
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <variant>

namespace engine {
namespace {

// The UTF-8 bytes of U+202F, the French group separator. Kept as a constant because a hex escape
// takes in all hex digits after it: "\xAF234" would be read as one escape.
const std::string kNarrowNbsp = "\xE2\x80\xAF";
const std::string kNbsp = "\xC2\xA0";

// The literal in a row picks the alternative: 5LL is a whole number, 0.1 a double and 0.1f a
// float. The suffix matters, since the two floating types can round differently.
struct Case {
    std::variant<long long, double, float, const char*> value;  // const char*: a BigInteger text
    const char* spec;
    const char* culture;
    std::string expected;
};

// Calls the Format() overload for the type that the variant holds, so a float is not widened to
// double on the way. A text becomes a BigInteger first.
std::string FormatCase(const Case& c) {
    const CultureInfo culture = CultureInfo::Get(c.culture);
    return std::visit(
        [&](auto value) {
            // Resolved at compile time for each alternative, so BigInteger::Parse() is never
            // instantiated with a number.
            if constexpr (std::is_same_v<decltype(value), const char*>) {
                return NumberFormat::Format(BigInteger::Parse(value), c.spec, culture);
            } else {
                return NumberFormat::Format(value, c.spec, culture);
            }
        },
        c.value);
}

// Halves go away from zero, not to the even neighbour: 2.5 gives 3 and -2.5 gives -3. A result
// that rounds to zero loses its minus sign, as -0.4 shows. The smallest long long is written as a
// subtraction because its magnitude does not fit the type, which also means that a formatter
// cannot simply negate it.
TEST(NumberFormat, GroupedWholeNumbersUseTheCultureSeparatorAndRoundHalfAwayFromZero) {
    const Case cases[] = {
        {0LL, "N0", "en-US", "0"},
        {9999LL, "N0", "en-US", "9,999"},
        {-50000LL, "N0", "en-US", "-50,000"},
        {999LL, "N0", "en-US", "999"},
        {1234567LL, "N0", "de-DE", "1.234.567"},
        {1234567LL, "N0", "fr-FR", "1" + kNarrowNbsp + "234" + kNarrowNbsp + "567"},
        {1234567LL, "N0", "ru-RU", "1" + kNbsp + "234" + kNbsp + "567"},
        {1234567LL, "N0", "", "1,234,567"},
        {-9223372036854775807LL - 1, "N0", "en-US", "-9,223,372,036,854,775,808"},
        {2.5, "N0", "en-US", "3"},
        {-2.5, "N0", "en-US", "-3"},
        {1234.5, "N0", "en-US", "1,235"},
        {-0.4, "N0", "en-US", "0"},
        {1234.5, "N2", "de-DE", "1.234,50"},
        {"1000000000000000000000000000000", "N0", "en-US", "1,000,000,000,000,000,000,000,000,000,000"},
        {"-12345", "N0", "de-DE", "-12.345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCase(c), c.expected) << c.spec << " in \"" << c.culture << "\"";
    }
}

TEST(NumberFormat, CustomDecimalFormRoundsTheShortestTextAndDropsTrailingZeros) {
    const Case cases[] = {
        {12.345, "0.#", "en-US", "12.3"},
        {1234.567, "0.#", "en-US", "1234.6"},  // no grouping in this form
        {10.0, "0.#", "en-US", "10"},
        {9.96, "0.#", "en-US", "10"},
        {12.25, "0.#", "en-US", "12.3"},
        {-12.25, "0.#", "en-US", "-12.3"},
        {0.05, "0.#", "en-US", "0.1"},
        {-0.04, "0.#", "en-US", "0"},
        {12.3, "0.#", "de-DE", "12,3"},
        {12.345, "0.##", "en-US", "12.35"},
        {2.675, "0.##", "en-US", "2.68"},  // 2.67499999... in binary, 2.675 as shortest text
        {1.005, "0.##", "en-US", "1.01"},
        {12.345, "0", "en-US", "12"},
        {12.5, "0", "en-US", "13"},
        {12.345f, "0.##", "en-US", "12.35"},
        {5LL, "00", "en-US", "05"},
        {61.0, "00", "en-US", "61"},
        {1234.5, "#,0.00", "en-US", "1,234.50"},
        {0.5, "0.0#", "en-US", "0.5"},
        {3LL, "0' pts'", "en-US", "3 pts"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCase(c), c.expected) << c.spec << " in \"" << c.culture << "\"";
    }
}

// Here the stored value decides, not its short text. 0.125 is exact in binary and so a real half;
// 1.005 lies below it and goes down to 1.00. The same digits can part ways by type: 0.123455 gives
// 0.12345 as a double and 0.12346 as a float.
TEST(NumberFormat, FixedFormRoundsTheExactBinaryValueHalfAwayFromZero) {
    const Case cases[] = {
        {0.125, "F2", "", "0.13"},     // exactly half: away from zero
        {-0.125, "F2", "", "-0.13"},
        {2.675, "F2", "", "2.67"},     // stored as 2.67499999...
        {1.005, "F2", "", "1.00"},     // stored as 1.00499999...
        {-1.5, "F2", "", "-1.50"},
        {0.0, "F2", "", "0.00"},
        {-0.001, "F2", "", "0.00"},
        {0.1f, "F5", "", "0.10000"},
        {1.0f, "F5", "", "1.00000"},
        {0.123455, "F5", "", "0.12345"},   // the double lies just below the half
        {0.123455f, "F5", "", "0.12346"},  // the float just above it
        {1e20, "F2", "", "100000000000000000000.00"},
        {1.5, "F2", "de-DE", "1,50"},
        {7LL, "F2", "", "7.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCase(c), c.expected) << c.spec << " in \"" << c.culture << "\"";
    }
}

// Plain digits are used below 1E+15 and still at 0.0001; 1e-6 already takes an exponent, of at
// least two digits. "G3" keeps three significant digits and fills up with zeros, 1234.5678 giving
// 1230. The number after "D" counts digits without the sign. 0.1f stays "0.1" because the shortest
// text is found for a float. Infinity and NaN ignore the form.
TEST(NumberFormat, GeneralAndPaddedForms) {
    const Case cases[] = {
        {42LL, "", "en-US", "42"},
        {42LL, "D5", "en-US", "00042"},
        {-42LL, "D5", "en-US", "-00042"},
        {0.1, "", "en-US", "0.1"},
        {0.1f, "G", "en-US", "0.1"},
        {1.5, "", "de-DE", "1,5"},
        {123456789012345.0, "", "en-US", "123456789012345"},
        {1e15, "", "en-US", "1E+15"},
        {1e-6, "", "en-US", "1E-06"},
        {0.0001, "", "en-US", "0.0001"},
        {-2.5e-7, "", "en-US", "-2.5E-07"},
        {1234.5678, "G3", "en-US", "1230"},
        {0.012345, "G2", "en-US", "0.012"},
        {"123456789", "G", "en-US", "123456789"},  // a big integer
        {std::numeric_limits<double>::infinity(), "N0", "en-US", "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "en-US", "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCase(c), c.expected) << c.spec << " in \"" << c.culture << "\"";
    }
}

// Percent, sections, exponents and hexadecimal are not supported, and a required digit may not
// follow an optional one, as in "0.#0". An unsupported form raises an error and is not written out
// as literal text.
TEST(NumberFormat, MalformedOrUnsupportedFormsThrowNamingTheForm) {
    const CultureInfo& culture = CultureInfo::Invariant();
    for (const char* spec : {"0.0%", "X", "0;0", "0.#0", "0E+0", "N100", "'0"}) {
        try {
            NumberFormat::Format(1.5, spec, culture);
            ADD_FAILURE() << spec << " was accepted";
        } catch (const FormatError& error) {
            // The message has to quote the form, so that a bad one can be found from the error
            // alone.
            EXPECT_NE(std::string(error.what()).find(spec), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(NumberFormat::Format(1.5, "D2", culture), FormatError);  // whole numbers only
}

}  // namespace
}  // namespace engine
