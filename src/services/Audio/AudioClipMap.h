// AudioClipMap: the design-data asset that maps effect ids to their clips.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "src/services/Audio/AudioClipData.h"

class AudioClipMap : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "AudioClipMap";
    // Where the built-in resource lives when the registry holds none.
    static constexpr std::string_view ResourcePath = "AudioClipMap";

    std::vector<AudioClipData> Clips;

    // The map through the cached design-asset lookup; none without the asset.
    static std::shared_ptr<AudioClipMap> GetFile();
    // The first entry whose Name is exactly the id; an empty entry (no name, no clips) when
    // none matches or there is no map.
    static const AudioClipData& GetAudioData(std::string_view id);
    // A random variant of that entry, or none.
    static engine::AudioClipPtr GetAudioClip(std::string_view id);

    // Registers the asset type; start-up and tests call it so that the type is known even
    // when nothing else of this file was linked in yet.
    static void RegisterType();

    ENGINE_JSON_RECORD(AudioClipMap, Clips)
};
