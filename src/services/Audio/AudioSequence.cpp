// The start, loop and end phases of an audio sequence.
#include "src/services/Audio/AudioSequence.h"

#include "engine/core/SceneObject.h"
#include "src/services/Audio/AudioClipMap.h"

// Runs the phases as a small state machine over one audio output. StartAudio and StopAudio begin a
// phase, and Update moves on when it sees that the output has gone quiet. OnWake must have found
// the output first, as _PlayEffect does nothing without it.
void AudioSequence::OnWake() { _audioSource = GetComponent<engine::AudioSource>(); }

void AudioSequence::_PlayEffect(const std::string& id, bool loop) {
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->SetClip(AudioClipMap::GetAudioClip(id));
    source->SetLoop(loop);
    source->Play();
}

void AudioSequence::StartAudio() {
    if (_isPlaying) return;
    _isPlaying = true;
    if (_startClip.empty()) {
        _Loop();
        return;
    }
    _currentState = AudioState::Starting;
    _PlayEffect(_startClip, false);
}

void AudioSequence::_Loop() {
    _currentState = AudioState::Looping;
    _PlayEffect(_midClip, true);
}

void AudioSequence::StopAudio() {
    if (!_isPlaying) return;
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    if (!_endClip.empty()) {
        _currentState = AudioState::Stopping;
        _PlayEffect(_endClip, false);
    } else {
        _currentState = AudioState::Stopped;
    }
    // Cleared while the end sound may still be playing, so StartAudio can cut in on it at once.
    _isPlaying = false;
}

void AudioSequence::Update() {
    engine::AudioSource* source = _audioSource.Get();
    const bool outputPlaying = source && source->IsPlaying();
    // A start sound that could not play also counts as finished, so the loop begins at the next
    // update.
    if (_currentState == AudioState::Starting && !outputPlaying) {
        _Loop();
    } else if (_currentState == AudioState::Stopping && !outputPlaying) {
        if (source) source->Stop();
        _currentState = AudioState::Stopped;
        _isPlaying = false;
    }
}
