// Decimal rounding and layout behind NumberFormat: every number becomes a digit string with a
// decimal point position first, so integers, big integers and floating values share one path.
#include "engine/text/NumberFormat.h"

#include "engine/text/FormatError.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

// The magnitude 0.d1d2d3... x 10^point, with no leading zeros in digits; zero has no digits.
struct Decimal {
    // Can stay set for zero, as with -0.0; Signed ignores it once no digits are left.
    bool negative = false;
    std::string digits;
    // Can be negative or lie beyond the digits: 123.45 is "12345" with point 3, 0.00123 is "123"
    // with point -2, and 1200 is "12" with point 4.
    int point = 0;
    // Set by Shortest and Exact. It lets General use exponent notation and makes the D form throw.
    bool floating = false;
    int generalPrecision = 15;  // digits before the general form switches to exponent notation
};

// Restores the form the other helpers rely on. Dropping a leading zero moves the point left by
// one, while dropping a trailing zero leaves it alone: "00120" with point 5 becomes "12" with
// point 3. Nothing but zeros becomes an empty digit string with point 0.
void TrimZeros(Decimal& number) {
    std::size_t lead = 0;
    while (lead < number.digits.size() && number.digits[lead] == '0') {
        ++lead;
    }
    number.digits.erase(0, lead);
    number.point -= static_cast<int>(lead);
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.point = 0;
    }
}

// Expects digits only, with the sign passed apart.
Decimal FromDigits(bool negative, std::string digits) {
    Decimal number;
    number.negative = negative;
    // Read before the move below, after which the length of digits can no longer be relied on.
    number.point = static_cast<int>(digits.size());
    number.digits = std::move(digits);
    TrimZeros(number);
    return number;
}

// Shortest text that reads back as the same value.
template <typename Floating>
Decimal Shortest(Floating value) {
    char buffer[64];
    // The scientific form has an 'e' for every finite value, so the search below finds it. NaN and
    // infinity have none and must be kept out, as FormatFloating does.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal number;
    number.negative = std::signbit(value);
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus, so a '+' is stepped over.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);
    // Scientific text has one digit ahead of its dot, hence the extra one: 1234.5 is written
    // 1.2345e+03 and gets the digits "12345" with point 4.
    number.point = exponent + 1;
    number.floating = true;
    TrimZeros(number);
    return number;
}

// Every digit of the binary value; a double's fraction has at most 1074 of them.
Decimal Exact(double value) {
    // Room for the 309 whole digits of the largest double, the dot and 1100 fraction digits. A
    // smaller buffer would make the conversion fail, and its error code is not read.
    std::vector<char> buffer(1500);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed, 1100);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t dot = text.find('.');
    Decimal number;
    number.negative = std::signbit(value);
    number.digits = std::string(text.substr(0, dot)) + std::string(text.substr(dot + 1));
    // Before trimming, the point is the number of whole digits: 0.125 starts as "0125000..." with
    // point 1 and ends as "125" with point 0.
    number.point = static_cast<int>(dot);
    TrimZeros(number);
    number.floating = true;
    return number;
}

// Rounds half away from zero to the given number of fraction digits.
void Round(Decimal& number, int fractionDigits) {
    // The number of stored digits that survive. A negative fractionDigits rounds within the whole
    // part, which General's "G<n>" form uses.
    const int keep = number.point + fractionDigits;
    if (keep >= static_cast<int>(number.digits.size())) {
        return;
    }
    // Even the first dropped place lies ahead of the stored digits and is an implied zero, so the
    // value rounds to zero: 0.004 to one place has point -2 and keep -1.
    if (keep < 0) {
        number.digits.clear();
        number.point = 0;
        return;
    }
    // The first dropped digit decides alone, since everything from a half upward goes away from
    // zero. keep may be 0 here: 0.6 to no places loses its only digit, and the carry below makes
    // it 1.
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran past the first digit, so the number gains a place: 9.99 to one place goes
        // from "99" through "00" to "100" while the point moves from 1 to 2, giving 10.
        if (i < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.point;
        } else {
            ++number.digits[static_cast<std::size_t>(i)];
        }
    }
    TrimZeros(number);
}

