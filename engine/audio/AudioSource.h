// An audio output on a scene object: one clip that plays (looping or once) plus any number
// of one-shot clips, routed to a mixer group. Playback time runs on real time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // The mixer group this output plays through ("" = straight to the master output).
    const std::string& OutputGroup() const { return _group; }
    void SetOutputGroup(std::string group, std::shared_ptr<AudioMixer> mixer = nullptr);
    bool PlayOnAwake() const { return _playOnWake; }
    void SetPlayOnAwake(bool play) { _playOnWake = play; }

    void Play();
    void Stop();  // stops the main clip and every one-shot
    bool IsPlaying() const { return _playing; }
    float PlaybackTime() const { return _time; }
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    std::size_t ActiveOneShots() const { return _oneShots.size(); }

    // The gain the backend applies now: volume x the mixer group's effective gain.
    float CurrentGain() const;

    void OnWake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        std::uint64_t id;
        float remaining;
        float volumeScale;
    };

    static std::uint64_t NextVoice();
    void _StopMain();

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnWake = false;
    std::string _group;
    std::shared_ptr<AudioMixer> _mixer;
    bool _playing = false;
    float _time = 0.0f;
    std::uint64_t _mainVoice = 0;
    float _lastGain = -1.0f;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
