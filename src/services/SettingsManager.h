// SettingsManager: the player's own settings (user id, haptics and the three sound
// switches), read from and written to the key-value store at every access.
#pragma once

#include <string>
#include <string_view>

// Nothing is cached. Every setter but the user id's reports the new value to analytics, also
// when it equals the stored one. Main thread only.
class SettingsManager {
public:
    SettingsManager() = delete;

    static constexpr std::string_view KEY_USERID = "UserId";
    static constexpr std::string_view KEY_SETTINGS_HAPTICS = "Settings::Haptics";

    // "" when none was stored; the boot base creates it on the first start.
    static std::string UserId();
    static void SetUserId(std::string_view userId);

    // On only when the stored integer is exactly 1; an absent key reads as on.
    static bool Haptics();
    static void SetHaptics(bool value);

    // The sound switches are kept by AudioSettings, which refreshes the mixer when one is set.
    static bool Sound();
    static void SetSound(bool value);
    static bool Sound_Background();
    static void SetSound_Background(bool value);
    static bool Sound_SFX();
    static void SetSound_SFX(bool value);
};
