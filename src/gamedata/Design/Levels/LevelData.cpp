// LevelData: the level's balance sums, the curve tools and the lookup by path.
#include "src/gamedata/Design/Levels/LevelData.h"

#include <algorithm>
#include <limits>

#include "src/gamedata/Design/AssetByPath.h"

// Sums the waves' figures into level figures and derives DifficultyCurve from the waves.
// GetDifficultyFactor falls back to 1 for an unknown class, where EnemyData::GetClassFactor takes
// the Normal entry.
float LevelData::GetDifficultyFactor(EnemyDifficulty difficulty) const {
    const float* factor = DifficultyFactors.Find(difficulty);
    return factor ? *factor : 1.0f;
}

float LevelData::GetWaveDps(int waveNumber, float enemyHealthModifier, float layoutMinDistance) const {
    // Checked before the cast below, which would turn a negative number into a huge index.
    if (waveNumber < 0 || waveNumber >= static_cast<int>(Waves.size())) return 0.0f;
    return Waves[static_cast<std::size_t>(waveNumber)].GetWaveDps(static_cast<float>(BaseHp), MovementSpeed,
                                                                  DifficultyFactors, layoutMinDistance, EnemyDistance,
                                                                  enemyHealthModifier);
}

std::int32_t LevelData::GetLevelCoinsReward() const {
    std::int64_t total = 0;
    // Added up in 64 bits and clamped once at the end, so a sum beyond 32 bits cannot wrap.
    for (const WaveData& wave : Waves) total += wave.GetWaveCoinsReward();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void LevelData::ResetCurve() {
    // Without waves the curve still spans 0 to 1.
    const float end = Waves.empty() ? 1.0f : static_cast<float>(Waves.size());
    DifficultyCurve = engine::Curve::Constant(0.0f, end, 1.0f);
}

void LevelData::ResetCurveToLevelData() {
    std::vector<engine::Keyframe> keys;
    float enemiesBefore = 0.0f;
    for (const WaveData& wave : Waves) {
        for (const EnemyData& group : wave.Enemies) {
            // Keys sit at the number of enemies before the group: groups of 5, 3 and 2 give keys
            // at 0, 5 and 8.
            keys.emplace_back(enemiesBefore, GetDifficultyFactor(group.Difficulty));
            enemiesBefore += static_cast<float>(group.Amount);
        }
    }
    DifficultyCurve = engine::Curve(std::move(keys));
}

std::shared_ptr<LevelData> LevelData::Find(std::string_view path) { return AssetByPath<LevelData>(path); }
