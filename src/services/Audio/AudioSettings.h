// AudioSettings: the player's three sound switches in the key-value store, applied to the
// audio manager's mixer whenever one is set.
#pragma once

#include <string_view>

// Read and written at every access, so a value stored by any code counts at the next refresh.
// A switch is on only when its stored integer is exactly 1; an absent key reads as on.
class AudioSettings {
public:
    AudioSettings() = delete;

    static constexpr std::string_view KEY_SETTINGS_AUDIO_MASTER = "Settings::Audio::Master";
    static constexpr std::string_view KEY_SETTINGS_AUDIO_BACKGROUND = "Settings::Audio::Background";
    static constexpr std::string_view KEY_SETTINGS_AUDIO_SFX = "Settings::Audio::SFX";

    static bool MasterAudio();
    static void SetMasterAudio(bool value);
    static bool BackgroundAudio();
    static void SetBackgroundAudio(bool value);
    static bool SfxAudio();
    static void SetSfxAudio(bool value);

private:
    static bool _Read(std::string_view key);
    // Stores 1 or 0, then refreshes the mixer.
    static void _Write(std::string_view key, bool value);
};
