// The shuriken kinds, stars thrown on an arc about the target: WeaponShuriken, the barrage
// (its own design data only), the barrage that picks a random enemy every step, and the fuma
// shuriken that spins.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponShuriken : public ProjectileWeapon {
public:
    // The stars of the plain kinds are drawn at this size on every axis.
    static constexpr float StarSize = 0.8f;

    WeaponShuriken() = default;
    WeaponShuriken(const WeaponShuriken&) = default;

    // The target moved by a uniform offset in [-spread/2, spread/2] on x, then on z.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    void SetArcHeight(float arcHeight) { _arcHeight = arcHeight; }
    void SetSpread(float spread) { _spread = spread; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    // The bomb values on a bomb; other classes are left as taken.
    Projectile* _WithBlast(Projectile* projectile) const;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};

class WeaponShuriken_Barrage : public WeaponShuriken {
public:
    WeaponShuriken_Barrage() = default;
    WeaponShuriken_Barrage(const WeaponShuriken_Barrage&) = default;
};

class WeaponShurikenBarrageRandom : public WeaponShuriken_Barrage {
public:
    WeaponShurikenBarrageRandom() = default;
    WeaponShurikenBarrageRandom(const WeaponShurikenBarrageRandom&) = default;

    // A uniform random visible enemy in range, drawn anew every physics step.
    Health* FindTarget() override;
};

class WeaponSuriken_Fuma : public WeaponShuriken {
public:
    WeaponSuriken_Fuma() = default;
    WeaponSuriken_Fuma(const WeaponSuriken_Fuma&) = default;

protected:
    // Full size, spinning at the stats row's RotationSpeed.
    Projectile* GetProjectile() override;
};
