// The kunai kinds, quick blades thrown at a random angle off the target line: WeaponKunai, the
// exploding kunai and the venom kunai that pierces and poisons.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponKunai : public ProjectileWeapon {
public:
    WeaponKunai() = default;
    WeaponKunai(const WeaponKunai&) = default;

    // One angle in [-spread/2, spread/2] degrees per call, the target kept at its distance at
    // the source's height.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _spread = 0.0f;
};

class WeaponKunai_Explosive : public WeaponKunai {
public:
    WeaponKunai_Explosive() = default;
    WeaponKunai_Explosive(const WeaponKunai_Explosive&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
};

class WeaponKunai_Venom : public WeaponKunai {
public:
    WeaponKunai_Venom() = default;
    WeaponKunai_Venom(const WeaponKunai_Venom&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusRate = 0.0f;
};
