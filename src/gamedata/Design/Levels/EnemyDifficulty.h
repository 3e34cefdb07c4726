// EnemyDifficulty: the difficulty class of an enemy group or a PvP rival, and the health
// modifier the match applies per class when it refreshes a wave.
#pragma once

#include <cstdint>

enum class EnemyDifficulty : std::int32_t { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, Extreme = 4, Boss = 5 };

namespace EnemyDifficultyExtensions {

// VeryEasy 0.3, Easy 0.7, Normal 1, Hard 2, Extreme 5, Boss 20; 1 for any other value.
float GetModifierValue(EnemyDifficulty difficulty);

// True for the six named classes; data may hold any integer.
bool IsDefined(EnemyDifficulty difficulty);

}  // namespace EnemyDifficultyExtensions
