// RewardSchedule: the daily and monthly reward calendars, one reward per calendar day.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class RewardSchedule : public engine::Asset {
public:
    std::vector<RewardData> Daily;
    std::vector<RewardData> Monthly;

    static std::shared_ptr<RewardSchedule> GetFile();

    ENGINE_JSON_RECORD(RewardSchedule, Daily, Monthly)
};
