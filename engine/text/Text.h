// Composite text formats ("{0} of {1:N0}") in a culture and invariant upper-casing of UTF-8.
#pragma once

#include "engine/text/BigInteger.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of a composite format. It refers to, not copies, texts and big integers, so it
// lives only as long as the call it is made for.
class FormatArg {
public:
    template <std::integral T>
    FormatArg(T value) {  // NOLINT: implicit by design
        if constexpr (std::is_same_v<T, bool>) {
            _value = value;
        } else if constexpr (std::is_same_v<T, char>) {
            _value = std::string_view(&_character, 1);
            _character = value;
        } else if constexpr (std::is_signed_v<T>) {
            _value = static_cast<std::int64_t>(value);
        } else {
            _value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(double value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string_view(value)) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}
    FormatArg(const BigInteger& value) : _value(&value) {}
    FormatArg(const DateTime& value) : _value(value) {}
    FormatArg(const TimeSpan& value) : _value(value) {}

    FormatArg(const FormatArg& other);
    FormatArg& operator=(const FormatArg&) = delete;

    // Numbers take the number forms, dates the date forms; texts, flags ("True", "False")
    // and time spans ignore the form.
    std::string ToString(std::string_view spec, const CultureInfo& culture) const;

private:
    char _character = 0;
    std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string_view, const BigInteger*, DateTime,
                 TimeSpan>
        _value;
};

class Text {
public:
    // Placeholders {index}, {index,width} and {index:form} (with a number or date form), "{{"
    // and "}}" for braces; a negative width pads on the right. A malformed format or a missing
    // argument throws FormatError naming the format.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Format(CultureInfo::Current(), format, args...);
    }
    template <typename... Args>
    static std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(culture, format, list);
    }
    static std::string FormatList(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

    // Culture-independent upper case of ASCII, Latin-1, Latin Extended, Greek and Cyrillic
    // letters; everything else, and bytes that are not UTF-8, is kept as it is.
    static std::string ToUpper(std::string_view text);
    static char32_t ToUpper(char32_t codePoint);

    // Every occurrence of from, left to right; text put in is not searched again.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
};

}  // namespace engine
