// Foundation::AudioManager: the meta-game's static sound facade in front of the audio manager.
#pragma once

#include <string_view>

namespace Foundation {

class AudioManager {
public:
    AudioManager() = delete;

    // The audio manager's extra output on which the rival side's towers play their effects.
    static constexpr std::string_view AISourceName = "AIEffects";

    // Mutes or unmutes the master level (unmuting honours the master switch).
    static void Mute(bool isMuted);
    // The effect of that id on the audio manager's effects channel.
    static void PlaySfx(std::string_view sfxId);
};

}  // namespace Foundation
