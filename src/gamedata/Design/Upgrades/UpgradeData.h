// UpgradeData: the design asset of one run-upgrade card (its id, texts, value and enemy-health
// cost per rarity, when it unlocks and which kinds of tower upgrade it concerns).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Upgrades/UpgradeRarity.h"

struct UpgradeRarityValues {
    UpgradeRarity CardRarity = UpgradeRarity::Common;
    int Value = 0;               // the upgrade's amount at that rarity
    float EnemyHPFactor = 0.0f;  // how much picking it raises enemy health

    bool operator==(const UpgradeRarityValues&) const = default;
    ENGINE_JSON_RECORD(UpgradeRarityValues, CardRarity, Value, EnemyHPFactor)
};

class UpgradeData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "UpgradeData";
    // The folder of the upgrade assets.
    static constexpr std::string_view FilesFolder = "Upgrades";

    std::string Id;  // e.g. "upgrades.coinsreward"
    std::string Name;
    std::string Icon;
    // May hold "{VALUE}", which the card screen replaces with the value at the card's rarity.
    std::string Description;
    std::vector<UpgradeRarityValues> RarityValues;
    int UnlockStage = 0;  // first stage at which it may be offered
    int UnlockWave = 0;   // first wave, counted from 1
    // The kinds it concerns; None means always relevant.
    CardsParameters UpgradeParameters = CardsParameters::None;

    // Every upgrade asset, the registry first, then the "Upgrades" folder; cached once found.
    static const std::vector<std::shared_ptr<UpgradeData>>& GetFiles();

    // Value of the first entry of that rarity; 0 when there is none.
    int GetValueByRarity(UpgradeRarity rarity) const;
    // EnemyHPFactor of the first entry of that rarity; 0 when there is none.
    float GetHpFactorByRarity(UpgradeRarity rarity) const;

    ENGINE_JSON_RECORD(UpgradeData, Id, Name, Icon, Description, RarityValues, UnlockStage, UnlockWave,
                       UpgradeParameters)
};
