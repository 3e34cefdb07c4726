// The haptics manager: the switch, the cooldown on game time and the patterns it plays.
#include "src/services/Haptics/HapticsManager.h"

#include "engine/haptics/Haptics.h"
#include "src/core/BetterTimer.h"
#include "src/services/SettingsManager.h"

namespace {

// Gates haptic patterns by the player's switch and, for the impacts, by a cooldown held in the one
// manager instance. The public operations pass their pattern to one of two helpers: this one asks
// CanVibrate and restarts the cooldown through Vibrated after playing, the other checks only the
// switch. Update counts the cooldown down each frame.
void PlayLimited(engine::HapticPattern pattern) {
    if (!HapticsManager::CanVibrate() || !SettingsManager::Haptics()) return;
    engine::Haptics::Play(pattern);
    HapticsManager::Vibrated();
}

void PlayFree(engine::HapticPattern pattern) {
    if (!SettingsManager::Haptics()) return;
    engine::Haptics::Play(pattern);
}

}  // namespace

void HapticsManager::OnWake() { _instance = this; }

void HapticsManager::Update() {
    // With frames of 0.02 s, 0.05 falls to 0.03, 0.01 and then -0.01, so the third update allows
    // the next impact. The value may end just below zero, hence the <= in CanVibrate.
    if (_t > 0.0f) _t -= BetterTimer::DeltaTime();
}

bool HapticsManager::CanVibrate() {
    const HapticsManager* manager = _instance.Get();
    return manager && manager->_t <= 0.0f;
}

void HapticsManager::Vibrated() {
    // Sets the full cooldown rather than adding to it, so repeated calls do not pile up.
    if (HapticsManager* manager = _instance.Get()) manager->_t = _RATE;
}

void HapticsManager::Vibrate() { PlayLimited(engine::HapticPattern::Vibration); }
void HapticsManager::LightImpact() { PlayLimited(engine::HapticPattern::LightImpact); }
void HapticsManager::MediumImpact() { PlayLimited(engine::HapticPattern::MediumImpact); }
void HapticsManager::HeavyImpact() { PlayLimited(engine::HapticPattern::HeavyImpact); }
void HapticsManager::SoftImpact() { PlayLimited(engine::HapticPattern::SoftImpact); }
void HapticsManager::RigidImpact() { PlayLimited(engine::HapticPattern::RigidImpact); }

void HapticsManager::Selection() { PlayFree(engine::HapticPattern::Selection); }
void HapticsManager::Success() { PlayFree(engine::HapticPattern::Success); }
void HapticsManager::Warning() { PlayFree(engine::HapticPattern::Warning); }
void HapticsManager::Failure() { PlayFree(engine::HapticPattern::Failure); }

void HapticsManager::Constant(float amplitude, float frequency, float duration) {
    if (!SettingsManager::Haptics()) return;
    engine::Haptics::Constant(amplitude, frequency, duration);
}
