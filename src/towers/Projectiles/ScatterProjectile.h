// ScatterProjectile: a straight shot that stops (or uses a pierce) at anything solid it touches.
#pragma once

#include "engine/physics/Collider.h"
#include "src/towers/Projectiles/Projectile.h"

class ScatterProjectile : public Projectile, public engine::ContactReceiver {
public:
    ScatterProjectile() = default;
    ScatterProjectile(const ScatterProjectile&) = default;

    void ReturnToPool() override;
    void SetTarget(const engine::Vector3& target) override { _StartStraightFlight(target); }

    void PhysicsUpdate() override { _StraightStep(); }
    void OnContactEnter(engine::Collider& other) override;
};
