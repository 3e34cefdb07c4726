// BlessingsSettings: its lookup and the value of a blessing at a level.
#include "src/gamedata/Blessings/BlessingsSettings.h"

#include <algorithm>

#include "src/core/ResourceHandler.h"

std::shared_ptr<BlessingsSettings> BlessingsSettings::GetFile() { return ResourceHandler<BlessingsSettings>::GetItem(); }

const BlessingsSettings::BlessingData* BlessingsSettings::FindBlessing(std::string_view blessingId) const {
    for (const BlessingData& blessing : Blessings) {
        if (blessing.Id == blessingId) return &blessing;
    }
    return nullptr;
}

float BlessingsSettings::BlessingData::GetValue(int level) const {
    // Without a top level the level itself is the cap. A blessing without one is stored at
    // its negative MaxLevel, which would make that cap negative and the value fall below
    // BaseValue; the cap is held at 0 so such a level counts as level 0.
    const int cap = MaxLevel < 0 ? std::max(level, 0) : MaxLevel;
    const int steps = std::min(std::max(level, 0), cap);
    return BaseValue + BaseValue * Growth * static_cast<float>(steps);
}
