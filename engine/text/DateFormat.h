// Custom date and time formats ("MM/dd/yyyy hh:mm:ss.fff tt") written and parsed for DateTime.
#pragma once

#include "engine/text/CultureInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

// Specifiers: d dd, M MM, y yy yyy yyyy, h hh (12-hour), H HH, m mm, s ss, f..fffffff
// (fraction, truncated), F..FFFFFFF (fraction without trailing zeros), t tt (day-half designator);
// '/' and ':' are the culture's date and time separators; 'text' or "text" and \c are literals;
// every other character stands for itself. A format of one letter is a standard form:
// d (short date), t (short time), T (long time), g, G (date and short or long time),
// s ("yyyy-MM-ddTHH:mm:ss") and u ("yyyy-MM-dd HH:mm:ssZ").
class DateFormat {
public:
    // Malformed formats throw FormatError (unterminated quotes, day or month names, eras, zones).
    static std::string Format(const DateTime& date, std::string_view format, const CultureInfo& culture);
    // nullopt when the text does not follow the format exactly or names no valid date; a
    // malformed format throws FormatError as for Format.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view format, const CultureInfo& culture);
};

}  // namespace engine
