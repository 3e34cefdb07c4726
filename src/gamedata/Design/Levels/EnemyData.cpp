// EnemyData: the group's balance formulas, in single precision.
#include "src/gamedata/Design/Levels/EnemyData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Index n - 1 holds the factor for n enemies on the path.
constexpr std::array<float, 25> AmountFactors{1.0f,  0.8f,  0.66f, 0.59f, 0.55f,  0.51f, 0.48f, 0.44f, 0.41f,
                                              0.37f, 0.35f, 0.32f, 0.30f, 0.27f,  0.25f, 0.24f, 0.23f, 0.22f,
                                              0.21f, 0.20f, 0.195f, 0.19f, 0.185f, 0.18f, 0.175f};

}  // namespace

float EnemyData::GetClassFactor(const DifficultyFactors& difficultyFactors) const {
    // Find returns a pointer, so a class outside the enumeration stays distinct from a real factor
    // of 0.
    const float* factor = difficultyFactors.Find(Difficulty);
    return factor ? *factor : difficultyFactors.Normal;
}

float EnemyData::EnemiesOnPath(float pathTime, float gapTime, int amount) {
    float onPath = static_cast<float>(amount);
    // A path of 10 s with a gap of 3 s holds ceil(3.33) = 4 enemies, so a group of 20 counts as 4
    // and a group of 3 stays 3. A gap of 0 would divide by zero, so the whole group then counts as
    // on the path.
    if (amount >= 2 && gapTime > 0.0f) onPath = std::min(onPath, std::ceil(pathTime / gapTime));
    return onPath;
}

float EnemyData::GetEnemiesDpsPower(float baseHp, const DifficultyFactors& difficultyFactors, float speed,
                                    float enemiesDistance, float layoutDistance) const {
    const float spacing = EnemyDistanceOverride > 0.0f ? EnemyDistanceOverride : enemiesDistance;
    return _GetEnemiesDpsPower(GetClassFactor(difficultyFactors) * baseHp, speed, spacing, layoutDistance, Amount);
}

float EnemyData::_GetEnemiesDpsPower(float enemyHp, float speed, float enemiesSpacing, float layoutDistance, int amount) {
    // Both times divide by speed and the result divides by pathTime, so speed and layoutDistance
    // must not be 0.
    const float pathTime = layoutDistance / speed;
    const float gapTime = enemiesSpacing / speed;
    const float onPath = EnemiesOnPath(pathTime, gapTime, amount);
    return enemyHp * speed * onPath / pathTime;
}

float EnemyData::GetEnemyHpFromDps(float dps, float speed, float enemiesDistance, float layoutDistance) const {
    const float spacing = EnemyDistanceOverride > 0.0f ? EnemyDistanceOverride : enemiesDistance;
    return _GetEnemyHpFromDps(dps, speed, spacing, layoutDistance, Amount);
}

float EnemyData::_GetEnemyHpFromDps(float dps, float speed, float enemiesSpacing, float layoutDistance,
                                    int amount) const {
    const float pathTime = layoutDistance / speed;
    const float gapTime = enemiesSpacing / speed;
    const float onPath = EnemiesOnPath(pathTime, gapTime, amount);
    // With a path of 10 s, 100 dps and 4 enemies on the path, this is 10 * (100 * 0.115 * 0.59) =
    // 67.85.
    float hp = pathTime * (dps * HpPerDpsFactor * _GetAmountFactor(onPath));
    if (IsBoss()) {
        // Boss groups of 8 to 12 keep the health unchanged.
        if (amount <= SmallBossGroup)
            hp *= SmallBossHpFactor;
        else if (amount >= LargeBossGroup)
            hp *= LargeBossHpFactor;
    } else if (IsDiamond()) {
        // Replaces the computed health, so a diamond's does not depend on dps.
        hp = DiamondHp;
    }
    // Comes last, so it also thins bosses and diamonds. Speed 1.5 takes off 0.5 * 0.5, leaving 75
    // %; from speed 3 on, half is left. Exactly 20 on the path is not yet a crowd.
    if (speed >= FastSpeed && onPath > CrowdOnPath) hp *= 1.0f - FastCrowdReduction * std::min(speed / TopSpeed, 1.0f);
    return hp;
}

float EnemyData::_GetAmountFactor(float maxEnemiesOnPath) {
    // Only whole numbers of enemies have a table entry.
    if (!(maxEnemiesOnPath >= 1.0f && maxEnemiesOnPath <= static_cast<float>(AmountFactors.size()))) {
        // NaN fails both comparisons, so the negated test brings it here too, before it could be
        // cast to an index.
        return AmountFactorDefault;
    }
    if (std::floor(maxEnemiesOnPath) != maxEnemiesOnPath) return AmountFactorDefault;
    // Four enemies read index 3, which is 0.59.
    return AmountFactors[static_cast<std::size_t>(maxEnemiesOnPath) - 1];
}

float EnemyData::GetEnemiesHp(float baseHp, const DifficultyFactors& difficultyFactors) const {
    return GetClassFactor(difficultyFactors) * baseHp;
}

float EnemyData::GetEnemiesPower(float hp, float movementSpeed, const DifficultyFactors& difficultyFactors) const {
    // Coins of 0 or less must not become the divisor.
    const float divisor = Coins >= 2 ? static_cast<float>(Coins) : 1.0f;
    return GetClassFactor(difficultyFactors) * hp * static_cast<float>(Amount) * movementSpeed / divisor;
}

std::int32_t EnemyData::GetEnemiesCoinsReward() const {
    // Multiplied in 64 bits so that the clamp sees the true product: 100000 * 100000 is held at
    // 2147483647 instead of overflowing.
    const std::int64_t total = static_cast<std::int64_t>(Coins) * static_cast<std::int64_t>(Amount);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
