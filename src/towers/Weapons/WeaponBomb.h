// The bomb kinds, thrown on an arc and bursting where they land: WeaponBomb, the barrage that
// scatters its bombs about the target, the fireworks that cycle their colours, and the freeze
// bomb that also slows. Each adds only its pool, its stats fields and what it writes on a bomb.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponBomb : public ProjectileWeapon {
public:
    WeaponBomb() = default;
    WeaponBomb(const WeaponBomb&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
};

class WeaponBomb_Barrage : public ProjectileWeapon {
public:
    WeaponBomb_Barrage() = default;
    WeaponBomb_Barrage(const WeaponBomb_Barrage&) = default;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};

class WeaponBomb_Fireworks : public ProjectileWeapon {
public:
    WeaponBomb_Fireworks() = default;
    WeaponBomb_Fireworks(const WeaponBomb_Fireworks&) = default;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    // Each take uses the next design colour, across bursts and merges.
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
    int _colorCounter = -1;
};

class WeaponBomb_Freeze : public ProjectileWeapon {
public:
    WeaponBomb_Freeze() = default;
    WeaponBomb_Freeze(const WeaponBomb_Freeze&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _stunTime = 0.0f;
    float _stunMod = 0.0f;
};