// Gives an empty text for values below one when minDigits is 0, so 0.5 with "#.##" prints as ".5".
std::string IntegerDigits(const Decimal& number, int minDigits) {
    std::string digits;
    if (number.point > 0) {
        digits = number.digits.substr(0, static_cast<std::size_t>(std::min<int>(number.point, number.digits.size())));
        // Puts back the trailing zeros of whole numbers that TrimZeros took away: "12" with point
        // 4 becomes "1200".
        digits.append(static_cast<std::size_t>(std::max<int>(0, number.point - static_cast<int>(number.digits.size()))),
                      '0');
    }
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return digits;
}

// Cuts without rounding, so callers round first or ask for all the digits. Places before the first
// stored digit or after the last read as '0': 0.00123, with point -2, gives "0012" for a count of
// 4.
std::string FractionDigits(const Decimal& number, int count) {
    std::string digits;
    for (int position = number.point; static_cast<int>(digits.size()) < count; ++position) {
        digits += position >= 0 && position < static_cast<int>(number.digits.size())
                      ? number.digits[static_cast<std::size_t>(position)]
                      : '0';
    }
    return digits;
}

std::string Grouped(const std::string& digits, const CultureInfo& culture) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come, this one included, are a multiple of
        // three: before '2' and '5' in "1234567". Padding zeros are grouped like other digits.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += culture.GroupSeparator();
        }
        out += digits[i];
    }
    return out;
}

// Needs the number as it stands after rounding: -0.004 under F2 has no digits left by then and
// prints "0.00" without a sign.
std::string Signed(const Decimal& number, std::string text, const CultureInfo& culture) {
    return number.negative && !number.digits.empty() ? culture.NegativeSign() + text : text;
}

std::string Fixed(Decimal number, int decimals, bool group, const CultureInfo& culture) {
    // Rounding comes before the whole part is read, so that a carry can reach it: 999.995 under N2
    // becomes 1000 and prints "1,000.00" where the separators are ',' and '.'. number is a copy,
    // so the caller's value stays unrounded.
    Round(number, decimals);
    std::string integer = IntegerDigits(number, 1);
    std::string text = group ? Grouped(integer, culture) : integer;
    if (decimals > 0) {
        text += culture.DecimalSeparator() + FractionDigits(number, decimals);
    }
    return Signed(number, std::move(text), culture);
}

