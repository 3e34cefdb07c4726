// UpgradeSolverData: its lookup and the mapping of a card to its run modifier.
#include "src/gamedata/Design/Upgrades/UpgradeSolverData.h"

#include "src/core/ResourceHandler.h"

// Turns a picked card into a modifier id and an amount: the id comes from Solvers, the amount from
// the UpgradeData passed in, so the caller must pass the id and data of the same upgrade.
std::shared_ptr<UpgradeSolverData> UpgradeSolverData::GetFile() {
    return ResourceHandler<UpgradeSolverData>::GetItem(ResourcePath);
}

std::pair<std::string, float> UpgradeSolverData::Solve(std::string_view upgradeId, const UpgradeData& upgradeData,
                                                       UpgradeRarity upgradeRarity) const {
    for (const SolverData& entry : Solvers) {
        if (entry.UpgradeId == upgradeId) {
            return {entry.ModifierId, static_cast<float>(upgradeData.GetValueByRarity(upgradeRarity))};
        }
    }
    return {std::string(upgradeId), 0.0f};
}
