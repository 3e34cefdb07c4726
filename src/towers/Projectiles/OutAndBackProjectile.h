// OutAndBackProjectile: what the boomerangs, discs and yo-yos share: the closed elliptic flight
// from the launch point out to the target point and back, with a hang at the far point, and the
// tick-damage status their hits may give. Each ends when its flight is over, never on a hit.
#pragma once

#include "src/towers/Projectiles/Projectile.h"

class OutAndBackProjectile : public Projectile {
public:
    static constexpr float DefaultTimeToTarget = 1.0f;
    static constexpr float DefaultRotationSpeed = 1000.0f;

    OutAndBackProjectile() = default;
    OutAndBackProjectile(const OutAndBackProjectile&) = default;

    // Starts the flight from the current position. A speed of 0 or less keeps the last flight
    // time (a new object's default).
    void SetTarget(const engine::Vector3& target) override;
    void PhysicsUpdate() override;

    void SetRotationSpeed(float rotationSpeed) { _rotationSpeed = rotationSpeed; }
    void SetHangTime(float hangTime) { _hangTime = hangTime; }
    void SetArcSize(float arcSize) { _arcSize = arcSize; }
    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickDamage(float tickDamage) { _statusDamage = tickDamage; }
    void SetTickTime(float tickTime) { _statusTime = tickTime; }
    // Percent chance per hit.
    void SetStatusApplyRate(float rate) { _statusApplyRate = rate; }

    float GetTimeToTarget() const { return _timeToTarget; }
    float GetTotalTime() const { return _totalTime; }
    float GetArcSize() const { return _arcSize; }
    float GetRotationSpeed() const { return _rotationSpeed; }
    float GetHangTime() const { return _hangTime; }
    float GetTickRate() const { return _damageTickRate; }
    float GetTickDamage() const { return _statusDamage; }
    float GetTickTime() const { return _statusTime; }
    float GetStatusApplyRate() const { return _statusApplyRate; }
    bool FliesRight() const { return _right; }

protected:
    friend struct engine::TemplateFieldsOf<OutAndBackProjectile>;

    // The class's own launch steps, after the shared ones; the disc asks its path before them.
    virtual void _BeforeLaunch(const engine::Vector3& /*target*/) {}
    virtual void _AfterLaunch() {}
    // Each flight step after the move or the hang: the spin, or the yo-yo's string.
    virtual void _AfterMove(float /*step*/) {}
    // Turns the rotating part about the world up axis by the spin of one step.
    void _Spin(float step);

    // True when the chance beats a whole-number draw in [0, 100).
    bool _ApplyStatus() const;
    // The tick-damage status on an enemy or a destructible cell object: a new one from this
    // projectile, or a restart of the one it gave before.
    void _GiveTickStatus(const Target& target);
    // A contact's hit: the damage with that type, the hit sound and the status roll. Nothing
    // when inactive, outside play, or on something without health of this side.
    void _ContactHit(engine::Collider& other, DamageType type);

    engine::Vector3 _start{0.0f};
    engine::Vector3 _target{0.0f};
    float _timeToTarget = DefaultTimeToTarget;
    float _totalTime = 2.0f * DefaultTimeToTarget;
    float _elapsedTime = 0.0f;
    float _hangTime = 0.0f;
    float _hangTimer = 0.0f;
    float _arcSize = 0.0f;
    float _rotationSpeed = DefaultRotationSpeed;
    bool _right = false;
    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusDamage = 0.0f;
    float _statusApplyRate = 0.0f;
    engine::Ref<engine::SceneObject> _rotatingParent;
};