std::string General(const Decimal& number, const CultureInfo& culture) {
    // Zero has no first digit for the code below to take.
    if (number.digits.empty()) {
        return "0";
    }
    const int exponent = number.point - 1;
    // Doubles switch at 1E+15 and floats at 1E+07. On the small side 0.00001 is still written out
    // and 0.000001 becomes "1E-06". Whole-number sources are written out at any length.
    if (number.floating && (exponent >= number.generalPrecision || exponent < -5)) {
        std::string text = number.digits.substr(0, 1);
        if (number.digits.size() > 1) {
            text += culture.DecimalSeparator() + number.digits.substr(1);
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return Signed(number, text + buffer, culture);
    }
    // A negative point adds the zeros after the separator: 0.00123 has three digits and point -2,
    // so five places are printed.
    const int fraction = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    std::string text = IntegerDigits(number, 1);
    if (fraction > 0) {
        text += culture.DecimalSeparator() + FractionDigits(number, fraction);
    }
    return Signed(number, std::move(text), culture);
}

// The parsed form of a custom pattern: "#,0.0#" gives minInteger 1, grouping, minFraction 1 and
// maxFraction 2. The whole part has a minimum but no maximum, so large values are never cut.
struct CustomPattern {
    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    bool grouping = false;
    int minFraction = 0;
    int maxFraction = 0;
};

// Reads the pattern in one pass in which part only moves forward, from prefix to suffix. Literal
// text after the number has begun therefore ends it, and a later digit placeholder throws.
CustomPattern ParseCustom(std::string_view spec) {
    // Throws on every call, so the code after a check runs only when the check has passed.
    const auto fail = [&](const char* why) {
        throw FormatError("Number format \"" + std::string(spec) + "\": " + why);
    };
    CustomPattern pattern;
    enum class Part { Prefix, Integer, Fraction, Suffix } part = Part::Prefix;
    bool sawPlaceholder = false;
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char c = spec[i];
        std::string literal;
        if (c == '0' || c == '#') {
            if (part == Part::Suffix) {
                fail("digit placeholders must stand together");
            }
            if (part == Part::Prefix) {
                part = Part::Integer;
            }
            sawPlaceholder = true;
            if (part == Part::Integer) {
                if (c == '0') {
                    ++pattern.minInteger;
                } else if (pattern.minInteger > 0) {
                    fail("'#' after '0' in the whole part");
                }
            } else {
                ++pattern.maxFraction;
                if (c == '0') {
                    // minFraction matches the earlier places only while all of them were '0'. In
                    // "0.#0" it is still 0 when one place came before, so the pattern is refused.
                    if (pattern.minFraction != pattern.maxFraction - 1) {
                        fail("'0' after '#' in the fraction");
                    }
                    pattern.minFraction = pattern.maxFraction;
                }
            }
            continue;
        }
        // A '.' may also open the number: ".00" leaves minInteger at 0, and 0.5 prints as ".50".
        if (c == '.' && (part == Part::Prefix || part == Part::Integer)) {
            part = Part::Fraction;
            continue;
        }
        // One comma after the first whole-part placeholder groups the entire whole part in threes,
        // wherever it stands.
        if (c == ',' && part == Part::Integer) {
            pattern.grouping = true;
            continue;
        }
        // Refused here as bare characters; in quotes or after a backslash they are plain text,
        // because the branches below step over them.
        if (c == '%' || c == ';' || c == ',' || c == '.') {
            fail("percent, sections and scaling are not supported");
        }
        if ((c == 'E' || c == 'e') && i + 1 < spec.size() &&
            (spec[i + 1] == '0' || spec[i + 1] == '+' || spec[i + 1] == '-')) {
            fail("exponent notation is not supported");
        }
        if (c == '\'' || c == '"') {
            // The closing quote must be of the same kind, so each kind of quote can enclose the
            // other.
            const std::size_t close = spec.find(c, i + 1);
            if (close == std::string_view::npos) {
                fail("unterminated quoted text");
            }
            literal = spec.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= spec.size()) {
                fail("'\\' at the end");
            }
            literal = spec.substr(++i, 1);
        } else {
            literal = std::string(1, c);
        }
        // Even an empty quoted text ends the number here.
        if (part != Part::Prefix) {
            part = Part::Suffix;
        }
        (part == Part::Prefix ? pattern.prefix : pattern.suffix) += literal;
    }
    if (!sawPlaceholder) {
        fail("no digit placeholder");
    }
    return pattern;
}

std::string Custom(Decimal number, std::string_view spec, const CultureInfo& culture) {
    const CustomPattern pattern = ParseCustom(spec);
    Round(number, pattern.maxFraction);
    const std::string integer = IntegerDigits(number, pattern.minInteger);
    std::string text = pattern.grouping ? Grouped(integer, culture) : integer;
    std::string fraction = FractionDigits(number, pattern.maxFraction);
    // Rounding kept the longest fraction the pattern allows; zeros are now dropped down to the
    // shortest. 2.5 with "0.0#" goes from "50" to "5", and 2 with "0.#" loses the separator too.
    while (static_cast<int>(fraction.size()) > pattern.minFraction && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += culture.DecimalSeparator() + fraction;
    }
    // The sign goes ahead of the prefix: -5 with "$0" gives "-$5" where the sign is '-'.
    return Signed(number, pattern.prefix + text + pattern.suffix, culture);
}

