// The progress values the A/B shortcuts read, from the progress store.
#include "src/gamedata/ABTests/ABShortcutsProgress.h"

#include "src/gamedata/Progress/GameData.h"

namespace ABShortcutsProgress {

std::int32_t TotalAttempts() { return static_cast<std::int32_t>(GameData::TotalAttempts()); }

}  // namespace ABShortcutsProgress
