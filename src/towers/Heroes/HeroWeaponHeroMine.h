// The mine hero: mines lobbed onto random spots of the enemies' path within reach whenever
// the cooldown allows, with or without an enemy near.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroMine_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroMine_BaseWeapon() = default;
    HeroWeaponHeroMine_BaseWeapon(const HeroWeaponHeroMine_BaseWeapon&) = default;

    // No target needed: only the cadence.
    bool CanFire() override;
    // Nothing (not even a counted shot) when no path point lies within range.
    void Fire() override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    // A random path sample point of this side within range, else the point itself.
    engine::Vector3 _GetPathPoint(const engine::Vector3& point) const;

    float _arcHeight = 0.0f;
};

class HeroWeaponHeroMine_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroMine_SpecialWeapon() = default;
    HeroWeaponHeroMine_SpecialWeapon(const HeroWeaponHeroMine_SpecialWeapon&) = default;

    bool CanFire() override;
    void Fire() override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    engine::Vector3 _GetPathPoint(const engine::Vector3& point) const;

    float _arcHeight = 0.0f;
};
