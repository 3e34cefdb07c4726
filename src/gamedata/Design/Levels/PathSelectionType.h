// PathSelectionType: how the spawn path of each enemy is chosen, as stages and waves give it.
// The match's path manager does the choosing and names it PathManager::PathSelectionType.
#pragma once

#include <cstdint>

// None uses the forced path number beside the field.
enum class PathSelectionType : std::int32_t { None = 0, Cycle = 1, PingPong = 2, Random = 3, CycleBatch = 4 };
