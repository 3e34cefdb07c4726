// Stages: the choice of the stage list, stage ids, wave counts and milestones.
#include "src/gamedata/Design/Levels/Stages.h"

#include <algorithm>

#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/AssetByPath.h"
#include "src/gamedata/Balance/DesignRounding.h"

// Resolves which stage list applies and derives wave figures from a stage's level. GetFile gathers
// the A/B answers and passes them to SelectVariant, whose choice rests on its arguments, though it
// loads the chosen variant by path. Wave figures start from a stage's level path, which
// GetLevelData resolves, then pass through CountWaves to WaveMilestone. No result is stored here,
// so repeated calls do the lookup and the count again.
std::shared_ptr<Stages> Stages::GetFile() {
    return SelectVariant(ResourceHandler<Stages>::GetItem(), ABShortcuts::ShortFlowStages(),
                         ABShortcuts::PVEDifficultyMode(), ABRef::FirstTimeUserExperience().IsEnabled);
}

std::shared_ptr<Stages> Stages::SelectVariant(std::shared_ptr<Stages> asset, bool shortFlowStages,
                                              int pveDifficultyMode, bool firstTimeExperienceOn) {
    if (!asset) return asset;
    // The short flow takes precedence: every path in this branch returns, so the first-time
    // variant is not tried even when no difficulty variant can be used.
    if (shortFlowStages) {
        // The design asks for a mode of 1 or more and at least one variant; anything else keeps
        // the main list rather than reading outside the variants.
        if (asset->PVEDifficultyStages.empty()) return asset;
        const int last = static_cast<int>(asset->PVEDifficultyStages.size()) - 1;
        // Modes count from 1 and entries from 0: with three variants, mode 2 gives entry 1, mode 9
        // gives entry 2 and mode 0 gives entry 0. The clamp needs the empty check above, since its
        // upper bound would otherwise be -1, below the lower one.
        const int index = std::clamp(pveDifficultyMode - 1, 0, last);
        auto variant = AssetByPath<Stages>(asset->PVEDifficultyStages[static_cast<std::size_t>(index)]);
        return variant ? variant : asset;
    }
    if (firstTimeExperienceOn) {
        if (auto variant = AssetByPath<Stages>(asset->FTUEStages)) return variant;
    }
    return asset;
}

std::string Stages::GetStageId(int index) { return "stages." + std::to_string(index); }

std::shared_ptr<LevelData> Stages::GetDemoLevelData() const { return LevelData::Find(DemoStageInformation); }

// The leading :: is needed because inside StageData the plain name LevelData means the path
// string.
std::shared_ptr<LevelData> Stages::StageData::GetLevelData() const { return ::LevelData::Find(LevelData); }

int Stages::StageData::CountWaves(const ::LevelData& level) {
    return static_cast<int>(std::count_if(level.Waves.begin(), level.Waves.end(),
                                          [](const WaveData& wave) { return !wave.IsBonusWave(); }));
}

int Stages::StageData::GetTotalWaves() const {
    auto level = GetLevelData();
    return level ? CountWaves(*level) : 0;
}

int Stages::StageData::WaveMilestone(int totalWaves, int i) {
    // The last milestone bypasses the rounding, which could miss the end: 10 waves give a rounded
    // third of 3, so the milestones are 3, 6 and 10, not 9.
    if (i == MilestoneCount - 1) return totalWaves;
    const float third = static_cast<float>(totalWaves) / static_cast<float>(MilestoneCount);
    return (i + 1) * DesignRounding::RoundHalfEvenToInt(third);
}

int Stages::StageData::GetWaveMilestone(int i) const { return WaveMilestone(GetTotalWaves(), i); }

const std::vector<RewardData>& Stages::StageData::GetWinRewards(const Stages& settings) const {
    return WinRewards ? *WinRewards : settings.GameplayRewards;
}

const std::vector<Stages::WeightedReward>& Stages::StageData::GetOptionalRewards(const Stages& settings) const {
    return OptionalRewards ? *OptionalRewards : settings.GameplayOptoinalRewrads;
}
