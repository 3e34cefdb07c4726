// StageProgressionData: the saved progress of one campaign stage number, kept under its stage
// id in the stage dictionary of the progress store.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

// A plain stored record: its field order is its stored order.
struct StageProgressionData {
    static constexpr std::string_view StoredTypeName = "StageProgressionData";

    // Best wave reached on the stage (0 = none).
    std::int32_t Wave = 0;
    // One entry per milestone of the stage: its reward has been collected. Never shortened.
    std::vector<bool> Claimed;
    // Reward factor of the most recent match that changed it (1 without loops); 0 in a record
    // the menu created.
    float RewardFactor = 0.0f;
    // Matches that raised the best wave or changed the reward factor.
    std::int32_t Attempts = 0;

    bool operator==(const StageProgressionData&) const = default;

    ENGINE_JSON_RECORD(StageProgressionData, Wave, Claimed, RewardFactor, Attempts)
};
