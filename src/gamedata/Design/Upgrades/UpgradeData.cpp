// UpgradeData: its lookup and its values by rarity.
#include "src/gamedata/Design/Upgrades/UpgradeData.h"

#include "src/core/ResourcesHandler.h"

// Fetches the upgrade assets through ResourcesHandler and reads an upgrade's numbers by scanning
// RarityValues in order. A result of 0 can mean a rarity without an entry or an entry that holds
// 0.
const std::vector<std::shared_ptr<UpgradeData>>& UpgradeData::GetFiles() {
    return ResourcesHandler<UpgradeData>::GetItems(FilesFolder);
}

int UpgradeData::GetValueByRarity(UpgradeRarity rarity) const {
    for (const UpgradeRarityValues& values : RarityValues) {
        if (values.CardRarity == rarity) return values.Value;
    }
    return 0;
}

float UpgradeData::GetHpFactorByRarity(UpgradeRarity rarity) const {
    for (const UpgradeRarityValues& values : RarityValues) {
        if (values.CardRarity == rarity) return values.EnemyHPFactor;
    }
    return 0.0f;
}
