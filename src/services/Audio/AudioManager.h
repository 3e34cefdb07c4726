// Audio::AudioManager: the one scene component that plays the game's sound effects and
// background music through its mixer, under the player's sound switches.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/services/Audio/AudioClipData.h"
#include "src/services/Audio/AudioSourceData.h"

namespace Audio {

// Game code reaches it only through the static operations, which find the manager in the
// loaded scenes or create it from the built-in template "AudioManager". Main thread only.
class AudioManager : public engine::Component {
public:
    static constexpr float MUTE_VALUE = -80.0f;
    // The mixer's exposed levels, in decibels.
    static constexpr std::string_view VOLUME_MASTER = "Volume";
    static constexpr std::string_view VOLUME_BACKGROUND = "Volume_Background";
    static constexpr std::string_view VOLUME_SFX = "Volume_SFX";
    // The name the template's copy gets.
    static constexpr std::string_view OBJECT_NAME = "AudioManager";

    // The kept manager while it lives; else the one in the loaded scenes; else a new one made
    // from the template; none when there is no template either.
    static AudioManager* GetAudioManager();
    static void ValidateInstance();

    // Applies the three switches to the mixer levels, then OnRefreshSettings.
    static void RefreshSettings();

    // One-shot effects. Nothing without a clip or while effects are switched off; no output
    // means the manager's effects output; an output name that matches no extra output plays
    // on the effects output as well.
    static void PlaySfx(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource = nullptr);
    static void PlaySfx(const engine::AudioClipPtr& clip, std::string_view audioSource);
    static void PlaySfx(std::string_view id, engine::AudioSource* audioSource = nullptr);
    static void PlaySfx(std::string_view id, std::string_view audioSource);
    static void PlaySfx(const AudioClipData& data, engine::AudioSource* audioSource = nullptr);
    static void PlaySfx(const AudioClipData& data, std::string_view audioSource);

    // Swaps the background music: at once for fadeTime <= 0, without a current clip or with
    // the music switched off; else fading down and up again, half the time each.
    static void ChangeBackground(const engine::AudioClipPtr& clip, float fadeTime);

    // Mutes the master level while an ad plays; unmuting honours the master switch.
    static void OverrideMute(bool isMuted);

    // Authoring of the outputs, used by the template (and by tests building their own manager).
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer) { _mixer = std::move(mixer); }
    void SetBackgroundSource(engine::AudioSource* source) { _backgroundSource = source; }
    void SetEffectsSource(engine::AudioSource* source) { _effectsSource = source; }
    void SetExtraSources(std::vector<AudioSourceData> sources) { _extraSources = std::move(sources); }
    void SetAutoPlayBackground(bool autoPlay) { _autoPlayBackground = autoPlay; }

    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _mixer; }
    engine::AudioSource* BackgroundSource() const { return _backgroundSource.Get(); }
    engine::AudioSource* EffectsSource() const { return _effectsSource.Get(); }
    float DefaultSound() const { return _defaultSound; }
    float DefaultSoundBackground() const { return _defaultSoundBackground; }
    float DefaultSoundSfx() const { return _defaultSoundSfx; }
    bool IsChangingBackground() const { return !_change.IsDone(); }

    void OnWake() override;
    void Start() override;

protected:
    // Called at the end of every settings refresh; empty here.
    virtual void OnRefreshSettings() {}

private:
    static void _PlaySfx(const engine::AudioClipPtr& clip, engine::AudioSource* audioSource);
    static engine::AudioSource* _GetExtraAudioSource(std::string_view audioSource);

    float _Level(std::string_view parameter) const;
    void _SetLevel(std::string_view parameter, float decibels);
    void _ApplySettings();
    engine::Routine _ChangeBackground(engine::AudioClipPtr clip, float half);

    static inline engine::Ref<AudioManager> _audioManager;

    std::shared_ptr<engine::AudioMixer> _mixer;
    engine::Ref<engine::AudioSource> _backgroundSource;
    engine::Ref<engine::AudioSource> _effectsSource;
    std::vector<AudioSourceData> _extraSources;
    float _defaultSound = 0.0f;
    float _defaultSoundBackground = 0.0f;
    float _defaultSoundSfx = 0.0f;
    engine::RoutineHandle _change;
    bool _autoPlayBackground = true;
};

}  // namespace Audio
