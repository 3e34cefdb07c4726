// ABShortcutsProgress: the progress-store values the A/B shortcuts read, kept apart so that
// the A/B readers do not depend on the whole progress store.
#pragma once

#include <cstdint>

namespace ABShortcutsProgress {

// GameData::TotalAttempts: the campaign matches the player has started.
std::int32_t TotalAttempts();

}  // namespace ABShortcutsProgress
