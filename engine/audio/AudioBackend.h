// Where sound actually goes. The headless backend keeps a record of what was played (tests
// read it); the SDL2 backend mixes it to the speakers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A voice is one playing clip: the source's main clip, or one of its one-shots.
    virtual void StartVoice(std::uint64_t voice, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void StopVoice(std::uint64_t voice) = 0;
    virtual void SetVoiceGain(std::uint64_t voice, float gain) = 0;
};

struct AudioEvent {
    enum class Kind { Start, Stop } kind;
    std::uint64_t voice;
    std::string clip;
    bool loop = false;
    float gain = 1.0f;
};

class HeadlessAudioBackend final : public IAudioBackend {
public:
    void StartVoice(std::uint64_t voice, const AudioClip& clip, bool loop, float gain) override;
    void StopVoice(std::uint64_t voice) override;
    void SetVoiceGain(std::uint64_t voice, float gain) override;

    const std::vector<AudioEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    std::size_t StartCount(const std::string& clip) const;

private:
    std::vector<AudioEvent> _events;  // the newest 1000
};

class AudioBackend {
public:
    static IAudioBackend& Current();
    static void Set(std::shared_ptr<IAudioBackend> backend);  // none restores a headless one
    // The headless backend when it is the current one, else none.
    static HeadlessAudioBackend* Headless();
};

}  // namespace engine
