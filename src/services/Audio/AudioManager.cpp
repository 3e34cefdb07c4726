// The audio manager: lookup and creation, the settings refresh, one-shot effects and the
// background music change.
#include "src/services/Audio/AudioManager.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "src/core/BetterTimer.h"
#include "src/services/Audio/AudioClipMap.h"
#include "src/services/Audio/AudioManagerTemplate.h"
#include "src/services/Audio/AudioSettings.h"

namespace Audio {

// Finds or creates the manager, then turns static calls for effects, music and switch changes into
// work on its mixer and outputs. OnWake records the mixer's levels as defaults; Start and
// RefreshSettings then write either those defaults or MUTE_VALUE, so the recording has to come
// first. The PlaySfx overloads reduce their arguments step by step to a clip and an output.
// ChangeBackground swaps the music directly or through a routine whose handle is kept in _change,
// so that a newer change can stop it.
AudioManager* AudioManager::GetAudioManager() {
    if (AudioManager* kept = _audioManager.Get()) return kept;
    AudioManager* found = engine::FindAnyOf<AudioManager>();
    if (!found) {
        if (engine::SceneObject* object = AudioManagerTemplate::Clone()) {
            object->SetName(std::string(OBJECT_NAME));
            found = object->GetComponent<AudioManager>();
        }
    }
    // A null result is stored too; the next call then searches and clones again.
    _audioManager = found;
    return found;
}

void AudioManager::ValidateInstance() { (void)GetAudioManager(); }

void AudioManager::RefreshSettings() {
    if (AudioManager* manager = GetAudioManager()) manager->_ApplySettings();
}

// Switching a sound back on restores the level recorded in OnWake, not a fixed one: with
// "Volume_SFX" recorded at -6 dB, the switch writes -6 when on and -80 when off.
void AudioManager::_ApplySettings() {
    _SetLevel(VOLUME_MASTER, AudioSettings::MasterAudio() ? _defaultSound : MUTE_VALUE);
    _SetLevel(VOLUME_BACKGROUND, AudioSettings::BackgroundAudio() ? _defaultSoundBackground : MUTE_VALUE);
    _SetLevel(VOLUME_SFX, AudioSettings::SfxAudio() ? _defaultSoundSfx : MUTE_VALUE);
    OnRefreshSettings();
}

float AudioManager::_Level(std::string_view parameter) const {
    float decibels = 0.0f;
    if (_mixer) _mixer->GetFloat(parameter, decibels);
    return decibels;
}

void AudioManager::_SetLevel(std::string_view parameter, float decibels) {
    if (_mixer) _mixer->SetFloat(parameter, decibels);
}

void AudioManager::OnWake() {
    // A manager authored without a mixer drives the one every output uses by default.
    if (!_mixer) _mixer = engine::AudioMixer::Main();
    // These reads must precede _ApplySettings: with a switch off it writes -80, and reading that
    // back as the default would leave the sound mute after switching on.
    _defaultSound = _Level(VOLUME_MASTER);
    _defaultSoundBackground = _Level(VOLUME_BACKGROUND);
    _defaultSoundSfx = _Level(VOLUME_SFX);
}

void AudioManager::Start() {
    // This manager's own mixer, also when another manager is the one kept for the statics.
    _ApplySettings();
    engine::AudioSource* background = BackgroundSource();
    if (_autoPlayBackground && background && background->Clip()) background->Play();
}

void AudioManager::_PlaySfx(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource) {
    if (!clip || !audioSource || !AudioSettings::SfxAudio()) return;
    audioSource->PlayOneShot(clip);
}

void AudioManager::PlaySfx(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource) {
    // Checked before the lookup so that a switched-off game never creates the manager for it.
    if (!clip || !AudioSettings::SfxAudio()) return;
    // A named output without a match also arrives here, because _GetExtraAudioSource returns null
    // for it.
    if (!audioSource) {
        AudioManager* manager = GetAudioManager();
        if (!manager) return;
        audioSource = manager->EffectsSource();
    }
    // The manager may have no effects output; _PlaySfx then drops the call on its null check.
    _PlaySfx(clip, audioSource);
}

void AudioManager::PlaySfx(const engine::AudioClipPtr& clip, std::string_view audioSource) {
    PlaySfx(clip, _GetExtraAudioSource(audioSource));
}

void AudioManager::PlaySfx(std::string_view id, engine::AudioSource* audioSource) {
    if (id.empty()) return;
    PlaySfx(AudioClipMap::GetAudioClip(id), audioSource);
}

void AudioManager::PlaySfx(std::string_view id, std::string_view audioSource) {
    PlaySfx(id, _GetExtraAudioSource(audioSource));
}

void AudioManager::PlaySfx(const AudioClipData& data, engine::AudioSource* audioSource) {
    PlaySfx(data.GetClip(), audioSource);
}

void AudioManager::PlaySfx(const AudioClipData& data, std::string_view audioSource) {
    PlaySfx(data, _GetExtraAudioSource(audioSource));
}

engine::AudioSource* AudioManager::_GetExtraAudioSource(std::string_view audioSource) {
    if (audioSource.empty()) return nullptr;
    AudioManager* manager = GetAudioManager();
    if (!manager) return nullptr;
    for (const auto& extra : manager->_extraSources) {
        if (extra.Name == audioSource) return extra.Source.Get();
    }
    return nullptr;
}

void AudioManager::ChangeBackground(const engine::AudioClipPtr& clip, float fadeTime) {
    if (!clip) return;
    AudioManager* manager = GetAudioManager();
    if (!manager) return;
    // The stopped change leaves the level where it last put it; the next one starts from there.
    if (!manager->_change.IsDone()) manager->StopRoutine(manager->_change);
    manager->_change = {};
    engine::AudioSource* background = manager->BackgroundSource();
    if (!background) return;
    // With the music switched off, a fade would end at the default level and make it audible, so
    // the clip is swapped without touching the level.
    if (fadeTime <= 0.0f || !background->Clip() || !AudioSettings::BackgroundAudio()) {
        background->Stop();
        background->SetClip(clip);
        background->Play();
        return;
    }
    manager->_change = manager->StartRoutine(manager->_ChangeBackground(clip, fadeTime * 0.5f));
}

// The clip is taken by value because the routine runs on across frames, after the caller's
// reference may have gone.
engine::Routine AudioManager::_ChangeBackground(engine::AudioClipPtr clip, float half) {
    const float start = _Level(VOLUME_BACKGROUND);
    float elapsed = 0.0f;
    auto playing = [this] {
        engine::AudioSource* background = BackgroundSource();
        return background && background->Clip() && background->IsPlaying();
    };
    // Ends early once the old music stops playing, as there is nothing left to fade.
    while (elapsed < half && playing()) {
        co_await engine::Wait::NextFrame{};
        elapsed += BetterTimer::DeltaTime();
        const float f = std::clamp(elapsed / half, 0.0f, 1.0f);
        // With start 0 and half 1 s, 0.25 s gives 0 + (-80 - 0) * 0.25 = -20 dB. The clamp keeps a
        // long last frame from going below -80.
        _SetLevel(VOLUME_BACKGROUND, start + (MUTE_VALUE - start) * f);
    }

    _SetLevel(VOLUME_BACKGROUND, MUTE_VALUE);
    // Fetched again after the waits, since the output may have been destroyed meanwhile.
    engine::AudioSource* background = BackgroundSource();
    if (!background) co_return;
    background->Stop();
    background->SetClip(clip);
    background->Play();

    elapsed = 0.0f;
    // Rises to the recorded default rather than to start, which may be a half-faded level left by
    // a stopped change.
    const float target = _defaultSoundBackground;
    while (elapsed < half) {
        co_await engine::Wait::NextFrame{};
        elapsed += BetterTimer::DeltaTime();
        const float f = std::clamp(elapsed / half, 0.0f, 1.0f);
        _SetLevel(VOLUME_BACKGROUND, MUTE_VALUE + (target - MUTE_VALUE) * f);
    }
    _SetLevel(VOLUME_BACKGROUND, target);
}

void AudioManager::OverrideMute(bool isMuted) {
    AudioManager* manager = GetAudioManager();
    if (!manager) return;
    // Unmuting with the master switch off still writes MUTE_VALUE.
    const bool audible = !isMuted && AudioSettings::MasterAudio();
    manager->_SetLevel(VOLUME_MASTER, audible ? manager->_defaultSound : MUTE_VALUE);
}

}  // namespace Audio
