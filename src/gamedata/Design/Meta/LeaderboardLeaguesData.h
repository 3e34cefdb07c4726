// LeaderboardLeaguesData: the league table: per tier the wins it takes, its reward factor,
// the stage it asks for and the coins and hero tokens a win or a loss pays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

enum class LeaderboardTier : std::int32_t { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Diamond = 4, Elite = 5, Master = 6 };

// "Bronze" ... "Master"; the number for a value outside the tiers.
std::string LeaderboardTierName(LeaderboardTier tier);

class LeaderboardLeaguesData : public engine::Asset {
public:
    static constexpr std::string_view LeagueNotFoundMessage = "LeagueData not found for tier {0}";
    static constexpr int TierCount = 7;

    struct LeagueData {
        LeaderboardTier Tier = LeaderboardTier::Bronze;
        std::int32_t WinsRequired = 0;
        float RewardMultiplier = 0.0f;
        std::int32_t StageRequiredAB = 0;
        std::int32_t CoinsPerWin = 0;
        std::int32_t CoinsPerLose = 0;
        std::int32_t HeroTokensPerWin = 0;
        std::int32_t HeroTokensPerLose = 0;

        bool operator==(const LeagueData&) const = default;

        ENGINE_JSON_RECORD(LeagueData, Tier, WinsRequired, RewardMultiplier, StageRequiredAB, CoinsPerWin, CoinsPerLose,
                           HeroTokensPerWin, HeroTokensPerLose)
    };

    std::vector<LeagueData> Leagues;

    static std::shared_ptr<LeaderboardLeaguesData> GetFile();
    // The first entry of that tier. An all-zero entry without the asset, and, logging
    // "LeagueData not found for tier <name>" to the console, when the asset lacks the tier.
    static LeagueData GetLeagueData(LeaderboardTier tier);

    ENGINE_JSON_RECORD(LeaderboardLeaguesData, Leagues)
};
