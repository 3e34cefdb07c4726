// Effect-map lookups.
#include "src/services/Audio/AudioClipMap.h"

#include <string>

#include "engine/assets/AssetTypes.h"
#include "src/core/ResourceHandler.h"

void AudioClipMap::RegisterType() { engine::AssetTypes::Register<AudioClipMap>(std::string(TypeName)); }

namespace {
[[maybe_unused]] const bool registered = (AudioClipMap::RegisterType(), true);
}  // namespace

std::shared_ptr<AudioClipMap> AudioClipMap::GetFile() { return ResourceHandler<AudioClipMap>::GetItem(ResourcePath); }

// The map stays loaded for the process, so handing out references to its entries is safe.
const AudioClipData& AudioClipMap::GetAudioData(std::string_view id) {
    static const AudioClipData empty;
    auto map = GetFile();
    if (!map) return empty;
    for (const auto& entry : map->Clips) {
        if (entry.Name == id) return entry;
    }
    return empty;
}

engine::AudioClipPtr AudioClipMap::GetAudioClip(std::string_view id) { return GetAudioData(id).GetClip(); }
