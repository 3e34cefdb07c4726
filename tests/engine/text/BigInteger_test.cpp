// Big integers: decimal texts, arithmetic with truncating division, conversions.
#include "engine/text/BigInteger.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Checks BigInteger through exact decimal texts and small tables of values, mostly at the edges
// where 64-bit arithmetic would overflow or where rounding direction matters. Parsing and ToString
// are tested first, and later tests rely on them to state numbers too large for a C++ integer
// literal.
TEST(BigInteger, DecimalTextsRoundTripAndMalformedTextsFail) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not a number
    };
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+42", "42"},
        {"007", "7"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890123456789", "123456789012345678901234567890123456789"},
        {"", nullptr},
        {"-", nullptr},
        {"+", nullptr},
        {"12a", nullptr},
        {" 1", nullptr},
        {"1 ", nullptr},
        {"1.0", nullptr},
        {"1e3", nullptr},
        {"--1", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = BigInteger::TryParse(c.text);
        // A malformed text must fail both ways: TryParse gives an empty result, while Parse
        // throws.
        if (c.expected == nullptr) {
            EXPECT_FALSE(value) << "\"" << c.text << "\"";
            EXPECT_THROW(BigInteger::Parse(c.text), std::invalid_argument) << c.text;
        } else {
            // Fatal on purpose, since the next line dereferences value; a failure here ends the
            // whole test, not just this case.
            ASSERT_TRUE(value) << c.text;
            EXPECT_EQ(value->ToString(), c.expected);
        }
    }
}

TEST(BigInteger, ArithmeticTruncatesTowardZeroAndGrowsPast64Bits) {
    struct Case {
        std::int64_t a, b, quotient, remainder;
    };
    // The remainder takes the sign of the dividend, so a = quotient * b + remainder holds: -7 = -3
    // * 2 - 1 and 7 = -3 * -2 + 1. Floor division would give -4 for -7 / 2.
    const Case cases[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BigInteger(c.a) / c.b, BigInteger(c.quotient)) << c.a << " / " << c.b;
        EXPECT_EQ(BigInteger(c.a) % c.b, BigInteger(c.remainder)) << c.a << " % " << c.b;
    }
    // Held as a BigInteger so that max * max and max + 1 below are computed without overflowing
    // std::int64_t.
    const BigInteger max = std::numeric_limits<std::int64_t>::max();
    const BigInteger square = max * max;
    EXPECT_EQ(square.ToString(), "85070591730234615847396907784232501249");
    EXPECT_EQ(square / max, max);
    EXPECT_EQ((max + 1).ToString(), "9223372036854775808");
    EXPECT_EQ((BigInteger(5) - 8).ToString(), "-3");
    EXPECT_EQ(-BigInteger(5), BigInteger(-5));
    EXPECT_EQ(BigInteger::Pow(10, 30).ToString(), "1" + std::string(30, '0'));
    EXPECT_THROW(BigInteger(1) / 0, std::domain_error);
    EXPECT_THROW(BigInteger(1) % 0, std::domain_error);
}

TEST(BigInteger, ComparesAndDividesByPowersOfAThousand) {
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    // The operands differ by one but have 20 and 21 digits, so comparing leading digits alone
    // would order them wrongly. The negative pair on the next line reverses the order.
    EXPECT_LT(BigInteger::Parse("99999999999999999999"), BigInteger::Parse("100000000000000000000"));
    EXPECT_GT(BigInteger::Parse("-99999999999999999999"), BigInteger::Parse("-100000000000000000000"));
    EXPECT_EQ(BigInteger(12345678).DivideByPowerOf1000(0), BigInteger(12345678));
    EXPECT_EQ(BigInteger(12345678).DivideByPowerOf1000(1), BigInteger(12345));
    EXPECT_EQ(BigInteger(12345678).DivideByPowerOf1000(2), BigInteger(12));
    EXPECT_EQ(BigInteger(12345678).DivideByPowerOf1000(3), BigInteger(0));
    // Truncates like the division operator: -12.345678 becomes -12, where rounding down would give
    // -13.
    EXPECT_EQ(BigInteger(-12345678).DivideByPowerOf1000(2), BigInteger(-12));
    EXPECT_EQ(BigInteger::Pow(1000, 31).DivideByPowerOf1000(31), BigInteger(1));
}

TEST(BigInteger, ConvertsToInt64AndDouble) {
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(BigInteger(min).ToInt64(), min);
    // The largest unsigned 64-bit value must keep its magnitude; read as signed it would become
    // -1.
    EXPECT_EQ(BigInteger(std::uint64_t{18446744073709551615u}).ToString(), "18446744073709551615");
    EXPECT_FALSE(BigInteger(std::uint64_t{18446744073709551615u}).FitsInt64());
    // The subtraction happens in BigInteger, so one below the minimum is a valid value, and only
    // the conversion back throws.
    EXPECT_THROW((BigInteger(min) - 1).ToInt64(), std::overflow_error);
    EXPECT_DOUBLE_EQ(BigInteger(12345).ToDouble() / 1000, 12.345);
    EXPECT_DOUBLE_EQ(BigInteger::Pow(10, 20).ToDouble(), 1e20);
    EXPECT_EQ(BigInteger(0).Sign(), 0);
    EXPECT_EQ(BigInteger(-3).Sign(), -1);
    EXPECT_EQ(BigInteger(-3).Abs(), BigInteger(3));
}

}  // namespace
}  // namespace engine
