// Quests: the choice of the quest set.
#include "src/gamedata/Design/Meta/Quests.h"

#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/AssetByPath.h"

// Looks up the main quest list and, while the season pass is on, swaps in the set whose path that
// list names.
std::shared_ptr<Quests> Quests::GetFile() {
    return SelectVariant(ResourceHandler<Quests>::GetItem(), ABShortcuts::SeasonPassOn());
}

std::shared_ptr<Quests> Quests::SelectVariant(std::shared_ptr<Quests> asset, bool seasonPassOn) {
    if (!asset || !seasonPassOn) return asset;
    // When the set cannot be had, the main list stays in use, so quests do not vanish with it.
    if (auto seasonSet = AssetByPath<Quests>(asset->SeasonPassQuests)) return seasonSet;
    return asset;
}
