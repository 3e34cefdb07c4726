// The progress values the A/B shortcuts read, from the progress store.
#include "src/gamedata/ABShortcutsProgress.h"

#include "src/gamedata/GameData.h"

namespace ABShortcutsProgress {

std::int32_t TotalAttempts() { return static_cast<std::int32_t>(GameData::TotalAttempts()); }

}  // namespace ABShortcutsProgress
