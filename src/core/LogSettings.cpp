// Text form of the log settings.
#include "src/core/LogSettings.h"

#include "engine/text/Text.h"

namespace {
// Writes the settings as one line of text, passing labels and values as alternating arguments, so
// placeholders 0, 2 and 4 are labels and 1, 3 and 5 their values.
constexpr std::string_view TextFormat = "{0}: {1}, {2}: {3}, {4}: {5}";
}

std::string LogSettings::FormattingName(ExceptionFormattingType formatting) {
    switch (formatting) {
        case ExceptionFormattingType::None: return "None";
        case ExceptionFormattingType::Logs: return "Logs";
        case ExceptionFormattingType::ReThrow: return "ReThrow";
    }
    // Reached only by a number cast into the enum without a name there: 7 gives "7".
    return std::to_string(static_cast<int>(formatting));
}

std::string LogSettings::ToString() const {
    return engine::Text::Format(engine::CultureInfo::Invariant(), TextFormat, "Prefix", Prefix, "Timestamp",
                                Timestamp ? "True" : "False", "ExceptionFormatting",
                                FormattingName(ExceptionFormatting));
}
