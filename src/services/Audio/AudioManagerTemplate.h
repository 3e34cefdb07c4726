// Audio::AudioManagerTemplate: the built-in template resource "AudioManager", the code that
// builds the audio manager's object with its mixer and outputs.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace Audio {

class AudioManagerTemplate {
public:
    static constexpr std::string_view RESOURCE_NAME = "AudioManager";
    // The extra output the rival's sounds play on.
    static constexpr std::string_view AI_EFFECTS = "AIEffects";
    // The mixer groups the outputs are routed to.
    static constexpr std::string_view GROUP_BACKGROUND = "Background";
    static constexpr std::string_view GROUP_SFX = "SFX";

    using Factory = std::function<engine::SceneObject*()>;

    // A new, active manager object from the template; none when there is no template.
    static engine::SceneObject* Clone();

    // Replaces the template (none removes it); Reset restores the built-in one.
    static void SetFactory(Factory factory);
    static void Reset();

    // The built-in template: a fresh mixer with the levels "Volume", "Volume_Background" and
    // "Volume_SFX" at 0 dB, made the engine's main mixer so that every other output obeys it;
    // a looping background output, an effects output and the extra output "AIEffects".
    static engine::SceneObject* BuildDefault();
};

}  // namespace Audio
