// The sound switches: stored integers read on every access.
#include "src/services/Audio/AudioSettings.h"

#include "src/core/BetterPrefs.h"
#include "src/services/Audio/AudioManager.h"

// Reads and writes the switches in the preferences, keeping no copy here. A key never stored
// counts as on, and any stored value other than 1 as off.
bool AudioSettings::_Read(std::string_view key) { return BetterPrefs::GetInt(key, 1) == 1; }

void AudioSettings::_Write(std::string_view key, bool value) {
    BetterPrefs::SetInt(key, value ? 1 : 0);
    // Runs after the store, because the refresh reads the switches back from the preferences.
    Audio::AudioManager::RefreshSettings();
}

bool AudioSettings::MasterAudio() { return _Read(KEY_SETTINGS_AUDIO_MASTER); }
void AudioSettings::SetMasterAudio(bool value) { _Write(KEY_SETTINGS_AUDIO_MASTER, value); }
bool AudioSettings::BackgroundAudio() { return _Read(KEY_SETTINGS_AUDIO_BACKGROUND); }
void AudioSettings::SetBackgroundAudio(bool value) { _Write(KEY_SETTINGS_AUDIO_BACKGROUND, value); }
bool AudioSettings::SfxAudio() { return _Read(KEY_SETTINGS_AUDIO_SFX); }
void AudioSettings::SetSfxAudio(bool value) { _Write(KEY_SETTINGS_AUDIO_SFX, value); }
