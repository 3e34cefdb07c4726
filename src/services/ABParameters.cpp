// Lookup and text form of an A/B test's answer.
#include "src/services/ABParameters.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"

namespace {

// Narrows the view from both ends without copying, so the result still points into the caller's
// text. Text of blanks alone becomes empty. The casts are needed because isspace is undefined for
// a negative char, which bytes above 127 can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// from_chars takes no leading '+'; a sign on its own or before another sign is no number.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" stay whole, so that from_chars refuses them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // Blanks go first, so " +7 " reads as 7. A blank after the sign, as in "+ 7", remains and
    // makes the parse fail.
    text = WithoutPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" stops after "12" and gives none, as does "3.5" read
    // as an integer. A value out of range, such as "3000000000" for 32 bits, sets the error
    // instead.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> ABParameters::ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "True")) return true;
    if (EqualsIgnoringCase(text, "False")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> ABParameters::ParseInt(std::string_view text) { return ParseNumber<std::int32_t>(text); }

std::optional<float> ABParameters::ParseFloat(std::string_view text) {
    auto value = ParseNumber<float>(text);
    if (value && !std::isfinite(*value)) return std::nullopt;  // "inf" and "nan" are not design values
    return value;
}

// The pointer leads into this record's own map and is valid only while that entry exists. The
// map's transparent comparison lets the view be looked up without building a string.
const ABValue* ABParameters::Find(std::string_view name) const {
    if (!Parameters) return nullptr;
    auto found = Parameters->find(name);
    return found == Parameters->end() ? nullptr : &found->second;
}

std::string ABParameters::ValueText(const ABValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return item;
            } else {
                return engine::FormatArg(item).ToString({}, engine::CultureInfo::Current());
            }
        },
        value);
}

std::string ABParameters::ToString() const {
    std::string entries;
    if (Parameters) {
        for (const auto& [key, value] : *Parameters) {
            // An empty text marks the first entry. Each entry adds at least ": ", so this holds
            // even for an empty key and value.
            if (!entries.empty()) entries += ", ";
            entries += key;
            entries += ": ";
            entries += ValueText(value);
        }
    }
    return engine::Text::Format(TextFormat, IsEnabledName, IsEnabled, ParametersName, entries);
}
