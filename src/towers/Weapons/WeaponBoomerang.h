// The boomerang kinds, thrown out to the target and back: WeaponBoomerang, the big and the sacred
// boomerang whose hits may also burn, and the status boomerang that keeps its own spin. Each adds
// only its pool, its stats fields and what it writes on a boomerang.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponBoomerang : public ProjectileWeapon {
public:
    WeaponBoomerang() = default;
    WeaponBoomerang(const WeaponBoomerang&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;

    float _arcHeight = 0.0f;
    float _rotationSpeed = 0.0f;
};

// The big and the sacred boomerang read and write the tick status besides.
class WeaponBoomerang_Big : public WeaponBoomerang {
public:
    WeaponBoomerang_Big() = default;
    WeaponBoomerang_Big(const WeaponBoomerang_Big&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;

    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusRate = 0.0f;
};

// The sacred boomerang is the big one from its own pool: it derives from it so that the two
// never drift apart.
class WeaponBoomerang_Sacred : public WeaponBoomerang_Big {
public:
    WeaponBoomerang_Sacred() = default;
    WeaponBoomerang_Sacred(const WeaponBoomerang_Sacred&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponBoomerang_Status : public ProjectileWeapon {
public:
    WeaponBoomerang_Status() = default;
    WeaponBoomerang_Status(const WeaponBoomerang_Status&) = default;

protected:
    void RefreshData() override;
    // Arc size and tick status; the boomerang keeps its own spin.
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _damageTickRate = 0.5f;
    float _statusTime = 0.0f;
    float _statusRate = 0.0f;
};
