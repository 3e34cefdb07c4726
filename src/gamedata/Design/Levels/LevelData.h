// LevelData: the design asset of one playable level (campaign stage, PvP stage or the demo):
// board template, lives and cash, enemy speed, spacing and health, and its waves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Curve.h"
#include "src/gamedata/Design/Levels/ColorData.h"
#include "engine/math/CurveJson.h"
#include "src/gamedata/Design/Levels/DifficultyFactors.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Levels/PathSelectionType.h"
#include "src/gamedata/Design/Levels/WaveData.h"

class LevelData : public engine::Asset {
public:
    // Where the content pack keeps the levels; stages name them by their path.
    static constexpr std::string_view ContentFolder = "Levels";

    std::string LevelTemplate;  // the board and paths, by template path
    float AutoBalanceDifficultyFactor = 1.0f;
    engine::Curve DifficultyCurve = engine::Curve::Constant(0.0f, 1.0f, 1.0f);
    std::int32_t PlayerHealth = 10;
    std::int32_t PlayerStartCoins = 25;
    std::int32_t CoinsPerWave = 0;
    float LoopIncreaseInterval = 2.0f;
    float EnemyDistance = 1.0f;
    float MovementSpeed = 1.0f;
    ::ColorData ColorData;
    std::int32_t BaseHp = 10;
    float VisibilityTime = 2.0f;
    ::DifficultyFactors DifficultyFactors;
    ::PathSelectionType PathSelectionType = ::PathSelectionType::None;
    std::int32_t ForcePathNumber = 0;
    std::vector<WaveData> Waves;

    // The level's factor of that class; 1 for a value outside the classes.
    float GetDifficultyFactor(EnemyDifficulty difficulty) const;
    // Damage per second wave waveNumber demands at the level's health, speed and spacing;
    // 0 for a wave number outside the waves.
    float GetWaveDps(int waveNumber, float enemyHealthModifier, float layoutMinDistance) const;
    // Sum of Amount x Coins over every group of every wave, held at the 32-bit limits.
    std::int32_t GetLevelCoinsReward() const;

    // Authoring tools. ResetCurve: the constant 1 from 0 to the number of waves (1 without
    // waves). ResetCurveToLevelData: one key per group, at the number of enemies before it,
    // valued the level's factor of its class.
    void ResetCurve();
    void ResetCurveToLevelData();

    // The level at the asset path ("Levels/stage.01"): the registry's first, else the
    // built-in resource; none when there is no such level.
    static std::shared_ptr<LevelData> Find(std::string_view path);

    ENGINE_JSON_RECORD(LevelData, LevelTemplate, AutoBalanceDifficultyFactor, DifficultyCurve, PlayerHealth,
                       PlayerStartCoins, CoinsPerWave, LoopIncreaseInterval, EnemyDistance, MovementSpeed, ColorData,
                       BaseHp, VisibilityTime, DifficultyFactors, PathSelectionType, ForcePathNumber, Waves)
};
