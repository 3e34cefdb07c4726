// StageMode: the kind of the next or running campaign match.
#pragma once

#include <cstdint>

// Stored as its integer value inside the pending stage result, so the numbers must not change.
enum class StageMode : std::int32_t { Normal = 0, Endless = 1, RandomWeapons = 2, Preview = 3 };
