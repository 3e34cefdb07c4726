// Fuzzes the A/B parameter readers: the value parsers and the typed readers over a test built
// from the input. The first line turns the test on ("1") or off; each further line is one
// parameter "<kind><name>=<value>" whose kind is s (text), i, f or b (integer, float or flag
// parsed from the value's text, kept as text when it does not parse). Readers never fail, and an
// integer parameter reads back as itself, whatever the device's culture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/services/ABParameters.h"

namespace {

std::string_view NextLine(std::string_view& rest) {
    std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    return line;
}

ABValue ValueOf(char kind, std::string_view text) {
    switch (kind) {
    case 'i':
        if (auto value = ABParameters::ParseInt(text)) return *value;
        break;
    case 'f':
        if (auto value = ABParameters::ParseFloat(text)) return *value;
        break;
    case 'b':
        if (auto value = ABParameters::ParseBool(text)) return *value;
        break;
    default:
        break;
    }
    return std::string(text);
}

void CheckParsers(std::string_view text) {
    if (auto value = ABParameters::ParseInt(text)) {
        if (ABParameters::ParseInt(std::to_string(*value)) != value) __builtin_trap();
    }
    if (auto value = ABParameters::ParseFloat(text)) {
        if (!std::isfinite(*value)) __builtin_trap();
    }
    if (auto flag = ABParameters::ParseBool(text)) {
        if (ABParameters::ParseBool(*flag ? "True" : "False") != flag) __builtin_trap();
    }
}

void ReadEverything(const ABParameters& test, bool floatsReadBack) {
    for (const auto& [name, value] : *test.Parameters) {
        int read = ABShortcuts::Read::Int(test, name, -7);
        if (test.IsEnabled && std::holds_alternative<std::int32_t>(value) && read != std::get<std::int32_t>(value))
            __builtin_trap();
        (void)ABShortcuts::Read::IntWhenBoth(test, test, name, 0);
        // Float values go through the current culture's text but are parsed invariantly, so in
        // a culture with a decimal comma they read as none; only the invariant culture is held to it.
        if (floatsReadBack && std::holds_alternative<float>(value) &&
            ABParameters::ParseFloat(ABParameters::ValueText(value)) != std::get<float>(value))
            __builtin_trap();
    }
    using Names = ABRef::ParameterNames;
    for (std::string_view name : {Names::Mode, Names::IntroGames, Names::AllowLevelUnlock, Names::StartStage,
                                  Names::StartWave, Names::RepeatMode, Names::TowerLevel, Names::MetaLevel,
                                  Names::LockMode})
        (void)ABShortcuts::Read::Int(test, name, 0);
    int mode = ABShortcuts::Read::HCUltimateMode(test);
    if (mode < 0 || mode > 2) __builtin_trap();
    (void)ABShortcuts::Read::ShortFlowStages(test, test);
    (void)test.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(bytes), size);
    ABParameters test;
    test.IsEnabled = NextLine(rest) == "1";
    test.Parameters.emplace();
    while (!rest.empty()) {
        std::string_view line = NextLine(rest);
        if (line.empty()) continue;
        std::size_t equals = line.find('=');
        std::string_view name = line.substr(1, equals == std::string_view::npos ? std::string_view::npos : equals - 1);
        std::string_view text = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
        CheckParsers(text);
        (*test.Parameters)[std::string(name)] = ValueOf(line.front(), text);
    }

    // The readers in the invariant culture and in one with other separators.
    static const engine::CultureInfo german = engine::CultureInfo::Get("de-DE");
    engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
    ReadEverything(test, true);
    engine::CultureInfo::SetCurrent(german);
    ReadEverything(test, false);
    engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());

    // The fixed table by any name: known names give their answer, others none.
    std::string_view name = std::string_view(reinterpret_cast<const char*>(bytes), size).substr(0, 64);
    if (auto fixed = ABRef::Get(name)) (void)fixed->ToString();
    return 0;
}
