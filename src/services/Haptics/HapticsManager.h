// HapticsManager: the game's haptic feedback under the player's haptics switch, with the short
// impact patterns limited to one per 0.05 s of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// One scene component per run, reached through the static operations. Rate-limited patterns
// need a manager (its per-frame step runs the cooldown on game time); the others play without
// one. Calls inside the cooldown are dropped, not queued. Main thread only.
class HapticsManager : public engine::Component {
public:
    // Cooldown after a rate-limited pattern, in seconds of game time.
    static constexpr float _RATE = 0.05f;

    // A manager exists and its cooldown has run out.
    static bool CanVibrate();
    // Restarts the cooldown when a manager exists.
    static void Vibrated();

    // Rate-limited: cooldown first, then the switch; playing restarts the cooldown.
    static void Vibrate();
    static void LightImpact();
    static void MediumImpact();
    static void HeavyImpact();
    static void SoftImpact();
    static void RigidImpact();
    // Only the switch; the cooldown is left alone.
    static void Selection();
    static void Success();
    static void Warning();
    static void Failure();
    static void Constant(float amplitude, float frequency, float duration);

    // The remaining cooldown, for the tests and debug pages.
    float RemainingCooldown() const { return _t; }

    void OnWake() override;
    void Update() override;

private:
    static inline engine::Ref<HapticsManager> _instance;

    float _t = 0.0f;
};
