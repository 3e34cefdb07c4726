// EnemyDifficulty: the per-class health modifiers.
#include "src/gamedata/Design/Levels/EnemyDifficulty.h"

// Gives each difficulty class its fixed health modifier and tells whether a value names a class at
// all.
float EnemyDifficultyExtensions::GetModifierValue(EnemyDifficulty difficulty) {
    switch (difficulty) {
        case EnemyDifficulty::VeryEasy: return 0.3f;
        case EnemyDifficulty::Easy: return 0.7f;
        case EnemyDifficulty::Normal: return 1.0f;
        case EnemyDifficulty::Hard: return 2.0f;
        case EnemyDifficulty::Extreme: return 5.0f;
        case EnemyDifficulty::Boss: return 20.0f;
    }
    // Reached only by a value outside the enumeration.
    return 1.0f;
}

// Relies on the classes being numbered without gaps; one added after Boss needs the upper bound
// moved.
bool EnemyDifficultyExtensions::IsDefined(EnemyDifficulty difficulty) {
    const auto value = static_cast<std::int32_t>(difficulty);
    return value >= static_cast<std::int32_t>(EnemyDifficulty::VeryEasy) &&
           value <= static_cast<std::int32_t>(EnemyDifficulty::Boss);
}
