// InformationManager: the bridge from meta progress to the match: what the owned heroes'
// perks, the bought skill-tree entries and the blessings add up to, as primary attributes and
// modifiers under the ids of the player parameters.
#pragma once

#include "src/gamedata/Balance/PlayerParametersDictionary.h"
#include "src/gamedata/Balance/SolverData.h"

// Static and without state: every call reads the progress store and the design data afresh.
// Each source, and the total, holds every attribute and every modifier id of the player
// parameters, in the asset's order, starting at 0; a value under any other id is never
// collected, so without the player-parameters asset nothing is.
class InformationManager {
public:
    InformationManager() = delete;

    // (primary attributes, modifiers), the same pair the solver takes and returns.
    using Info = SolverData::Result;

    // The collected totals after the solver has folded modifiers into attributes.
    static Info GetFinalInfo();

    // Per id: hero, skill-tree and blessing values added in that order.
    static Info _GetCollectedInfo();
    // Modifiers only, while "feature.characters" is usable: the hero perk of every owned hero
    // and, for the selected hero, also its skill and tower perks, each once its unlock level
    // is reached.
    static Info _GetCharacterInfo();
    // While "feature.skilltree" is usable and the settings exist: the bought entries of the
    // levels below the player's level.
    static Info _GetSkillTreeInfo();
    // Modifiers only, while the A/B entry "Blessings" is on, "feature.blessings" is usable
    // and both blessing assets hold entries: each blessing's value at its stored level.
    static Info _GetBlessingsInfo();
};
