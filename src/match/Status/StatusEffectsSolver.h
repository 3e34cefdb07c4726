// StatusEffectsSolver: the status effects of one target (an enemy or a cell object). It keeps
// every registered effect, picks the strongest per status id as active, and each frame
// multiplies the active slows into the speed modifier and deals the due ticks.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/match/Enemies/EnemyParts.h"

class Health;
class StatusEffect;

class StatusEffectsSolver : public engine::Component, public EnemyStatusPort {
public:
    StatusEffectsSolver() = default;
    // A copy starts without effects; its owner sets it up.
    StatusEffectsSolver(const StatusEffectsSolver& other) : engine::Component(other) {}

    void Setup(Health* health);
    bool IsSetUp() const { return _init; }
    void RegisterStatus(StatusEffect* statusEffect);
    void RemoveStatus(StatusEffect* statusEffect);

    // source: the projectile or weapon that applies the effect.
    bool CanAddStatus(const engine::Component* source) const;
    // Every effect of that source gets the new duration and a timer of 0.
    void UpdateStatusTime(const engine::Component* source, float statusTime);
    // The elapsed time of the first effect of that source, 0 without one.
    float GetStatusTime(const engine::Component* source) const;

    float GetSpeedModifier() const override { return _speedModifier; }
    // Ends every effect; nothing before Setup.
    void ClearStatusEffects() override;

    const std::vector<engine::Ref<StatusEffect>>& StatusEffects() const { return _statusEffects; }
    const std::vector<engine::Ref<StatusEffect>>& CurrentStatusEffects() const { return _currentStatusEffects; }

    void Update() override;

private:
    void _RecomputeActive();
    StatusEffect* _FindBySource(const engine::Component* source) const;

    float _speedModifier = 1.0f;
    std::vector<engine::Ref<StatusEffect>> _statusEffects;
    std::vector<engine::Ref<StatusEffect>> _currentStatusEffects;
    // The active effects of this frame's pass: a tick may kill the target, whose death ends
    // bomb effects and changes the active list while it is walked. Kept to reuse its storage.
    std::vector<engine::Ref<StatusEffect>> _frameEffects;
    engine::Ref<Health> _health;
    bool _init = false;
};
