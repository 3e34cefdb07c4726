// The spread hero: shots of several projectiles flying parallel in a V whose point is the
// centre shot; the special's projectiles explode.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

namespace HeroWeapons {

// Sideways offset and setback of projectile i (from 1) of n, in units of the spacing:
// odd n 0, +1, -1, +2, -2 ... with setbacks 0, 1, 1, 2, 2 ...; even n +0.5, -0.5, +1.5 ...
// with setbacks 0.5, 0.5, 1.5 ...
struct VSlot {
    float sideways;
    float setback;
};
VSlot SpreadSlot(int i, int n);

}  // namespace HeroWeapons

class HeroWeaponHeroSpread_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroSpread_BaseWeapon() = default;
    HeroWeaponHeroSpread_BaseWeapon(const HeroWeaponHeroSpread_BaseWeapon&) = default;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
};

class HeroWeaponHeroSpread_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroSpread_SpecialWeapon() = default;
    HeroWeaponHeroSpread_SpecialWeapon(const HeroWeaponHeroSpread_SpecialWeapon&) = default;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
};
