// The yo-yo kinds, thrown out to the target and back on a string: WeaponYoyo, which keeps the
// yo-yos it has in flight and calls them all back when the tower is paused, the elephant and
// punch yo-yos from their own pools, and the yo-yo that picks a random enemy each physics step.
#pragma once

#include <vector>

#include "src/towers/Weapons/ProjectileWeapon.h"

class YoyoProjectile;

class WeaponYoyo : public ProjectileWeapon {
public:
    WeaponYoyo() = default;
    WeaponYoyo(const WeaponYoyo&) = default;

    // A yo-yo going back to its pool leaves the list; one the list does not hold changes nothing.
    void RemoveFromPool(YoyoProjectile* projectile);
    std::size_t GetYoyoCount() const { return _yoyoProjectiles.size(); }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    // Forgets the target and returns every yo-yo in flight.
    void OnWeaponPaused() override;
    virtual ProjectilePool* _Pool() const;

    float _arcHeight = 0.0f;
    float _rotationSpeed = 0.0f;
    std::vector<engine::Ref<YoyoProjectile>> _yoyoProjectiles;
};

class WeaponYoyo_Elephant : public WeaponYoyo {
public:
    WeaponYoyo_Elephant() = default;
    WeaponYoyo_Elephant(const WeaponYoyo_Elephant&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponYoyo_Punch : public WeaponYoyo {
public:
    WeaponYoyo_Punch() = default;
    WeaponYoyo_Punch(const WeaponYoyo_Punch&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponYoyo_RandomTarget : public WeaponYoyo {
public:
    WeaponYoyo_RandomTarget() = default;
    WeaponYoyo_RandomTarget(const WeaponYoyo_RandomTarget&) = default;

    // A uniform random one of the visible enemies of its side in range.
    Health* FindTarget() override;
};
