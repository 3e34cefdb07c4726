// StageDataManager: the campaign's economy formulas: what a stage clear and its milestones pay,
// the attempts a stage is expected to take, the power a stage expects and the player's power.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "src/gamedata/Design/Meta/RewardData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/services/ABParameters.h"

class CharacterData;
class GamePieceData;

// Static and stateless: every call recomputes from the formulas, the fixed A/B table and the
// progress store. Stage indices count from 0. Arithmetic is single-precision float; "rounded"
// means half to even on the float widened to double.
class StageDataManager {
public:
    StageDataManager() = delete;

    static constexpr int BASE_COINS_REWARD = 100;
    static constexpr float COINS_REWARD_FACTOR = 1.05f;
    static constexpr int REWARD_STEPS = 50;
    static constexpr int BASE_MILESONE1_REWARD = 20;
    static constexpr int MILESONE1_STEPS = 10;
    static constexpr int BASE_MILESONE2_REWARD = 30;
    static constexpr int MILESONE2_STEPS = 20;
    static constexpr int BASE_MILESONE3_REWARD = 50;
    static constexpr int MILESONE3_STEPS = 20;
    static constexpr int BASE_MILESONE3_REWARD_HERO = 50;
    static constexpr int MILESONE3_HERO_STEPS = 25;
    static constexpr float MILESTONES_REWARD_FACTOR = 1.05f;
    static constexpr float MILESTONES_HERO_REWARD_FACTOR = 1.04f;
    static constexpr int FIRST_HERO_STAGE = 7;
    static constexpr float COINS_TO_POWER_FACTOR = 1.0f;
    static constexpr float HERO_TO_POWER_FACTOR = 3.0f;
    static constexpr float FAIL_REWARD_FACTOR = 0.4f;
    static constexpr float POWER_RATING_RANGE_FACTOR = 0.3f;
    // The range's half-width when the ReBalance test asks for ranges version 1.
    static constexpr float POWER_RATING_RANGE_FACTOR_V1 = 0.05f;

    static constexpr std::string_view ExpRewardId = "exp";
    // Milestone rewards name these when the currency list has no such currency.
    static constexpr std::string_view CoinsCurrencyId = "currency.coins";
    static constexpr std::string_view HeroCurrencyId = "currency.hero";
    // Parameters of the ReBalance test read here.
    static constexpr std::string_view PowerRatingFactorName = "PowerRatingFactor";
    static constexpr std::string_view RangesVersionName = "RangesVersion";

    // Attempts expected per stage, stage i at entry i; stages past the end use the last entry.
    static const std::array<int, 100> APS;

    using Milestone = Stages::StageData::StageMilestoneData;
    // Towers with their meta levels; each asset counts once (its first entry).
    using WeaponLevels = std::vector<std::pair<std::shared_ptr<GamePieceData>, int>>;

    // The overloads without a stage use GameData::Stage_Selected.
    // Experience ("exp") first, then the coins of the coins currency.
    static std::vector<RewardData> GetStageRewardData();
    static std::vector<RewardData> GetStageRewardData(int stage);
    static int _GetStageExpReward(int stage);
    // 70 x (stage / 8) ^ 1.36.
    static float _GetCumulativeExp(int stage);
    static int _GetRewardForStage(int stage);

    static std::vector<Milestone> GetStageMilestonesData();
    static std::vector<Milestone> GetStageMilestonesData(int stage);
    static int _GetMilestone1ForStage(int stage);
    static int _GetMilestone2ForStage(int stage);
    // 0 from FIRST_HERO_STAGE on, where the hero-token milestone takes over.
    static int _GetMilestone3ForStage(int stage);
    static int _GetMilestone3HeroForStage(int stage);

    static float GetAPS();
    static float GetAPS(int stage);
    // The table of a given PvE difficulty mode: 2 GraphAPS, 1 LineAPS, otherwise built in.
    static float GetAPS(int stage, int forceMode);

    static int GetPowerRating();
    static int GetPowerRating(int stage);
    static int GetPowerRating(int stage, int forceMode);
    // (min, max) around the stage's rating.
    static std::pair<int, int> GetPowerRatingRange();
    static std::pair<int, int> GetPowerRatingRange(int stage);

    // From the loadout's towers and the current hero at their stored levels.
    static int GetPlayerPowerRating();
    static int GetPlayerPowerRating(const std::shared_ptr<CharacterData>& heroData, int heroLevel,
                                    const WeaponLevels& weaponsData);
    // The coins spent to reach the level: the upgrade costs of levels 1 to level - 1; 0 without
    // a template object or below level 1.
    static float GetWeaponPowerRating(const GamePieceData* weaponData, int weaponLevel);
    // The same for the hero, weighted HERO_TO_POWER_FACTOR.
    static float GetHeroPowerRating(const CharacterData* heroData, int heroLevel);
    static int _GetStartLevel() { return 1; }

    // Where the formulas read the ReBalance and PVEDifficulty tests; the fixed A/B table until
    // a test installs others. An empty function keeps the table's test.
    struct ABSources {
        std::function<ABParameters()> ReBalance;
        std::function<ABParameters()> PVEDifficulty;
    };
    static void SetABSources(ABSources sources);

    // One stepped growth: from start, n times: v = v x factor rounded up to a multiple of step
    // (a product within 0.001 of a multiple is rounded to the nearest integer instead).
    static float SteppedGrowth(float start, float factor, float step, int steps);
    static float GrowthStep(float value, float factor, float step);
};
