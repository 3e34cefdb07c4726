// UpgradeRarity: the rarity of a run-upgrade card, which picks its value and its cost to the
// player in enemy health.
#pragma once

#include <cstdint>
#include <string_view>

enum class UpgradeRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Unique = 4 };

inline constexpr int UpgradeRarityCount = 5;

// "Common", "Uncommon", ...; "" for a value outside the enumeration (analytics name cards so).
constexpr std::string_view UpgradeRarityName(UpgradeRarity rarity) {
    switch (rarity) {
        case UpgradeRarity::Common: return "Common";
        case UpgradeRarity::Uncommon: return "Uncommon";
        case UpgradeRarity::Rare: return "Rare";
        case UpgradeRarity::Epic: return "Epic";
        case UpgradeRarity::Unique: return "Unique";
    }
    return {};
}
