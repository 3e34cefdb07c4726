// The colt kinds, twin-barrelled guns whose shots of a burst alternate between the barrels:
// WeaponColt with piercing balls, the exploding colt and the homing colt.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponColt : public ProjectileWeapon {
public:
    WeaponColt() = default;
    WeaponColt(const WeaponColt&) = default;

    // With two or more shots per burst and a barrel spacing, even shots of the burst leave one
    // barrel (+spacing sideways) and odd shots the other (-spacing), source and target alike.
    void Fire() override;

protected:
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;
};

class WeaponColt_Explosive : public WeaponColt {
public:
    WeaponColt_Explosive() = default;
    WeaponColt_Explosive(const WeaponColt_Explosive&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;
};

class WeaponColt_Homing : public WeaponColt {
public:
    WeaponColt_Homing() = default;
    WeaponColt_Homing(const WeaponColt_Homing&) = default;

protected:
    ProjectilePool* _Pool() const override;
};
