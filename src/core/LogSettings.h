// How an extended log provider dresses its lines: prefix, UTC timestamp and the way it
// reports exceptions.
#pragma once

#include <string>

struct LogSettings {
    enum class ExceptionFormattingType { None = 0, Logs = 1, ReThrow = 2 };

    std::string Prefix;  // empty: no prefix
    bool Timestamp = false;
    ExceptionFormattingType ExceptionFormatting = ExceptionFormattingType::None;

    // "Prefix: [Dispatcher], Timestamp: True, ExceptionFormatting: ReThrow"
    std::string ToString() const;

    // The value's name; a value outside the type gives its number.
    static std::string FormattingName(ExceptionFormattingType formatting);
};
