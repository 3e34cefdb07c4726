// The poison kinds, thrown on an arc and lingering as clouds that poison and slow: the cloud,
// the gas scattered about the target, the sludge and the toxic barrage.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponPoisonClouds : public ProjectileWeapon {
public:
    WeaponPoisonClouds() = default;
    WeaponPoisonClouds(const WeaponPoisonClouds&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    // The kind's pool; the clouds carry the tick damage.
    virtual ProjectilePool* _Pool() const;
    // What every poison kind writes on a cloud.
    Projectile* _SetupProjectile(Projectile* projectile) const;

    float _arcHeight = 0.0f;
    float _tickRate = 0.0f;
    float _tickTime = 0.0f;
    float _stunTime = 0.0f;
    float _stunMod = 0.0f;
};

// The scattering kinds read Spread besides and move each target by a random offset.
class WeaponPoisonClouds_Gas : public WeaponPoisonClouds {
public:
    WeaponPoisonClouds_Gas() = default;
    WeaponPoisonClouds_Gas(const WeaponPoisonClouds_Gas&) = default;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    ProjectilePool* _Pool() const override;
    float _spread = 0.0f;
};

class WeaponPoisonClouds_Sludge : public WeaponPoisonClouds {
public:
    WeaponPoisonClouds_Sludge() = default;
    WeaponPoisonClouds_Sludge(const WeaponPoisonClouds_Sludge&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponBomb_ToxicBarrage : public WeaponPoisonClouds {
public:
    WeaponBomb_ToxicBarrage() = default;
    WeaponBomb_ToxicBarrage(const WeaponBomb_ToxicBarrage&) = default;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    float _spread = 0.0f;
};
