// The scatter guns, firing a fan of pellets with each shot: WeaponScatterGun, the big one and
// the exploding one.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponScatterGun : public ProjectileWeapon {
public:
    // Degrees across the fan until the stats row says otherwise.
    static constexpr float DefaultSpread = 70.0f;

    WeaponScatterGun() = default;
    WeaponScatterGun(const WeaponScatterGun&) = default;

    // The whole shot: n pellets (stats ShotsPerSpread) at -spread/2 + spread * i/n degrees for
    // i = 1..n, so the last flies at +spread/2 and only an even n sends one along the target
    // line; then the burst bookkeeping.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    void SetSpread(float spread, int shotsPerSpread) {
        _spread = spread;
        _numberOfShots = shotsPerSpread;
    }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;

    float _spread = DefaultSpread;
};

class WeaponScatterGun_Big : public WeaponScatterGun {
public:
    WeaponScatterGun_Big() = default;
    WeaponScatterGun_Big(const WeaponScatterGun_Big&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponScatterGun_Explosive : public WeaponScatterGun {
public:
    WeaponScatterGun_Explosive() = default;
    WeaponScatterGun_Explosive(const WeaponScatterGun_Explosive&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;
};
