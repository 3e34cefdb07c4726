// PathManager: the match's path registry (built with the match flow); design data only need
// its PathSelectionType, how the next spawn path is chosen, so only that is declared here.
#pragma once

#include <cstdint>

class PathManager {
public:
    // None uses the forced path number beside the field.
    enum class PathSelectionType : std::int32_t { None = 0, Cycle = 1, PingPong = 2, Random = 3, CycleBatch = 4 };
};
