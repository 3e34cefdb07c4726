// Number texts in a culture: standard forms N<n> (grouped), F<n> (fixed), D<n> (zero-padded
// whole numbers), G<n> or "" (general, shortest text) and custom patterns such as "0.#", "00"
// and "#,0.00".
#pragma once

#include "engine/text/BigInteger.h"
#include "engine/text/CultureInfo.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Rounding is half away from zero. F rounds the exact binary value (0.125 gives "0.13", and
// 2.675, stored as 2.67499..., gives "2.67"); N, G and custom patterns round the shortest decimal
// text of the value (12.345 with "0.##" gives "12.35"). A value that rounds to zero prints
// without a minus sign. Malformed or unsupported patterns throw FormatError.
class NumberFormat {
public:
    template <std::integral T>
    static std::string Format(T value, std::string_view spec, const CultureInfo& culture) {
        if constexpr (std::is_signed_v<T>) {
            return FormatInteger(static_cast<std::int64_t>(value), spec, culture);
        } else {
            return FormatUnsigned(static_cast<std::uint64_t>(value), spec, culture);
        }
    }
    static std::string Format(double value, std::string_view spec, const CultureInfo& culture);
    // Floats round from their own shortest text ("0.1" for 0.1f, not 0.100000001490116).
    static std::string Format(float value, std::string_view spec, const CultureInfo& culture);
    static std::string Format(const BigInteger& value, std::string_view spec, const CultureInfo& culture);

private:
    static std::string FormatInteger(std::int64_t value, std::string_view spec, const CultureInfo& culture);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view spec, const CultureInfo& culture);
};

}  // namespace engine
