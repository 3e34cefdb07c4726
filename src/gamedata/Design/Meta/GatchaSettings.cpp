// GatchaSettings: the settings lookup, the level-up entry of a rarity and the rarity damage factor.
#include "src/gamedata/Design/Meta/GatchaSettings.h"

#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABShortcuts.h"

// Fetches the settings asset by its explicit path and answers per-rarity questions: level-up
// entries come from the loaded list, while the damage factor uses constants and needs no asset.
std::shared_ptr<GatchaSettings> GatchaSettings::GetFile() { return ResourceHandler<GatchaSettings>::GetItem(ResourcePath); }

const GatchaPairValueFormula* GatchaSettings::GetLevelUp(RarityType rarity) const {
    const int index = static_cast<int>(rarity) - 1;
    // Rarity value 1 reads entry 0; value 0 gives index -1 and ends here. The pointer returned
    // below leads into LevelUp, so it holds only while the asset lives and the list is unchanged.
    if (index < 0 || index >= static_cast<int>(LevelUp.size())) return nullptr;
    return &LevelUp[static_cast<std::size_t>(index)];
}

float GatchaSettings::GetWeaponFactor(RarityType rarity) {
    if (!CardPacksOn()) return 1.0f;
    switch (rarity) {
        case RarityType::Rare: return RareWeaponFactor;
        case RarityType::Epic: return EpicWeaponFactor;
        default: return 1.0f;
    }
}

// An override of false wins too, since value_or asks only whether one is set.
bool GatchaSettings::CardPacksOn() { return _cardPacksOverride.value_or(ABShortcuts::GatchaOn()); }
