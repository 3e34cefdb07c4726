// WaveData: one wave of a level (start condition, queueing, overrides of the level's speed,
// spacing, colours and paths, and its enemy groups), with the wave's balance sums.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/math/Curve.h"
#include "src/gamedata/Design/Levels/ColorData.h"
#include "engine/math/CurveJson.h"
#include "src/gamedata/Design/Levels/DifficultyFactors.h"
#include "src/gamedata/Design/Levels/EnemyData.h"
#include "src/gamedata/Design/Levels/PathSelectionType.h"

struct StartCondition {
    enum class StartType : std::int32_t { AllEnemiesGone = 0, FinishedSpawn = 1 };

    StartType Type = StartType::AllEnemiesGone;
    float Delay = 0.0f;

    ENGINE_JSON_RECORD(StartCondition, Type, Delay)
};

struct SortingQueue {
    bool PushingEnemies = false;
    engine::Curve SpeedCurve;
    float PushBackMaxSpeed = 0.0f;
    float PushBackSpeedUpTime = 0.0f;
    float PushBackBasicSpeed = 0.0f;

    ENGINE_JSON_RECORD(SortingQueue, PushingEnemies, SpeedCurve, PushBackMaxSpeed, PushBackSpeedUpTime, PushBackBasicSpeed)
};

struct WaveData {
    ::StartCondition StartCondition;
    ::SortingQueue SortingQueue;
    bool ShowUpgradesScreenOnFinish = false;
    std::int32_t SkillReward = 0;
    float BaseHpFactor = 0.0f;  // multiplies the level's base health when above 0
    std::int32_t CoinsPerWaveOverride = 0;
    float SpeedOverride = 0.0f;          // replaces the level's speed when above 0
    float EnemyDistanceOverride = 0.0f;  // replaces the level's spacing when above 0
    ColorData ColorOverride;
    bool RandomizeColor = false;
    float VisibilityTimeOverride = 0.0f;
    bool OverridePathSelection = false;
    ::PathSelectionType PathSelectionType = ::PathSelectionType::None;
    std::int32_t ForcePathNumber = 0;
    std::vector<EnemyData> Enemies;

    // Damage per second the wave demands: every group at the wave's health (at least 1 before
    // the modifier), speed and spacing. 0 without groups.
    float GetWaveDps(float baseHp, float movementSpeed, const DifficultyFactors& difficultyFactors, float layoutDistance,
                     float enemiesDistance, float enemyHealthModifier) const;
    // Sum of Amount x Coins of the groups, held at the 32-bit limits; 0 without groups.
    std::int32_t GetWaveCoinsReward() const;
    // A bonus (gold-rush) wave: its first group is of the type "Diamond". A wave without
    // groups counts as a normal wave.
    bool IsBonusWave() const;

    ENGINE_JSON_RECORD(WaveData, StartCondition, SortingQueue, ShowUpgradesScreenOnFinish, SkillReward, BaseHpFactor,
                       CoinsPerWaveOverride, SpeedOverride, EnemyDistanceOverride, ColorOverride, RandomizeColor,
                       VisibilityTimeOverride, OverridePathSelection, PathSelectionType, ForcePathNumber, Enemies)
};
