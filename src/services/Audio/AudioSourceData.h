// AudioSourceData: one named extra output of the audio manager.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

struct AudioSourceData {
    std::string Name;  // e.g. "AIEffects" for the rival's sounds
    engine::Ref<engine::AudioSource> Source;
};
