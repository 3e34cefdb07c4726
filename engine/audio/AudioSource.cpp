// Audio outputs: playback state, one-shots and the gain handed to the backend.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Clock.h"

namespace engine {

// Tracks what an audio output is playing and tells the backend when to start, stop or re-level
// each voice. Play and PlayOneShot take fresh voice ids and start them, then Update advances the
// timers by unscaled time, ends a finished main clip and passes on gain changes. Stop, OnDisable
// and the destructor silence whatever is still tracked.
std::uint64_t AudioSource::NextVoice() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// A copy takes the settings, not what the original was playing.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _loop(other._loop),
      _volume(other._volume),
      _playOnWake(other._playOnWake),
      _group(other._group),
      _mixer(other._mixer) {}

AudioSource::~AudioSource() {
    if (_playing) _StopMain();
    for (auto& voice : _oneShots) AudioBackend::Current().StopVoice(voice.id);
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetOutputGroup(std::string group, std::shared_ptr<AudioMixer> mixer) {
    _group = std::move(group);
    _mixer = std::move(mixer);
}

float AudioSource::CurrentGain() const {
    // With no mixer of its own the source looks up the main one on each call, so a later SetMain
    // takes effect here too.
    auto mixer = _mixer ? _mixer : AudioMixer::Main();
    return _volume * (_group.empty() ? mixer->EffectiveGain("Master") : mixer->EffectiveGain(_group));
}

void AudioSource::Play() {
    // A restart stops the old voice first, since its id is about to be overwritten. This happens
    // even when there is no clip to play.
    if (_playing) _StopMain();
    if (!_clip) return;
    _playing = true;
    _time = 0.0f;
    _mainVoice = NextVoice();
    // Remembering the starting gain lets Update skip the backend until the gain changes.
    _lastGain = CurrentGain();
    AudioBackend::Current().StartVoice(_mainVoice, *_clip, _loop, _lastGain);
}

void AudioSource::_StopMain() {
    AudioBackend::Current().StopVoice(_mainVoice);
    _playing = false;
    _mainVoice = 0;
}

void AudioSource::Stop() {
    if (_playing) _StopMain();
    _time = 0.0f;
    for (auto& voice : _oneShots) AudioBackend::Current().StopVoice(voice.id);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    Voice voice{NextVoice(), clip->Length(), volumeScale};
    AudioBackend::Current().StartVoice(voice.id, *clip, false, CurrentGain() * volumeScale);
    _oneShots.push_back(voice);
}

void AudioSource::OnWake() {
    if (_playOnWake) Play();
}

void AudioSource::Update() {
    float step = Clock::UnscaledDeltaTime();
    float gain = CurrentGain();
    if (_playing) {
        _time += step;
        if (!_loop && _clip && _time >= _clip->Length()) {
            _StopMain();
            // _StopMain leaves the playback time alone, so it is rewound here. A looping clip
            // instead keeps the remainder: 2.5 s into a 1 s clip becomes 0.5 s.
            _time = 0.0f;
        } else if (_loop && _clip && _clip->Length() > 0.0f) {
            while (_time >= _clip->Length()) _time -= _clip->Length();
        }
        if (_playing && gain != _lastGain) {
            _lastGain = gain;
            AudioBackend::Current().SetVoiceGain(_mainVoice, gain);
        }
    }
    for (auto& voice : _oneShots) {
        voice.remaining -= step;
        AudioBackend::Current().SetVoiceGain(voice.id, gain * voice.volumeScale);
    }
    // One-shots leave the list by their own countdown, taken from the clip length at the start.
    std::erase_if(_oneShots, [](const Voice& voice) { return voice.remaining <= 0.0f; });
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
