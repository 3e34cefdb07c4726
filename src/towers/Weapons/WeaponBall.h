// The ball kinds, straight shots in the tower's colours: the plain ball, the piercing balls
// (homing, spiked), the cannon, the exploding balls (one that fans out new balls after its
// blast) and the zebra line whose every first colour explodes.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class WeaponBall : public ProjectileWeapon {
public:
    WeaponBall() = default;
    WeaponBall(const WeaponBall&) = default;

protected:
    Projectile* GetProjectile() override;
};

class WeaponBallPeirce : public ProjectileWeapon {
public:
    WeaponBallPeirce() = default;
    WeaponBallPeirce(const WeaponBallPeirce&) = default;

protected:
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;
};

class WeaponBallPeirce_Homing : public WeaponBallPeirce {
public:
    WeaponBallPeirce_Homing() = default;
    WeaponBallPeirce_Homing(const WeaponBallPeirce_Homing&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponBall_Cannon : public ProjectileWeapon {
public:
    WeaponBall_Cannon() = default;
    WeaponBall_Cannon(const WeaponBall_Cannon&) = default;

protected:
    Projectile* GetProjectile() override;
};

class WeaponBall_Pierce : public ProjectileWeapon {
public:
    WeaponBall_Pierce() = default;
    WeaponBall_Pierce(const WeaponBall_Pierce&) = default;

protected:
    Projectile* GetProjectile() override;
};

class WeaponBall_Spike : public ProjectileWeapon {
public:
    WeaponBall_Spike() = default;
    WeaponBall_Spike(const WeaponBall_Spike&) = default;

protected:
    Projectile* GetProjectile() override;
};

class WeaponExplosiveBall : public ProjectileWeapon {
public:
    WeaponExplosiveBall() = default;
    WeaponExplosiveBall(const WeaponExplosiveBall&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
};

class WeaponExplosiveBall_Ricochet : public ProjectileWeapon {
public:
    WeaponExplosiveBall_Ricochet() = default;
    WeaponExplosiveBall_Ricochet(const WeaponExplosiveBall_Ricochet&) = default;

    void _SetSpread(float spread) { _spread = spread; }
    void _SetNumberOfRicochets(int count) { _numberOfRicochets = count; }

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _spread = 0.0f;
    int _numberOfRicochets = 0;
};

class WeaponLine_Zebra : public ProjectileWeapon {
public:
    WeaponLine_Zebra() = default;
    WeaponLine_Zebra(const WeaponLine_Zebra&) = default;

    // Each shot takes the next design colour; the shot of colour 0 explodes, the others pierce.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    // Never reset after construction: the colours run on across bursts and merges.
    int _colorIndex = -1;
};
