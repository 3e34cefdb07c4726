// RewardData: the one record every meta reward is made of (currencies, experience, cards,
// packs), and the editor marks that narrow which reward types a field offers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

struct RewardData {
    enum class RewardType : std::int32_t { Other = 0, Currency = 1, Exp = 2, Card = 3, Pack = 4 };

    static constexpr std::string_view TextFormat = "{0}: {1}, {2}: {3}, {4}: {5}";

    RewardType Type = RewardType::Other;
    // A currency id ("currency.coins", "currency.gems", "currency.hero"), a tower id for
    // cards, a pack id for packs.
    std::string Id;
    std::string Icon;  // a sprite, by its asset path
    std::int32_t Amount = 0;

    // "Type: Currency, Id: currency.coins, Amount: 100".
    std::string ToString() const;
    // "Other", "Currency", "Exp", "Card", "Pack"; the number for a value outside them.
    static std::string TypeName(RewardType type);

    bool operator==(const RewardData&) const = default;

    ENGINE_JSON_RECORD(RewardData, Type, Id, Icon, Amount)
};

// Editor marks on a RewardData field; nothing reads them at run time.
struct ExcludeRewardTypesAttribute {
    std::vector<RewardData::RewardType> ExcludedTypes;
    ExcludeRewardTypesAttribute(std::initializer_list<RewardData::RewardType> types) : ExcludedTypes(types) {}
};

struct IncludeOnlyRewardTypesAttribute {
    std::vector<RewardData::RewardType> AllowedTypes;
    IncludeOnlyRewardTypesAttribute(std::initializer_list<RewardData::RewardType> types) : AllowedTypes(types) {}
};
