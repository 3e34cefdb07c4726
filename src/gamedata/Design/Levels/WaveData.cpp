// WaveData: the wave's balance sums.
#include "src/gamedata/Design/Levels/WaveData.h"

#include <algorithm>
#include <limits>

// Adds up what a wave's enemy groups demand in damage and pay in coins, and tells bonus waves
// apart. The damage sum first settles health, speed and spacing, then hands the same values to
// each group.
float WaveData::GetWaveDps(float baseHp, float movementSpeed, const DifficultyFactors& difficultyFactors,
                           float layoutDistance, float enemiesDistance, float enemyHealthModifier) const {
    if (Enemies.empty()) return 0.0f;
    float hp = BaseHpFactor > 0.0f ? BaseHpFactor * baseHp : baseHp;
    // The floor of 1 comes before the modifier: a factor of 0.05 on health 10 gives 0.5, raised to
    // 1, and a modifier of 2 makes it 2.
    hp = std::max(hp, 1.0f) * enemyHealthModifier;
    const float speed = SpeedOverride > 0.0f ? SpeedOverride : movementSpeed;
    const float spacing = EnemyDistanceOverride > 0.0f ? EnemyDistanceOverride : enemiesDistance;
    float dps = 0.0f;
    for (const EnemyData& group : Enemies) dps += group.GetEnemiesDpsPower(hp, difficultyFactors, speed, spacing, layoutDistance);
    return dps;
}

std::int32_t WaveData::GetWaveCoinsReward() const {
    // Summing in 64 bits lets the total pass the 32-bit range without overflow; only the final
    // result is clamped.
    std::int64_t total = 0;
    for (const EnemyData& group : Enemies) total += group.GetEnemiesCoinsReward();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool WaveData::IsBonusWave() const { return !Enemies.empty() && Enemies.front().IsDiamond(); }
