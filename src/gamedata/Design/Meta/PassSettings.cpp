// PassSettings: points per pass level.
#include "src/gamedata/Design/Meta/PassSettings.h"

#include "src/core/ResourceHandler.h"

// Loads the pass settings and reads the points of a zero-based level, repeating the last entry
// past the list.
std::shared_ptr<PassSettings> PassSettings::GetFile() { return ResourceHandler<PassSettings>::GetItem(); }

std::int32_t PassSettings::GetPointsToLevelUp(int level) const {
    // The empty check also protects back() below, which is undefined on an empty vector.
    if (level < 0 || PointsPerLevel.empty()) return 0;
    const auto index = static_cast<std::size_t>(level);
    return index < PointsPerLevel.size() ? PointsPerLevel[index] : PointsPerLevel.back();
}
