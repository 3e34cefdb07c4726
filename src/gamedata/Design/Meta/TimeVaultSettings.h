// TimeVaultSettings: the time vault's claim interval and cap, its hourly rewards (sure and by
// chance) and their growth with the player level and the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class TimeVaultSettings : public engine::Asset {
public:
    struct ChanceReward {
        RewardData Reward;
        std::int32_t Chance = 0;  // percent per hour

        ENGINE_JSON_RECORD(ChanceReward, Reward, Chance)
    };

    std::int32_t MinMinutes = 0;  // minutes after a claim before the next
    std::int32_t MaxMinutes = 0;  // the most minutes that accumulate
    std::vector<RewardData> GuaranteedRewardsPerHour;
    std::vector<ChanceReward> ChanceRewardsPerHour;
    float LevelModifier = 0.0f;
    float StageModifier = 0.0f;

    static std::shared_ptr<TimeVaultSettings> GetFile();

    ENGINE_JSON_RECORD(TimeVaultSettings, MinMinutes, MaxMinutes, GuaranteedRewardsPerHour, ChanceRewardsPerHour,
                       LevelModifier, StageModifier)
};
