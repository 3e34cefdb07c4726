// AudioEffects: the menus' button click, a random clip of the scene's authored click sounds
// played on the audio manager's effects channel.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The latest created component is the one the statics use. Main thread only.
class AudioEffects : public engine::Component {
public:
    // A click clip, or none without a component or clips.
    static engine::AudioClipPtr ButtonClip();
    // Plays ButtonClip; nothing for no clip, silent while sound effects are switched off.
    static void Button();

    void SetButtonClips(std::vector<engine::AudioClipPtr> clips) { _buttonClips = std::move(clips); }
    const std::vector<engine::AudioClipPtr>& ButtonClips() const { return _buttonClips; }

    void OnWake() override;

private:
    static inline engine::Ref<AudioEffects> _instance;

    std::vector<engine::AudioClipPtr> _buttonClips;
};
