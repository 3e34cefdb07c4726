// EnumFlagsHelper: static flag tests on enumerations of any integer width (piece footprints,
// upgrade-card kinds and match conditions), and the bitwise operators such enumerations use.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The named members of a flags enumeration, for GetAllFlags (C++ cannot list them itself):
//     template <> struct EnumFlagsMembers<GamePieceLayoutSlot> {
//         static constexpr std::array Values{GamePieceLayoutSlot::None, ...};
//     };
template <class T>
struct EnumFlagsMembers;

template <class T>
concept EnumWithListedMembers = std::is_enum_v<T> && requires {
    EnumFlagsMembers<T>::Values;
};

// Bitwise operators for a flags enumeration; put next to the enumeration, at namespace scope.
#define ENUM_FLAGS_OPERATORS(T)                                                                                       \
    constexpr T operator|(T a, T b) {                                                                                 \
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(a) | static_cast<std::underlying_type_t<T>>(b)); \
    }                                                                                                                 \
    constexpr T operator&(T a, T b) {                                                                                 \
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(a) & static_cast<std::underlying_type_t<T>>(b)); \
    }                                                                                                                 \
    constexpr T operator^(T a, T b) {                                                                                 \
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(a) ^ static_cast<std::underlying_type_t<T>>(b)); \
    }                                                                                                                 \
    constexpr T operator~(T a) { return static_cast<T>(~static_cast<std::underlying_type_t<T>>(a)); }                 \
    constexpr T& operator|=(T& a, T b) { return a = a | b; }                                                          \
    constexpr T& operator&=(T& a, T b) { return a = a & b; }

class EnumFlagsHelper {
public:
    static constexpr std::string_view UnsupportedTypeMessage = "Unsupported enum type: {0}";

    // True when every bit of flag is set in enumValue, at the enumeration's own width; a flag
    // of 0 is always contained. An enumeration over bool or a character type raises
    // std::invalid_argument with UnsupportedTypeMessage.
    template <class T>
    requires std::is_enum_v<T>
    static bool ContainsFlag(T enumValue, T flag);

    template <class T>
    requires std::is_enum_v<T>
    static bool DoesNotContainFlag(T enumValue, T flag) { return !ContainsFlag(enumValue, flag); }

    // Every flag contained; stops at the first that is not; true for no flags.
    template <class T, class Flags>
    requires std::is_enum_v<T> && std::ranges::input_range<const Flags&>
    static bool ContainsAllFlags(T enumValue, const Flags& flags) {
        for (T flag : flags) {
            if (!ContainsFlag(enumValue, flag)) return false;
        }
        return true;
    }
    template <class T>
    requires std::is_enum_v<T>
    static bool ContainsAllFlags(T enumValue, std::initializer_list<T> flags) {
        return ContainsAllFlags<T, std::initializer_list<T>>(enumValue, flags);
    }

    // At least one flag contained; stops at the first that is; false for no flags.
    template <class T, class Flags>
    requires std::is_enum_v<T> && std::ranges::input_range<const Flags&>
    static bool ContainsAnyFlag(T enumValue, const Flags& flags) {
        for (T flag : flags) {
            if (ContainsFlag(enumValue, flag)) return true;
        }
        return false;
    }
    template <class T>
    requires std::is_enum_v<T>
    static bool ContainsAnyFlag(T enumValue, std::initializer_list<T> flags) {
        return ContainsAnyFlag<T, std::initializer_list<T>>(enumValue, flags);
    }

    // The OR of all flags, formed at 64 bits and converted back; the zero value for none.
    template <std::ranges::input_range Flags, class T = std::ranges::range_value_t<const Flags&>>
    requires std::is_enum_v<T>
    static T CombineFlags(const Flags& flags) {
        std::uint64_t combined = 0;
        for (T flag : flags) combined |= static_cast<std::uint64_t>(static_cast<std::underlying_type_t<T>>(flag));
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(combined));
    }
    template <class T>
    requires std::is_enum_v<T>
    static T CombineFlags(std::initializer_list<T> flags) { return CombineFlags<std::initializer_list<T>, T>(flags); }

    // Every listed member that enumValue contains, ascending by unsigned value; a member of
    // value 0 is always among them.
    template <EnumWithListedMembers T>
    static std::vector<T> GetAllFlags(T enumValue);

private:
    template <class U>
    static constexpr bool _IsSupportedUnderlying =
        std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, wchar_t> &&
        !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t>;

    template <class U>
    static std::string _TypeCodeName() {
        if constexpr (std::is_same_v<U, bool>) {
            return "Boolean";
        } else {
            return "Char";
        }
    }

    template <class T>
    static std::uint64_t _Unsigned(T value) {
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        return static_cast<U>(static_cast<std::underlying_type_t<T>>(value));
    }
};

template <class T>
requires std::is_enum_v<T>
bool EnumFlagsHelper::ContainsFlag(T enumValue, T flag) {
    using U = std::underlying_type_t<T>;
    if constexpr (!_IsSupportedUnderlying<U>) {
        std::string message(UnsupportedTypeMessage);
        message.replace(message.find("{0}"), 3, _TypeCodeName<U>());
        throw std::invalid_argument(message);
    } else {
        // Compared at the enumeration's width, so sign extension cannot set bits that are not there.
        const U value = static_cast<U>(enumValue);
        const U bits = static_cast<U>(flag);
        return static_cast<U>(value & bits) == bits;
    }
}

template <EnumWithListedMembers T>
std::vector<T> EnumFlagsHelper::GetAllFlags(T enumValue) {
    std::vector<T> members(std::begin(EnumFlagsMembers<T>::Values), std::end(EnumFlagsMembers<T>::Values));
    std::stable_sort(members.begin(), members.end(), [](T a, T b) { return _Unsigned(a) < _Unsigned(b); });
    std::vector<T> contained;
    for (T member : members) {
        if (ContainsFlag(enumValue, member)) contained.push_back(member);
    }
    return contained;
}

// The gameplay code names the same helper from its own namespace.
namespace Tarnwick {
using EnumFlagsHelper = ::EnumFlagsHelper;
}
