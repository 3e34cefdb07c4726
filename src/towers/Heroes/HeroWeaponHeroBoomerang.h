// The boomerang hero: boomerangs from the hero's pool with their arc and spin; the special's
// are white and sized. The arc and spin go onto the pool's out-and-back projectiles once that
// projectile class is in the match; the pool's plain projectiles fly with what the take gave.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroBoomerang_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroBoomerang_BaseWeapon() = default;
    HeroWeaponHeroBoomerang_BaseWeapon(const HeroWeaponHeroBoomerang_BaseWeapon&) = default;

    float GetArcHeight() const { return _arcHeight; }
    float GetRotationSpeed() const { return _rotationSpeed; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _rotationSpeed = 0.0f;
};

class HeroWeaponHeroBoomerang_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroBoomerang_SpecialWeapon() = default;
    HeroWeaponHeroBoomerang_SpecialWeapon(const HeroWeaponHeroBoomerang_SpecialWeapon&) = default;

    float GetArcHeight() const { return _arcHeight; }
    float GetRotationSpeed() const { return _rotationSpeed; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _rotationSpeed = 0.0f;
    float _projectileSize = 0.0f;
};
