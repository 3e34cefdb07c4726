// Fuzzes date parsing in the stored forms (the invariant "MM/dd/yyyy hh:mm:ss.fff tt" of
// saved dates, the blessing timers' "yyyy-MM-dd HH:mm:ss") and in display forms with a format
// of the input's own. The input's first line is a format, the rest the text to read; without
// a line break the whole input is the text. A date that reads is written back in its form and
// reads again to the same instant. The first bytes also serve as a duration in seconds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/CultureInfo.h"
#include "engine/text/DateFormat.h"
#include "engine/text/DateTime.h"
#include "engine/text/FormatError.h"
#include "src/core/DateHelpers.h"
#include "src/core/TextHelpers.h"

namespace {

using engine::CultureInfo;
using engine::DateTime;

// A fixed form: what reads writes back and reads again unchanged.
void CheckFixedForm(std::string_view text, std::string_view format, const CultureInfo& culture) {
    std::optional<DateTime> date = DateTime::ParseExact(text, format, culture);
    if (!date) return;
    std::optional<DateTime> again = DateTime::ParseExact(date->ToString(format, culture), format, culture);
    if (!again || *again != *date) __builtin_trap();
}

// A format of the input's own: writing a fixed date in it and reading what was written.
void CheckOwnFormat(std::string_view text, std::string_view format, const CultureInfo& culture) {
    try {
        (void)engine::DateFormat::Parse(text, format, culture);
        static const DateTime sample = *DateTime::ParseStored("07/15/2024 09:05:03.250 PM");
        std::string written = engine::DateFormat::Format(sample, format, culture);
        (void)engine::DateFormat::Parse(written, format, culture);
    } catch (const engine::FormatError&) {
        // A malformed format is refused as documented.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::size_t newline = input.find('\n');
    std::string_view format = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

    // Saved dates.
    if (std::optional<DateTime> stored = DateTime::ParseStored(text)) {
        std::optional<DateTime> again = DateTime::ParseStored(stored->ToStoredText());
        if (!again || *again != *stored) __builtin_trap();
    }
    DateTime date;
    if (TextHelpers::StringToDate(text, date)) {
        DateTime again;
        if (!TextHelpers::StringToDate(TextHelpers::DateToString(date), again) || again != date) __builtin_trap();
    } else if (date != DateTime()) {
        __builtin_trap();  // a failed read leaves the zero date
    }

    const CultureInfo& invariant = CultureInfo::Invariant();
    static const CultureInfo german = CultureInfo::Get("de-DE");
    for (std::string_view fixed : {DateHelpers::DateTimeFormat, DateHelpers::DateFormat, DateHelpers::TimeFormat,
                                   DateTime::StoredFormat}) {
        CheckFixedForm(text, fixed, invariant);
    }
    CheckFixedForm(text, DateHelpers::DateTimeFormat, german);

    if (!format.empty()) {
        CheckOwnFormat(text, format, invariant);
        CheckOwnFormat(text, format, german);
    }

    // Duration texts of any float, NaN and infinities included: the input's first bytes.
    if (size >= sizeof(float)) {
        float seconds = 0.0f;
        std::memcpy(&seconds, bytes, sizeof seconds);
        (void)DateHelpers::SecondsToFullTimeString(seconds, true);
        (void)DateHelpers::SecondsToFullTimeString(seconds, false);
        (void)DateHelpers::SecondsToMinimalTimeString(seconds);
    }
    return 0;
}
