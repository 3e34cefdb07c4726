// RarityType: the rarity of a tower or hero in design data (card packs price levels by it).
#pragma once

#include <cstdint>

enum class RarityType : std::int32_t {
    None = 0,
    Common = 1,
    Rare = 2,
    Epic = 3,
};
