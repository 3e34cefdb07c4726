// LevelsData: the player-level settings asset: experience needed per level and the level-up
// rewards, with a default reward that grows with the level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Balance/MathHelpers.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class LevelsData : public engine::Asset {
public:
    struct LevelRewardData {
        std::int32_t MaxEnergyBonus = 0;  // carried along; only the entry choice reads it
        std::vector<RewardData> Rewards;

        bool operator==(const LevelRewardData&) const = default;

        ENGINE_JSON_RECORD(LevelRewardData, MaxEnergyBonus, Rewards)
    };

    float LevelBaseExp = 0.0f;
    MathHelpers::FormulaParameters ExpGrowthFormula;
    LevelRewardData DefaultReward;
    float DefaultRewardMultiplier = 0.0f;
    std::vector<LevelRewardData> LevelsRewards;

    // The asset through the typed lookup; none when it is missing.
    static std::shared_ptr<LevelsData> GetFile();

    // floor(ExpGrowthFormula(LevelBaseExp, max(level - 1, 0))): level 0 needs what level 1 does.
    std::int32_t GetRequiredExpForLevel(int level) const;
    // The level's own entry when it holds a bonus or a reward; else the default reward with
    // its currency amounts grown by DefaultRewardMultiplier per level (from level 1).
    LevelRewardData GetRewardForLevel(int level) const;

    ENGINE_JSON_RECORD(LevelsData, LevelBaseExp, ExpGrowthFormula, DefaultReward, DefaultRewardMultiplier, LevelsRewards)
};
