// The uzi kinds, quick guns firing at a random angle off the target line: WeaponUzi, the
// incendiary uzi whose balls pierce and burn, the overdrive and the piercing uzi.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponUzi : public ProjectileWeapon {
public:
    WeaponUzi() = default;
    WeaponUzi(const WeaponUzi&) = default;

    // One angle in [-spread/2, spread/2] degrees per call, shared by the projectiles of the shot.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    void SetSpread(float spread) { _spread = spread; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _spread = 0.0f;
};

class WeaponUzi_Incendiary : public WeaponUzi {
public:
    WeaponUzi_Incendiary() = default;
    WeaponUzi_Incendiary(const WeaponUzi_Incendiary&) = default;

    void SetTickRate(float tickRate) { _damageTickRate = tickRate; }
    void SetTickTime(float tickTime) { _statusTime = tickTime; }
    void SetStatusApplyRate(float rate) { _statusRate = rate; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusRate = 0.0f;
};

class WeaponUzi_OverDrive : public WeaponUzi {
public:
    WeaponUzi_OverDrive() = default;
    WeaponUzi_OverDrive(const WeaponUzi_OverDrive&) = default;

protected:
    Projectile* GetProjectile() override;
};

class WeaponUzi_Pierce : public WeaponUzi {
public:
    WeaponUzi_Pierce() = default;
    WeaponUzi_Pierce(const WeaponUzi_Pierce&) = default;

protected:
    Projectile* GetProjectile() override;
};
