// The barrage hero: piercing arrows; its special looses a fan of arrows.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroBarrage_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroBarrage_BaseWeapon() = default;
    HeroWeaponHeroBarrage_BaseWeapon(const HeroWeaponHeroBarrage_BaseWeapon&) = default;

protected:
    Projectile* GetProjectile() override;
};

class HeroWeaponHeroBarrage_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroBarrage_SpecialWeapon() = default;
    HeroWeaponHeroBarrage_SpecialWeapon(const HeroWeaponHeroBarrage_SpecialWeapon&) = default;

    // Arrow i of n (from 1) flies -spread/2 + spread * i/n degrees off the target line, so
    // the last one at +spread/2.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    void SetSpread(float spread) { _spread = spread; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _spread = 40.0f;
};
