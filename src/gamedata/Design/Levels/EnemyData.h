// EnemyData: one enemy group of a wave (kind, count, difficulty class, cash per enemy), with
// the balance formulas that turn a group into the damage per second it demands and back.
#pragma once

#include <cstdint>

#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"
#include "src/gamedata/Design/Levels/DifficultyFactors.h"
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"
#include "src/gamedata/Design/Levels/EnemyType.h"

struct EnemyData {
    // Share of the demanded damage per second that one enemy's health stands for.
    static constexpr float HpPerDpsFactor = 0.115f;
    static constexpr float AmountFactorDefault = 0.03f;
    static constexpr int SmallBossGroup = 7;
    static constexpr int LargeBossGroup = 13;
    static constexpr float SmallBossHpFactor = 0.7f;
    static constexpr float LargeBossHpFactor = 1.1f;
    static constexpr float DiamondHp = 0.8f;
    // Crowds of fast enemies are thinned out: from this speed, above this many on the path.
    static constexpr float FastSpeed = 1.3f;
    static constexpr float CrowdOnPath = 20.0f;
    static constexpr float TopSpeed = 3.0f;
    static constexpr float FastCrowdReduction = 0.5f;

    EnemyType Type;
    std::int32_t Amount = 0;
    EnemyDifficulty Difficulty = EnemyDifficulty::VeryEasy;
    engine::Color ColorOverride;  // used by the match when its alpha is above 0
    std::int32_t Coins = 0;
    float EnemyDistanceOverride = 0.0f;  // the group's spacing when above 0
    float Delay = 0.0f;                  // seconds before the group starts

    // The class factor of the group's difficulty; the Normal entry for a value outside the classes.
    float GetClassFactor(const DifficultyFactors& difficultyFactors) const;

    // Damage per second the group demands of the player's towers.
    float GetEnemiesDpsPower(float baseHp, const DifficultyFactors& difficultyFactors, float speed, float enemiesDistance,
                             float layoutDistance) const;
    // The same for a given health per enemy and amount, without class factor.
    static float _GetEnemiesDpsPower(float enemyHp, float speed, float enemiesSpacing, float layoutDistance, int amount);

    // Health per enemy that makes the group match the damage per second, with the group's
    // own spacing (when set) and amount.
    float GetEnemyHpFromDps(float dps, float speed, float enemiesDistance, float layoutDistance) const;
    float _GetEnemyHpFromDps(float dps, float speed, float enemiesSpacing, float layoutDistance, int amount) const;

    // The share of health per enemy by how many enemies share the path; 0.03 for anything but
    // a whole number from 1 to 25.
    static float _GetAmountFactor(float maxEnemiesOnPath);
    // How many of amount enemies walk the path at once.
    static float EnemiesOnPath(float pathTime, float gapTime, int amount);

    float GetEnemiesHp(float baseHp, const DifficultyFactors& difficultyFactors) const;
    // class factor x hp x Amount x movementSpeed, divided by Coins when that is 2 or more.
    float GetEnemiesPower(float hp, float movementSpeed, const DifficultyFactors& difficultyFactors) const;
    // Coins x Amount, held at the 32-bit limits.
    std::int32_t GetEnemiesCoinsReward() const;

    bool IsBoss() const { return Type.Type == EnemyType::BossType; }
    bool IsDiamond() const { return Type.Type == EnemyType::DiamondType; }

    ENGINE_JSON_RECORD(EnemyData, Type, Amount, Difficulty, ColorOverride, Coins, EnemyDistanceOverride, Delay)
};
