// The audio backend on SDL_mixer: every voice plays on a mixer channel at the gain the
// engine's mixer gives it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    // Opens the audio device; Ok() is false when there is none (the game then plays silently).
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    bool Ok() const { return _open; }

    void StartVoice(std::uint64_t voice, const AudioClip& clip, bool loop, float gain) override;
    void StopVoice(std::uint64_t voice) override;
    void SetVoiceGain(std::uint64_t voice, float gain) override;

private:
    Mix_Chunk* _Chunk(const AudioClip& clip);
    bool _open = false;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::uint64_t, int> _channels;  // voice -> channel
    std::unordered_map<int, std::uint64_t> _voiceOn;   // channel -> voice playing on it
};

}  // namespace engine