// "N2" gives 2, "N" the default; nullopt when the rest is not a small number.
std::optional<int> Precision(std::string_view spec, int fallback) {
    if (spec.size() == 1) {
        return fallback;
    }
    int value = 0;
    const auto result = std::from_chars(spec.data() + 1, spec.data() + spec.size(), value);
    // A run of digits too long for an int sets ec and is refused like a value above 99.
    if (result.ec != std::errc() || result.ptr != spec.data() + spec.size() || value > 99) {
        return std::nullopt;
    }
    return value;
}

// Decides between the standard forms and Custom. "F0.0" has more than digits after its letter, so
// it is a custom pattern with a literal F in front.
bool IsStandard(std::string_view spec) {
    if (spec.empty() || std::string_view("NnFfDdGg").find(spec[0]) == std::string_view::npos) {
        return false;
    }
    return spec.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

// Lays out a number. exact is the binary value's full expansion, used by F only.
std::string Layout(const Decimal& number, const std::optional<Decimal>& exact, std::string_view spec,
                   const CultureInfo& culture) {
    if (spec.empty()) {
        return General(number, culture);
    }
    if (!IsStandard(spec)) {
        return Custom(number, spec, culture);
    }
    // G receives the fallback of 2 as well, which is why its branch below checks the length of
    // spec before using the precision.
    const auto precision = Precision(spec, spec[0] == 'D' || spec[0] == 'd' ? 0 : 2);
    if (!precision) {
        throw FormatError("Number format \"" + std::string(spec) + "\": precision above 99");
    }
    switch (spec[0]) {
        case 'N': case 'n': return Fixed(number, *precision, true, culture);
        case 'F': case 'f': return Fixed(exact ? *exact : number, *precision, false, culture);
        case 'D': case 'd': {
            if (number.floating) {
                throw FormatError("Number format \"" + std::string(spec) + "\" is for whole numbers only");
            }
            // At least one digit is asked for, or zero would print as an empty text.
            return Signed(number, IntegerDigits(number, std::max(1, *precision)), culture);
        }
        default: {
            // "G3" keeps three significant digits; a bare "G" keeps them all.
            Decimal general = number;
            if (spec.size() > 1 && *precision > 0) {
                // Turns significant digits into fraction digits: 1234 under G2 has point 4, so it
                // is rounded to -2 places and prints "1200".
                Round(general, *precision - general.point);
            }
            return General(general, culture);
        }
    }
}

template <typename Floating>
std::string FormatFloating(Floating value, std::string_view spec, const CultureInfo& culture, int generalPrecision) {
    // NaN and infinity have no digits to lay out. They return before spec is read, so a malformed
    // one does not throw for them.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? culture.NegativeSign() + "Infinity" : "Infinity";
    }
    Decimal number = Shortest(value);
    number.generalPrecision = generalPrecision;
    std::optional<Decimal> exact;
    if (!spec.empty() && (spec[0] == 'F' || spec[0] == 'f')) {
        // Widening a float to double keeps its value, so the expansion is exact for both types.
        exact = Exact(static_cast<double>(value));
    }
    return Layout(number, exact, spec, culture);
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view spec, const CultureInfo& culture) {
    return FormatFloating(value, spec, culture, 15);
}

std::string NumberFormat::Format(float value, std::string_view spec, const CultureInfo& culture) {
    return FormatFloating(value, spec, culture, 7);
}

std::string NumberFormat::Format(const BigInteger& value, std::string_view spec, const CultureInfo& culture) {
    return Layout(FromDigits(value.Sign() < 0, value.Abs().ToString()), std::nullopt, spec, culture);
}

std::string NumberFormat::FormatInteger(std::int64_t value, std::string_view spec, const CultureInfo& culture) {
    // Negating as unsigned is defined for the smallest std::int64_t too, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Layout(FromDigits(value < 0, std::to_string(magnitude)), std::nullopt, spec, culture);
}

std::string NumberFormat::FormatUnsigned(std::uint64_t value, std::string_view spec, const CultureInfo& culture) {
    return Layout(FromDigits(false, std::to_string(value)), std::nullopt, spec, culture);
}

}  // namespace engine
