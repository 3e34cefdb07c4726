// The deck's clean tower order.
#include "src/gamedata/Progress/SortWeaponsClean.h"

#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"

namespace Screen_Loadout {

// Compares two towers by ownership before stage, so an owned tower unlocked at stage 9 still gives
// -1 against an unowned one from stage 2.
int SortWeaponsClean(const GamePieceData& a, const GamePieceData& b) {
    const bool aOwned = GameData::GetWeaponLevel(a.Id) > 0;
    const bool bOwned = GameData::GetWeaponLevel(b.Id) > 0;
    if (aOwned != bOwned) return aOwned ? -1 : 1;
    if (a.UnlockStage == b.UnlockStage) return 0;
    return a.UnlockStage < b.UnlockStage ? -1 : 1;
}

}  // namespace Screen_Loadout
