// Stages: the stage-list asset: the campaign stages in order, the PvP stages, the demo stage,
// the stage rewards and the loop rules, and the variants that the A/B table can choose.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Meta/RewardData.h"

class Stages : public engine::Asset {
public:
    // The store id of a stage number.
    static constexpr std::string_view StageIdFormat = "stages.{0}";
    // The three milestones of a stage sit at a third, two thirds and the end of its waves.
    static constexpr int MilestoneCount = 3;

    struct WeightedReward {
        float Weight = 0.0f;  // chance in percent
        RewardData Reward;

        ENGINE_JSON_RECORD(WeightedReward, Weight, Reward)
    };

    struct StageData {
        struct StageMilestoneData {
            std::vector<RewardData> Rewards;

            ENGINE_JSON_RECORD(StageMilestoneData, Rewards)
        };

        // The path of the stage's level asset ("Levels/stage.01").
        std::string LevelData;
        // Absent (null or missing) means the settings' own list; an empty list means none.
        std::optional<std::vector<RewardData>> WinRewards;
        std::optional<std::vector<WeightedReward>> OptionalRewards;
        std::vector<StageMilestoneData> Milestones;

        // The level, or none when the path names no level.
        std::shared_ptr<::LevelData> GetLevelData() const;
        // Waves of the level that are not bonus waves; 0 without a level.
        int GetTotalWaves() const;
        // The wave of milestone i: (i + 1) x round(total / 3) (halves to even), the total for i = 2.
        int GetWaveMilestone(int i) const;
        // Pure forms of the two above over a given total.
        static int CountWaves(const ::LevelData& level);
        static int WaveMilestone(int totalWaves, int i);

        const std::vector<RewardData>& GetWinRewards(const Stages& settings) const;
        const std::vector<WeightedReward>& GetOptionalRewards(const Stages& settings) const;

        ENGINE_JSON_RECORD(StageData, LevelData, WinRewards, OptionalRewards, Milestones)
    };

    // Paths of other Stages assets; such variants carry no "AutoLoad" label, so that the
    // lookup by type always finds the main list.
    std::string FTUEStages;
    std::vector<std::string> PVEDifficultyStages;
    std::vector<std::string> WorldsIcons;        // sprites, by asset path
    std::vector<std::string> WorldsBackgrounds;  // materials, by asset path
    std::int32_t EnergyPrice = 0;
    bool FreeUntilFirstWin = true;
    std::vector<RewardData> GameplayRewards;
    std::vector<WeightedReward> GameplayOptoinalRewrads;  // the authored name, misspelt as it is
    float GameplayMilestoneFactor = 0.0f;
    float GameplayLevelFactor = 0.0f;
    float FirstClearFactor = 0.0f;
    std::int32_t SkipInLoop = 0;
    float LoopFactor = 2.0f;
    float LoopRewardFactor = 7.0f;
    std::vector<StageData> StagesInformation;
    std::vector<StageData> MultiplayerStagesInformation;
    std::string DemoStageInformation;  // the demo's level path

    // With the short flow on, the difficulty variant of the A/B mode; else, with the first-time
    // experience on and a variant set, that variant; else the asset itself.
    static std::shared_ptr<Stages> GetFile();
    // The choice GetFile makes. The mode picks entry min(mode - 1, count - 1), held at 0 for
    // a mode below 1; without variants, or when the chosen path names no asset, the asset itself.
    static std::shared_ptr<Stages> SelectVariant(std::shared_ptr<Stages> asset, bool shortFlowStages,
                                                 int pveDifficultyMode, bool firstTimeExperienceOn);

    // "stages.7" for 7.
    static std::string GetStageId(int index);

    // The demo stage's level; none when unset.
    std::shared_ptr<LevelData> GetDemoLevelData() const;

    ENGINE_JSON_RECORD(Stages, FTUEStages, PVEDifficultyStages, WorldsIcons, WorldsBackgrounds, EnergyPrice,
                       FreeUntilFirstWin, GameplayRewards, GameplayOptoinalRewrads, GameplayMilestoneFactor,
                       GameplayLevelFactor, FirstClearFactor, SkipInLoop, LoopFactor, LoopRewardFactor,
                       StagesInformation, MultiplayerStagesInformation, DemoStageInformation)
};
