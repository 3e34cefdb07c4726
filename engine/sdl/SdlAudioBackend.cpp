// SDL_mixer voices.
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Console.h"

namespace engine {

// Plays engine voices on 32 mixer channels. StartVoice loads the clip's file through _Chunk, which
// keeps it for later voices, and records the channel in two maps, one for each direction. A
// channel is reused once its sound ends, so StopVoice and SetVoiceGain touch it only when both
// maps agree. When the device didn't open, no voice is recorded and the calls do nothing.
SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Console::Warning(std::string("No audio device; the game plays silently: ") + Mix_GetError());
        return;
    }
    Mix_AllocateChannels(32);
    _open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) return;
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudioBackend::_Chunk(const AudioClip& clip) {
    if (clip.File().empty()) return nullptr;  // clips made in memory carry no sound
    std::string file = clip.File().string();
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Console::Warning("Cannot play " + file + ": " + Mix_GetError());
    // A failed load is kept as null, so the warning comes once per file.
    _chunks[file] = chunk;
    return chunk;
}

void SdlAudioBackend::StartVoice(std::uint64_t voice, const AudioClip& clip, bool loop, float gain) {
    if (!_open) return;
    Mix_Chunk* chunk = _Chunk(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: the sound is dropped
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    _channels[voice] = channel;
    _voiceOn[channel] = voice;
}

// If voice 1 ended on channel 0 and voice 7 now plays there, stopping 1 only drops its entry and 7
// plays on.
void SdlAudioBackend::StopVoice(std::uint64_t voice) {
    auto it = _channels.find(voice);
    if (it == _channels.end()) return;
    // The channel may already carry a newer voice; only stop it when it is still ours.
    if (_voiceOn[it->second] == voice) Mix_HaltChannel(it->second);
    _channels.erase(it);
}

void SdlAudioBackend::SetVoiceGain(std::uint64_t voice, float gain) {
    auto it = _channels.find(voice);
    if (it == _channels.end() || _voiceOn[it->second] != voice) return;
    Mix_Volume(it->second, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
