// TextHelpers: the short texts of big counters (12.3K, 4.5M), numbers with a few decimals,
// and the one text form in which dates are stored.
#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/text/BigInteger.h"
#include "engine/text/DateTime.h"

class TextHelpers {
public:
    // Entry k stands for a factor of 1000 to the power k + 1.
    static constexpr std::array<std::string_view, 31> _suffixes{
        "K",  "M",  "B",  "T",  "Q",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
        "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};
    // Numbers from here on are abbreviated by default.
    static constexpr int StartLetters = 10000;
    // Decimals shown beside a suffix by default.
    static constexpr int Padding = 1;

    // The number in the current culture: below the threshold whole with group separators
    // ("9,999"), from there divided by 1000 per suffix step with at most `padding` decimals.
    static std::string NumberToText(const engine::BigInteger& number);
    static std::string NumberToText(const engine::BigInteger& number, int startLettersNumber);
    static std::string CustomNumberToText(const engine::BigInteger& number, int startLettersNumber, int padding);

    // Built-in integers take the whole-number forms above; without these an int with a
    // threshold would convert to float and pick the decimals overload below.
    template <std::integral T>
    static std::string NumberToText(T number) {
        return NumberToText(engine::BigInteger(number));
    }
    template <std::integral T>
    static std::string NumberToText(T number, int startLettersNumber) {
        return NumberToText(engine::BigInteger(number), startLettersNumber);
    }

    // floor(number) abbreviated, then "." and the first `fractionalDigits` decimals (at most
    // 10), truncated and without trailing zeros; no fraction part when those are all 0.
    // Computed in single precision, so 2.05 with 2 digits gives "2.04".
    static std::string NumberToText(float number, int fractionalDigits);

    // The letter sequence after currentSuffix, counted like a base-26 number: "ab" gives
    // "ac", "az" gives "ba", "zz" gives "aaa", "" gives "a".
    static std::string _GenerateNextSuffix(std::string_view currentSuffix);

    // "MM/dd/yyyy hh:mm:ss.fff tt" in the invariant culture whatever the device's, so that a
    // change of the device culture between runs cannot make stored dates unreadable.
    static std::string DateToString(const engine::DateTime& date);
    // Parses exactly that form; on failure returns false and sets date to the zero date.
    static bool StringToDate(std::string_view dateString, engine::DateTime& date);
};
