// Random variant of an effect.
#include "src/services/Audio/AudioClipData.h"

#include "src/core/BetterRandom.h"

engine::AudioClipPtr AudioClipData::GetClip() const {
    if (Clips.empty()) return nullptr;
    // The same draw as BetterRandom::RandomElement, without copying the name.
    const auto index = static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(Clips.size())));
    return engine::AudioClip::Load(Clips[index]);
}
