// AudioClipData: one sound effect of the effect map, its id and the clips that are its variants.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/json/JsonRecord.h"

// Clips name audio clips (files of the clip folder, see engine::AudioClip::Load).
struct AudioClipData {
    std::string Name;
    std::vector<std::string> Clips;

    // One variant picked uniformly at random; none when there are no variants or the picked
    // clip cannot be loaded.
    engine::AudioClipPtr GetClip() const;

    ENGINE_JSON_RECORD(AudioClipData, Name, Clips)
};
