// DamageType: the kind of damage a tower, hero or skill deals; it also picks the style of
// the floating damage numbers.
#pragma once

#include <cstdint>

enum class DamageType : std::int32_t {
    None = 0,
    Poison = 1,
    Freeze = 2,
    Fire = 3,
    Radiation = 4,
    Electric = 5,
    Crit = 6,
};
