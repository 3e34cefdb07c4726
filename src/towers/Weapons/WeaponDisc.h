// The disc and saw kinds, thrown out to the target and back while damaging all around them on a
// tick: WeaponDisc with the drone (explosions instead of damage), hyper and sustained discs, and
// WeaponSaw with the big, cluster and frenzy saws (fragments besides). Saws leave the hang time
// to their template. Each adds only its pool, its stats fields and what it writes on a disc.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class DiscProjectile;

class WeaponDisc : public ProjectileWeapon {
public:
    WeaponDisc() = default;
    WeaponDisc(const WeaponDisc&) = default;

protected:
    void RefreshData() override;
    // White, sized by the stats, carrying the tick damage.
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;
    // The disc value set: arc size, spin, the hang time when the kind writes it, tick interval.
    void _WriteDisc(DiscProjectile& disc, bool withHangTime) const;

    float _arcHeight = 0.0f;
    float _rotationSpeed = 0.0f;
    float _tickRate = 0.0f;
    float _projectileSize = 0.0f;
};

class WeaponDisc_Drone : public WeaponDisc {
public:
    WeaponDisc_Drone() = default;
    WeaponDisc_Drone(const WeaponDisc_Drone&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;

    float _spread = 0.0f;
};

class WeaponDisc_Hyper : public WeaponDisc {
public:
    WeaponDisc_Hyper() = default;
    WeaponDisc_Hyper(const WeaponDisc_Hyper&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponDisc_Sustained : public WeaponDisc {
public:
    WeaponDisc_Sustained() = default;
    WeaponDisc_Sustained(const WeaponDisc_Sustained&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

// Reads what WeaponDisc reads; writes no hang time.
class WeaponSaw : public WeaponDisc {
public:
    WeaponSaw() = default;
    WeaponSaw(const WeaponSaw&) = default;

protected:
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;
};

class WeaponSaw_Big : public WeaponSaw {
public:
    WeaponSaw_Big() = default;
    WeaponSaw_Big(const WeaponSaw_Big&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponSaw_Cluster : public WeaponSaw {
public:
    WeaponSaw_Cluster() = default;
    WeaponSaw_Cluster(const WeaponSaw_Cluster&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

// Its fragments per burst come from the stats' NumberOfRicochets, not ShotsPerSpread.
class WeaponSaw_Frenzy : public WeaponSaw {
public:
    WeaponSaw_Frenzy() = default;
    WeaponSaw_Frenzy(const WeaponSaw_Frenzy&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;

    int _shotsPerSpread = 0;
};
