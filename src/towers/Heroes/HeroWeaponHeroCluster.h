// The cluster hero: bombs scattered within a square around the target point; its special
// hops to a random enemy in range at every physics step.
#pragma once

#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

class HeroWeaponHeroCluster_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    HeroWeaponHeroCluster_BaseWeapon() = default;
    HeroWeaponHeroCluster_BaseWeapon(const HeroWeaponHeroCluster_BaseWeapon&) = default;

    // One offset per shot, shared by its projectiles.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};

class HeroWeaponHeroCluster_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroCluster_SpecialWeapon() = default;
    HeroWeaponHeroCluster_SpecialWeapon(const HeroWeaponHeroCluster_SpecialWeapon&) = default;

    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    // A random enemy in range, drawn afresh at every physics step.
    Health* FindTarget() override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};
