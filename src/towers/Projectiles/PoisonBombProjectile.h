// The ballistic projectiles that linger where they land: PoisonBombProjectile (a cloud that
// gives damage over time, and a slow, to whoever stands in it until its effect ends) and
// TickDamageSkill (a burning area for a fixed hang time).
#pragma once

#include "src/towers/Projectiles/BallisticProjectile.h"

class PoisonBombProjectile : public BallisticProjectile {
public:
    PoisonBombProjectile() = default;
    PoisonBombProjectile(const PoisonBombProjectile&) = default;

    void ReturnToPool() override;
    void HitTarget() override;

    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickTime(float tickTime) { _tickTime = tickTime; }
    // The cloud lasts its effect's duration, which becomes the hang time.
    void SetHangTime(float hangTime);
    float GetHangTime() const { return _hangTime; }

protected:
    friend struct engine::TemplateFieldsOf<PoisonBombProjectile>;

    void _LandedStep() override;
    // A cloud without an effect has nothing to end it but its hang time.
    float _LingerTime() const override { return _hangTime; }
    // Gives the effects; the cloud itself never damages (Damage is the damage per tick).
    void _CloudDamage();

    float _damageTickRate = 0.5f;
    float _tickTime = 0.0f;
    float _hangTime = 0.0f;
    ProjectileGoalTimer _damageTimer;
    bool _firstHit = false;
};

class TickDamageSkill : public BallisticProjectile {
public:
    TickDamageSkill() = default;
    TickDamageSkill(const TickDamageSkill&) = default;

    void ReturnToPool() override;
    void HitTarget() override;

    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickTime(float tickTime) { _tickTime = tickTime; }
    void SetHangTime(float hangTime);
    float GetHangTime() const { return _hangTime; }

protected:
    friend struct engine::TemplateFieldsOf<TickDamageSkill>;

    void _LandedStep() override;
    // It goes back when its hang time is over, whatever its effect does.
    bool _ReturnsWithEffect() const override { return false; }
    void _AreaEffect();

    float _damageTickRate = 0.5f;
    float _tickTime = 0.0f;
    float _hangTime = 0.0f;
    ProjectileGoalTimer _damageTimer;
    bool _firstHit = false;
};
