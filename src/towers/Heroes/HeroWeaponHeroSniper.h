// The sniper hero: piercing blaster shots; its special shoots the focus target, else a random
// enemy in range for each shot, with both heads held still through the burst.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroSniper_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroSniper_BaseWeapon() = default;
    HeroWeaponHeroSniper_BaseWeapon(const HeroWeaponHeroSniper_BaseWeapon&) = default;

protected:
    Projectile* GetProjectile() override;
};

class HeroWeaponHeroSniper_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroSniper_SpecialWeapon() = default;
    HeroWeaponHeroSniper_SpecialWeapon(const HeroWeaponHeroSniper_SpecialWeapon&) = default;

    void Fire() override;

protected:
    Projectile* GetProjectile() override;
    void _FinishedFiring() override;
};
