// LevelsData: experience requirements and level-up rewards.
#include "src/gamedata/Design/Meta/LevelsData.h"

#include <algorithm>

#include "src/core/ResourceHandler.h"
#include "src/gamedata/Balance/DesignRounding.h"

// Derives the experience a level needs from a growth formula and picks the level's reward, either
// its authored entry or a grown copy of the default, leaving the loaded asset unchanged.
std::shared_ptr<LevelsData> LevelsData::GetFile() { return ResourceHandler<LevelsData>::GetItem(); }

std::int32_t LevelsData::GetRequiredExpForLevel(int level) const {
    return DesignRounding::FloorToInt(ExpGrowthFormula.Calculate(LevelBaseExp, std::max(level - 1, 0)));
}

LevelsData::LevelRewardData LevelsData::GetRewardForLevel(int level) const {
    if (level >= 0 && level < static_cast<int>(LevelsRewards.size())) {
        const LevelRewardData& own = LevelsRewards[static_cast<std::size_t>(level)];
        // An entry with neither a bonus nor rewards counts as unfilled and falls through to the
        // default, just like a level past the list.
        if (own.MaxEnergyBonus > 0 || !own.Rewards.empty()) return own;
    }
    LevelRewardData reward;
    reward.MaxEnergyBonus = DefaultReward.MaxEnergyBonus;
    reward.Rewards.reserve(DefaultReward.Rewards.size());
    const float steps = static_cast<float>(level);
    for (const RewardData& base : DefaultReward.Rewards) {
        RewardData grown = base;
        // Other reward types, and every reward at level 0 or below, keep the base amount.
        if (base.Type == RewardData::RewardType::Currency && level >= 1) {
            const float amount = static_cast<float>(base.Amount);
            // Growth is linear, not compound: with multiplier 1.5 and amount 100, level 1 gives 50
            // * 1 + 100 = 150 and level 3 gives 250.
            grown.Amount = DesignRounding::FloorToInt((DefaultRewardMultiplier * amount - amount) * steps + amount);
        }
        reward.Rewards.push_back(std::move(grown));
    }
    return reward;
}
