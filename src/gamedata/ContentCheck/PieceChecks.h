// The content checks of the tower, hero, skill, music, flag and card-pack data.
#pragma once

#include <string_view>

#include "src/gamedata/ContentCheck/ContentCheck.h"

namespace ContentCheckPieces {

// The name the checks are added to ContentCheck under.
inline constexpr std::string_view CheckName = "pieces, heroes and skills";
// A fresh loadout takes this many towers.
inline constexpr int LoadoutSlots = 4;
// The skill a match gives the player when no hero gadget gives one.
inline constexpr std::string_view DefaultSkillId = "items.mine";
// Upgrade prices are checked up to this meta level: power ratings sum them, and the search for
// a new tower's level stops only once a rating grows.
inline constexpr int CheckedMetaLevels = 100;
// The folder the tower files live in, named by problems of the towers as a whole.
inline constexpr std::string_view TowersFolder = "GamePieces";

// Towers (and the loadout they must fill), heroes and their perks, skills, music, flags and
// card-pack settings.
void Check(const ContentPack& pack, ContentReport& report);

}  // namespace ContentCheckPieces
