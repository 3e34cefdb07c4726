// The inferno hero: fire bombs whose blast leaves burning damage over time on what it hits.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

// Declares two weapons that differ in base class and cadence but keep the same tick values, filled
// by RefreshData and written onto each bomb by GetProjectile.
class HeroWeaponHeroInferno_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroInferno_BaseWeapon() = default;
    HeroWeaponHeroInferno_BaseWeapon(const HeroWeaponHeroInferno_BaseWeapon&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    // These stay 0 until RefreshData finds a stats row; the blast radius is kept in an inherited
    // field.
    float _arcHeight = 0.0f;
    float _tickRate = 0.0f;
    float _tickTime = 0.0f;
};

class HeroWeaponHeroInferno_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroInferno_SpecialWeapon() = default;
    HeroWeaponHeroInferno_SpecialWeapon(const HeroWeaponHeroInferno_SpecialWeapon&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _tickRate = 0.0f;
    float _tickTime = 0.0f;
};
