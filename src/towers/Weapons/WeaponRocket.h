// The rocket kinds, whose rockets curve to a target point and explode there: the mortar (shot
// damage) and WeaponRocket (blast damage) with its air strike, nuclear, radiation, fireworks and
// new-year fireworks rockets, and the barrage that climbs and dives. Every shot of a burst picks
// its own target, and a burst's cooldown shrinks with the share of it that was fired.
#pragma once

#include "src/towers/Weapons/ProjectileWeapon.h"

class RocketProjectile;

// The firing rules the rocket kinds share, on the weapon's own values.
class RocketRules {
public:
    // How a shot picks its target when the focus target does not apply.
    enum class Pick { Random, MostAdvanced };
    // The focus target when it lives within range, else a visible enemy of the side within
    // range (none: no shot at all); jitter moves the source by up to 0.2 on each axis.
    static void Fire(ProjectileWeapon& weapon, Pick pick, bool jitter);
    // The cooldown of the fired share of a burst: the full cooldown times shotCounter / shots.
    static float BurstShareFireRate(float fullFireRate, int shotCounter, int shotAmount);
    // The source moved by a uniform draw in [-0.2, 0.2] on each axis.
    static engine::Vector3 Jitter(const engine::Vector3& source);
};

class WeaponMortar : public ProjectileWeapon {
public:
    WeaponMortar() = default;
    WeaponMortar(const WeaponMortar&) = default;

    void Fire() override { RocketRules::Fire(*this, RocketRules::Pick::Random, true); }
    float GetFireRate() const override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};

class WeaponRocket : public ProjectileWeapon {
public:
    WeaponRocket() = default;
    WeaponRocket(const WeaponRocket&) = default;

    void Fire() override { RocketRules::Fire(*this, RocketRules::Pick::Random, true); }
    float GetFireRate() const override;
    // The rocket value set: blast radius and an arc height that Spread above 0 scales by a
    // draw in [Spread, Spread + 1]; on a rocket only.
    Projectile* SetProjectileParameters(Projectile* projectile) const;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    virtual ProjectilePool* _Pool() const;

    float _arcHeight = 0.0f;
    float _spread = 0.0f;
};

class WeaponRocket_AirStrike : public WeaponRocket {
public:
    WeaponRocket_AirStrike() = default;
    WeaponRocket_AirStrike(const WeaponRocket_AirStrike&) = default;

    // At the current target, from a jittered source.
    void Fire() override;
};

class WeaponRocket_Nuclear : public WeaponRocket {
public:
    WeaponRocket_Nuclear() = default;
    WeaponRocket_Nuclear(const WeaponRocket_Nuclear&) = default;

protected:
    ProjectilePool* _Pool() const override;
};

class WeaponRocket_Rad : public WeaponRocket {
public:
    WeaponRocket_Rad() = default;
    WeaponRocket_Rad(const WeaponRocket_Rad&) = default;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
    ProjectilePool* _Pool() const override;

    float _tickRate = 0.5f;
    float _tickTime = 0.0f;
};

class WeaponRocket_Fireworks : public WeaponRocket {
public:
    WeaponRocket_Fireworks() = default;
    WeaponRocket_Fireworks(const WeaponRocket_Fireworks&) = default;

protected:
    // Each take uses the next design colour, across bursts and merges.
    Projectile* GetProjectile() override;

    int _colorCounter = -1;
};

class WeaponRocket_Fireworks_NewYear : public WeaponRocket_Fireworks {
public:
    WeaponRocket_Fireworks_NewYear() = default;
    WeaponRocket_Fireworks_NewYear(const WeaponRocket_Fireworks_NewYear&) = default;

    // The focus target, else the most advanced enemy in range, from the source itself.
    void Fire() override { RocketRules::Fire(*this, RocketRules::Pick::MostAdvanced, false); }

protected:
    // Its rockets always curve to the right.
    Projectile* GetProjectile() override;
};

class WeaponRocketBarrage : public ProjectileWeapon {
public:
    WeaponRocketBarrage() = default;
    WeaponRocketBarrage(const WeaponRocketBarrage&) = default;

    void Fire() override { RocketRules::Fire(*this, RocketRules::Pick::Random, true); }
    float GetFireRate() const override;

protected:
    void RefreshData() override;
    Projectile* GetProjectile() override;
};
