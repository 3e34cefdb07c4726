// TextHelpers: abbreviated number texts, decimals of floats and the stored date form.
#include "src/core/TextHelpers.h"

#include <cmath>
#include <cstdint>

#include <gmpxx.h>

#include "engine/text/CultureInfo.h"
#include "engine/text/NumberFormat.h"

namespace {

std::string WholeText(const engine::BigInteger& number) {
    return engine::NumberFormat::Format(number, "N0", engine::CultureInfo::Current());
}

// "0." followed by padding '#', or "0" without decimals.
std::string ShortPattern(int padding) {
    if (padding < 1) return "0";
    return "0." + std::string(static_cast<std::size_t>(padding), '#');
}

// 10^10 is the largest power of ten a float holds exactly; past it the scale itself is off
// and the "decimals" would be noise of the scale, not of the number.
constexpr int MaxFractionalDigits = 10;

}  // namespace

std::string TextHelpers::NumberToText(const engine::BigInteger& number) {
    return CustomNumberToText(number, StartLetters, Padding);
}

std::string TextHelpers::NumberToText(const engine::BigInteger& number, int startLettersNumber) {
    return CustomNumberToText(number, startLettersNumber, Padding);
}

std::string TextHelpers::CustomNumberToText(const engine::BigInteger& number, int startLettersNumber, int padding) {
    const engine::BigInteger start(startLettersNumber);
    const engine::BigInteger upper = start * 1000;
    engine::BigInteger remaining = number;
    for (std::string_view suffix : _suffixes) {
        // Only the first step can stop here, so small and negative numbers stay whole.
        if (remaining < start) return WholeText(remaining);
        if (remaining < upper) {
            const double value = remaining.ToDouble() / 1000.0;
            return engine::NumberFormat::Format(value, ShortPattern(padding), engine::CultureInfo::Current()) +
                   std::string(suffix);
        }
        remaining /= 1000;
    }
    // Past the last suffix the number prints whole, already divided once per suffix.
    return WholeText(remaining);
}

std::string TextHelpers::NumberToText(float number, int fractionalDigits) {
    if (!std::isfinite(number)) {
        return engine::NumberFormat::Format(number, "N0", engine::CultureInfo::Current());
    }
    const float wholeFloat = std::floor(number);
    // Through GMP so that a float beyond the 64-bit range still has its whole part.
    const engine::BigInteger whole{mpz_class(static_cast<double>(wholeFloat))};
    if (fractionalDigits <= 0) return NumberToText(whole);
    const int digits = fractionalDigits < MaxFractionalDigits ? fractionalDigits : MaxFractionalDigits;

    const float scale = std::floor(std::pow(10.0f, static_cast<float>(digits)));
    const float scaled = std::floor((number - wholeFloat) * scale);
    const auto frac = static_cast<std::int64_t>(scaled);
    if (frac <= 0) return NumberToText(whole);

    std::string fraction = std::to_string(frac);
    if (fraction.size() < static_cast<std::size_t>(digits)) {
        fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return NumberToText(whole) + "." + fraction;
}

std::string TextHelpers::_GenerateNextSuffix(std::string_view currentSuffix) {
    std::string next(currentSuffix);
    for (std::size_t i = next.size(); i-- > 0;) {
        if (next[i] != 'z') {
            ++next[i];
            return next;
        }
        next[i] = 'a';
    }
    // The carry ran past the first letter (or there was none).
    next.insert(next.begin(), 'a');
    return next;
}

std::string TextHelpers::DateToString(const engine::DateTime& date) { return date.ToStoredText(); }

bool TextHelpers::StringToDate(std::string_view dateString, engine::DateTime& date) {
    const auto parsed = engine::DateTime::ParseStored(dateString);
    date = parsed.value_or(engine::DateTime());
    return parsed.has_value();
}
