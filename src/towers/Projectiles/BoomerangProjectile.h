// BoomerangProjectile: the out-and-back projectile that damages whatever of its side it touches,
// again on every new contact, spinning as it flies.
#pragma once

#include "engine/physics/Collider.h"
#include "src/towers/Projectiles/OutAndBackProjectile.h"

class BoomerangProjectile : public OutAndBackProjectile, public engine::ContactReceiver {
public:
    BoomerangProjectile() = default;
    BoomerangProjectile(const BoomerangProjectile&) = default;

    void ReturnToPool() override;
    // Its hits show in the None style, whatever its damage type.
    void OnContactEnter(engine::Collider& other) override { _ContactHit(other, DamageType::None); }

protected:
    void _AfterLaunch() override;
    void _AfterMove(float step) override { _Spin(step); }
};
