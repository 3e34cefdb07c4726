// BallProjectile: the straight shot that hits the first target of its side it touches, with an
// optional damage-over-time effect; BallProjectileHoming, the ball that steers toward the
// nearest enemy.
#pragma once

#include "engine/physics/Collider.h"
#include "src/towers/Projectiles/Projectile.h"

class BallProjectile : public Projectile, public engine::ContactReceiver {
public:
    BallProjectile() = default;
    BallProjectile(const BallProjectile&) = default;

    void ReturnToPool() override;
    void SetTarget(const engine::Vector3& target) override;

    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickDamage(float tickDamage) { _statusDamage = tickDamage; }
    void SetTickTime(float tickTime) { _statusTime = tickTime; }
    // Percent chance per hit.
    void SetStatusApplyRate(float rate) { _statusApplyRate = rate; }

    void PhysicsUpdate() override { _BallPhysicsStep(); }
    void OnContactEnter(engine::Collider& other) override;

protected:
    friend struct engine::TemplateFieldsOf<BallProjectile>;

    // The flight of one physics step.
    virtual void _BallPhysicsStep();

    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusDamage = 0.0f;
    float _statusApplyRate = 0.0f;
};

class BallProjectileHoming : public BallProjectile {
public:
    BallProjectileHoming() = default;
    BallProjectileHoming(const BallProjectileHoming&) = default;

    float homingRange = 1.0f;
    float rotationSpeed = 5.0f;

protected:
    void _BallPhysicsStep() override;
};
