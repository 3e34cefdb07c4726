// EnemyType: the kind of an enemy (its type and variation texts); it keys the enemy pools and
// names the two kinds the formulas treat apart, bosses and gold-rush diamonds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

struct EnemyType {
    static constexpr std::string_view BossType = "Boss";
    // A wave whose first group is of this type is a bonus (gold-rush) wave.
    static constexpr std::string_view DiamondType = "Diamond";

    std::string Type;
    std::string Variation;

    // Both texts equal, exactly.
    bool Equals(const EnemyType& other) const { return Type == other.Type && Variation == other.Variation; }
    bool operator==(const EnemyType& other) const { return Equals(other); }
    // Combines both texts, so equal types hash alike.
    std::size_t GetHashCode() const;
    // "Type: Boss, Variation: Red".
    std::string ToString() const;

    ENGINE_JSON_RECORD(EnemyType, Type, Variation)
};

template <>
struct std::hash<EnemyType> {
    std::size_t operator()(const EnemyType& type) const noexcept { return type.GetHashCode(); }
};
