// RedeemRewardData: the gift codes and the rewards each one grants.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class RedeemRewardData : public engine::Asset {
public:
    struct RedeemRewardCodeData {
        std::string Code;  // compared without regard to case
        std::vector<RewardData> Rewards;

        ENGINE_JSON_RECORD(RedeemRewardCodeData, Code, Rewards)
    };

    std::vector<RedeemRewardCodeData> Rewards;

    static std::shared_ptr<RedeemRewardData> GetFile();

    // The first entry whose code equals code ignoring case; none for an empty code.
    const RedeemRewardCodeData* FindCode(std::string_view code) const;
    static bool CodesMatch(std::string_view a, std::string_view b);

    ENGINE_JSON_RECORD(RedeemRewardData, Rewards)
};
