// AudioSequence: a start sound, a looping middle sound and an end sound played in turn on
// the scene object's own audio output.
#pragma once

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Plays on its own output, so only that output's mixer group mutes it; the effects switch
// does not stop it.
class AudioSequence : public engine::Component {
public:
    enum class AudioState { Stopped = 0, Starting = 1, Looping = 2, Stopping = 3 };

    AudioSequence() = default;
    // Effect ids of the effect map; an empty id skips that part.
    AudioSequence(std::string startClip, std::string midClip, std::string endClip)
        : _startClip(std::move(startClip)), _midClip(std::move(midClip)), _endClip(std::move(endClip)) {}

    void StartAudio();
    void StopAudio();
    bool IsPlaying() const { return _isPlaying; }
    AudioState CurrentState() const { return _currentState; }

    void OnWake() override;
    void Update() override;

private:
    void _Loop();
    void _PlayEffect(const std::string& id, bool loop);

    std::string _startClip;
    std::string _midClip;
    std::string _endClip;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isPlaying = false;
    AudioState _currentState = AudioState::Stopped;
};
