// Whether the board's cosmetic effects run: the boot has loaded, the match controller is known
// and the A/B table has "GameplayEffects" on.
#pragma once

#include "engine/core/SceneObject.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/Mobile/GameManager.h"

namespace BoardEffectsGate {

// The controller counts as known once cached or present in the loaded scenes (its cache fills
// on first use only).
inline bool MatchKnown() {
    return Mobile::GameManager::IsLoaded() && (LevelManager::HasInstance() || engine::FindAnyOf<LevelManager>(true));
}
inline bool EffectsOn() { return MatchKnown() && ABShortcuts::GameplayEffectsOn(); }

}  // namespace BoardEffectsGate
