// PassSettings: the season-pass settings asset: points per pass level and the free and gold
// track rewards of each level (both tracks are claimable by every player).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class PassSettings : public engine::Asset {
public:
    std::vector<std::int32_t> PointsPerLevel;  // index 0 first
    std::vector<RewardData> FreeRewards;
    std::vector<RewardData> GoldRewards;

    static std::shared_ptr<PassSettings> GetFile();

    // 0 for a negative level; the level's entry; the last entry at or past the end of the
    // list; 0 for an empty list, which the content check rejects.
    std::int32_t GetPointsToLevelUp(int level) const;

    ENGINE_JSON_RECORD(PassSettings, PointsPerLevel, FreeRewards, GoldRewards)
};
