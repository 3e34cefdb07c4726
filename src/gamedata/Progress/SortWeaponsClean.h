// Screen_Loadout::SortWeaponsClean: the deck's clean order of two towers, owned ones first,
// then by the stage that unlocks them.
#pragma once

class GamePieceData;

// The deck screen's static comparisons; this one is shared with the progress store, which
// fills the deck in this order before the screen exists.
namespace Screen_Loadout {

// Negative puts a first, positive b, 0 keeps no defined order (sorts with it are not stable).
// A tower is owned when "Game::Weapons::Levels" holds its id with a level above 0; exactly one
// owned tower goes first (-1 / 1), otherwise the sign of comparing UnlockStage ascending.
// Reads nothing else and changes nothing.
int SortWeaponsClean(const GamePieceData& a, const GamePieceData& b);

}  // namespace Screen_Loadout
