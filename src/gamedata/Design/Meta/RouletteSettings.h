// RouletteSettings: the roulette's price, its free and ad-paid spins per day and its sectors.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class RouletteSettings : public engine::Asset {
public:
    std::int32_t Price = 0;         // gems per paid spin
    std::int32_t FreeAttempts = 0;  // free spins per day
    std::int32_t AdsAttempts = 0;   // spins per day after the free ones, each paid by a rewarded ad
    std::vector<RewardData> Rewards;  // the wheel's sectors

    static std::shared_ptr<RouletteSettings> GetFile();

    ENGINE_JSON_RECORD(RouletteSettings, Price, FreeAttempts, AdsAttempts, Rewards)
};
