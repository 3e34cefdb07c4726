// The meta-game's sound facade, forwarding to the audio manager.
#include "src/gamedata/Screens/FoundationAudioManager.h"

#include "src/services/Audio/AudioManager.h"

namespace Foundation {

void AudioManager::Mute(bool isMuted) { Audio::AudioManager::OverrideMute(isMuted); }

void AudioManager::PlaySfx(std::string_view sfxId) { Audio::AudioManager::PlaySfx(sfxId); }

}  // namespace Foundation
