// ABParameters: the answer for one A/B test: whether it is on for this player and its named
// parameters; the same record comes from the remote provider and from the fixed table.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// One parameter value: text, 32-bit integer, 32-bit float or flag.
using ABValue = std::variant<std::string, std::int32_t, float, bool>;
using ABParameterMap = std::map<std::string, ABValue, std::less<>>;

struct ABParameters {
    static constexpr std::string_view TextFormat = "{0}: {1}, {2}: {3}";
    static constexpr std::string_view IsEnabledName = "IsEnabled";
    static constexpr std::string_view ParametersName = "Parameters";

    bool IsEnabled = false;
    std::optional<ABParameterMap> Parameters;  // none in the default record

    // The named value, or none when the dictionary is absent or lacks the name.
    const ABValue* Find(std::string_view name) const;

    // "IsEnabled: True, Parameters: UnlockAt: 3": the entries as "key: value" joined by ", ",
    // in key order; nothing after "Parameters: " when there are none.
    std::string ToString() const;

    // A value's text: texts as they are, numbers in the current culture, flags "True"/"False".
    static std::string ValueText(const ABValue& value);

    // Parsers of value texts, as the readers of parameters use them: surrounding blanks are
    // allowed; a flag is "True" or "False" in any letter case; numbers are invariant (a sign,
    // digits, for a float also a point and an exponent). None when the text does not parse.
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    bool operator==(const ABParameters&) const = default;
};
