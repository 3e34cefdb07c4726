// StatusEffectsDataAsset: its type registration and lookup.
#include "src/match/Status/StatusEffectsDataAsset.h"

#include <string>

#include "engine/assets/AssetTypes.h"
#include "src/core/ResourceHandler.h"

// Registers the asset type under TypeName and fetches the shared asset through ResourceHandler.
void StatusEffectsDataAsset::RegisterType() {
    engine::AssetTypes::Register<StatusEffectsDataAsset>(std::string(TypeName));
}

namespace {
// The comma expression runs the registration during static initialization, and the constant merely
// holds its true.
[[maybe_unused]] const bool registered = (StatusEffectsDataAsset::RegisterType(), true);
}  // namespace

std::shared_ptr<StatusEffectsDataAsset> StatusEffectsDataAsset::GetFile() {
    return ResourceHandler<StatusEffectsDataAsset>::GetItem();
}
