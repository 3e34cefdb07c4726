// UpgradeSolverData: the design asset mapping a picked run-upgrade card to the run modifier
// it feeds, with its value at the card's rarity.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Upgrades/UpgradeData.h"

class UpgradeSolverData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "UpgradeSolverData";
    static constexpr std::string_view ResourcePath = "UpgradeSolverData";

    struct SolverData {
        std::string UpgradeId;
        std::string ModifierId;  // an id of the player parameters' modifiers

        bool operator==(const SolverData&) const = default;
        ENGINE_JSON_RECORD(SolverData, UpgradeId, ModifierId)
    };

    std::vector<SolverData> Solvers;

    // The asset, looked up by type and cached; none when missing.
    static std::shared_ptr<UpgradeSolverData> GetFile();

    // (ModifierId of the first entry for upgradeId, the upgrade's value at the rarity); when
    // no entry matches, (upgradeId, 0). The run statistics add the value under the key.
    std::pair<std::string, float> Solve(std::string_view upgradeId, const UpgradeData& upgradeData,
                                        UpgradeRarity upgradeRarity) const;

    ENGINE_JSON_RECORD(UpgradeSolverData, Solvers)
};
