// The beam hero: bolts that pierce extra enemies; its special sprays them at a random angle.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroBeam_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroBeam_BaseWeapon() = default;
    HeroWeaponHeroBeam_BaseWeapon(const HeroWeaponHeroBeam_BaseWeapon&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    int _piercingTargets = 0;
};

class HeroWeaponHeroBeam_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroBeam_SpecialWeapon() = default;
    HeroWeaponHeroBeam_SpecialWeapon(const HeroWeaponHeroBeam_SpecialWeapon&) = default;

    // One angle in [-spread/2, spread/2] degrees per shot, shared by its projectiles.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _spread = 70.0f;
    int _piercingTargets = 0;
};
