// Fuzzes the number texts of engine/text: big-integer and version parsing, and the number
// format specs (the input's first line) applied to the numbers the rest reads as. What parses
// writes back as the same value, versions compare consistently, and a spec either formats or
// is refused with FormatError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/BigInteger.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/FormatError.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Version.h"
#include "src/core/TextHelpers.h"

namespace {

using engine::BigInteger;
using engine::CultureInfo;
using engine::NumberFormat;
using engine::Version;

template <class T> void FormatWith(T value, std::string_view spec, const CultureInfo& culture) {
    try {
        (void)NumberFormat::Format(value, spec, culture);
    } catch (const engine::FormatError&) {
        // Malformed or unsupported patterns are refused as documented.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::size_t newline = input.find('\n');
    std::string_view spec = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

    std::optional<BigInteger> big = BigInteger::TryParse(text);
    if (big) {
        std::optional<BigInteger> again = BigInteger::TryParse(big->ToString());
        if (!again || *again != *big) __builtin_trap();
        if (big->FitsInt64() && BigInteger(big->ToInt64()) != *big) __builtin_trap();
        if (big->Sign() >= 0) (void)TextHelpers::NumberToText(*big);
    }

    if (std::optional<Version> version = Version::TryParse(text)) {
        std::optional<Version> again = Version::TryParse(version->ToString());
        if (!again || *again != *version) __builtin_trap();
        if (Version::Compare(text, version->ToString()) != 0) __builtin_trap();
    }
    // Comparison is antisymmetric, also between the two halves of the input.
    if (Version::Compare(spec, text) != -Version::Compare(text, spec)) __builtin_trap();

    if (spec.size() <= 64) {
        const CultureInfo& invariant = CultureInfo::Invariant();
        static const CultureInfo german = CultureInfo::Get("de-DE");
        for (const CultureInfo* culture : {&invariant, &german}) {
            if (big) {
                FormatWith(*big, spec, *culture);
                if (big->FitsInt64()) FormatWith(big->ToInt64(), spec, *culture);
                double number = big->ToDouble();
                if (std::isfinite(number)) FormatWith(number, spec, *culture);
                FormatWith(static_cast<float>(number), spec, *culture);
            } else {
                FormatWith(0.125, spec, *culture);
                FormatWith(-1234567, spec, *culture);
                FormatWith(std::uint64_t{18446744073709551615u}, spec, *culture);
            }
        }
    }
    return 0;
}
