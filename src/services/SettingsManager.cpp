// The player's settings and their change reports.
#include "src/services/SettingsManager.h"

#include "src/core/BetterPrefs.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Audio/AudioSettings.h"

namespace {

// Called by the setters after they store. It does not compare with the earlier value, so setting
// the same value twice reports twice.
void Report(std::string_view setting, bool value) {
    AnalyticsManager::ChangedSettings(setting, AnalyticsEvents::BoolText(value));
}

}  // namespace

std::string SettingsManager::UserId() { return BetterPrefs::GetString(KEY_USERID, ""); }

void SettingsManager::SetUserId(std::string_view userId) { BetterPrefs::SetString(KEY_USERID, userId); }

// SetHaptics writes only 0 and 1; any other stored number, such as 2, reads as off.
bool SettingsManager::Haptics() { return BetterPrefs::GetInt(KEY_SETTINGS_HAPTICS, 1) == 1; }

void SettingsManager::SetHaptics(bool value) {
    // Stored before the report, so code that the report reaches and that asks Haptics() gets the
    // new value. The sound setters keep the same order.
    BetterPrefs::SetInt(KEY_SETTINGS_HAPTICS, value ? 1 : 0);
    Report(AnalyticsEvents::Setting::Haptics, value);
}

bool SettingsManager::Sound() { return AudioSettings::MasterAudio(); }

void SettingsManager::SetSound(bool value) {
    AudioSettings::SetMasterAudio(value);
    Report(AnalyticsEvents::Setting::Sound, value);
}

// Passed on as AudioSettings gives it, without combining it here with Sound().
bool SettingsManager::Sound_Background() { return AudioSettings::BackgroundAudio(); }

void SettingsManager::SetSound_Background(bool value) {
    AudioSettings::SetBackgroundAudio(value);
    Report(AnalyticsEvents::Setting::SoundBackground, value);
}

bool SettingsManager::Sound_SFX() { return AudioSettings::SfxAudio(); }

// Sets and reports this switch alone; the master and background switches get no call from here.
void SettingsManager::SetSound_SFX(bool value) {
    AudioSettings::SetSfxAudio(value);
    Report(AnalyticsEvents::Setting::SoundSfx, value);
}
