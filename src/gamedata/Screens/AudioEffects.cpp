// The button click of the menus.
#include "src/gamedata/Screens/AudioEffects.h"

#include "src/core/BetterRandom.h"
#include "src/services/Audio/AudioManager.h"

// Picks a random click from the most recently woken component and hands it to the effects channel,
// doing nothing when no clip is found.
void AudioEffects::OnWake() { _instance = this; }

engine::AudioClipPtr AudioEffects::ButtonClip() {
    const AudioEffects* effects = _instance.Get();
    if (!effects || effects->_buttonClips.empty()) return nullptr;
    const int count = static_cast<int>(effects->_buttonClips.size());
    // Relies on Range leaving out its upper bound: with 3 clips the index must be 0 to 2.
    return effects->_buttonClips[static_cast<std::size_t>(BetterRandom::Range(0, count))];
}

void AudioEffects::Button() {
    engine::AudioClipPtr clip = ButtonClip();
    if (!clip) return;
    Audio::AudioManager::PlaySfx(clip);
}
