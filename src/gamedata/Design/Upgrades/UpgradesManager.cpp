// UpgradesManager: card generation and the upgrades locked out of an offer.
#include "src/gamedata/Design/Upgrades/UpgradesManager.h"

#include <algorithm>

#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"

// Builds the offered cards from a template: Generate first removes the excluded upgrades, then
// fills the slots either by upgrade id or in asset order. GetExcludedUpgrades works separately and
// returns assets, while Generate takes its exclusions as ids. Both read the shared list from
// UpgradeData::GetFiles and leave it unchanged.
std::vector<CardBase> UpgradesManager::Generate(const GenerationParameters& parameters) {
    const Upgrades all = _GetAllUpgrades(parameters);
    const auto& slots = parameters.CardsTemplate.CardSlots;
    // A negative Amount becomes 0; converted directly it would wrap to a huge unsigned count.
    const std::size_t wanted = parameters.Amount > 0 ? static_cast<std::size_t>(parameters.Amount) : 0;
    // Capped by the slots too, so a short template cannot be read past its end.
    const std::size_t count = std::min({all.size(), wanted, slots.size()});
    std::vector<CardBase> cards;
    cards.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With 10 upgrades left and 3 wanted, the slots choose the upgrades. With 3 left and 3
        // wanted, the slots' ids are ignored and only their rarities are used.
        if (wanted < all.size()) {
            // A slot without a match still adds a card with null CardData, so card i keeps
            // belonging to slot i.
            cards.push_back({_GetUpgradesById(all, slots[i]), slots[i].CardRarity});
        } else {
            cards.push_back({all[i], slots[i].CardRarity});
        }
    }
    return cards;
}

UpgradesManager::Upgrades UpgradesManager::_GetAllUpgrades(const GenerationParameters& parameters) {
    Upgrades result;
    for (const auto& upgrade : UpgradeData::GetFiles()) {
        const auto& excluded = parameters.Exclude;
        if (std::find(excluded.begin(), excluded.end(), upgrade->Id) == excluded.end()) result.push_back(upgrade);
    }
    return result;
}

std::shared_ptr<UpgradeData> UpgradesManager::_GetUpgradesById(const Upgrades& all, const SlotParametersData& slot) {
    if (slot.UpgradeId.empty()) return all.empty() ? nullptr : all.front();
    for (const auto& upgrade : all) {
        if (upgrade->Id == slot.UpgradeId) return upgrade;
    }
    return nullptr;
}

UpgradesManager::Upgrades UpgradesManager::_GetUpgradesByParameters(const Upgrades& all,
                                                                    const SlotParametersData& slot) {
    if (slot.UpgradeId.empty()) return all;
    Upgrades result;
    for (const auto& upgrade : all) {
        if (upgrade->Id == slot.UpgradeId) result.push_back(upgrade);
    }
    return result;
}

UpgradesManager::Upgrades UpgradesManager::GetExcludedUpgrades(CardsParameters parametersToInclude, int currentStage,
                                                               int currentWave) {
    Upgrades excluded;
    for (const auto& upgrade : UpgradeData::GetFiles()) {
        // UnlockWave 3 is locked at currentWave 1, as 3 > 2, and open at currentWave 2, as 3 > 3
        // is false. The wide type keeps the + 1 from overflowing.
        const bool locked = upgrade->UnlockStage > currentStage ||
                            static_cast<long long>(upgrade->UnlockWave) > static_cast<long long>(currentWave) + 1;
        const bool notConcerned = upgrade->UpgradeParameters != CardsParameters::None &&
                                  !EnumFlagsHelper::ContainsFlag(parametersToInclude, upgrade->UpgradeParameters);
        if (locked || notConcerned) excluded.push_back(upgrade);
    }
    return excluded;
}
