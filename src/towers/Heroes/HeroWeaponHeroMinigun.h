// The minigun hero: heat. Every shot heats the base weapon, which shortens its cooldown down to
// the hero cooldown at full heat; without firing it cools back to 0.1 and its barrels fade to
// the cold colour. The special's shots heat the same base weapon.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

namespace engine {
class SpriteRenderer;
}

class HeroWeaponHeroMinigun_BaseWeapon : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    static constexpr float ColdHeat = 0.1f;

    HeroWeaponHeroMinigun_BaseWeapon() = default;
    HeroWeaponHeroMinigun_BaseWeapon(const HeroWeaponHeroMinigun_BaseWeapon&) = default;

    // One heat step of a shot; the barrels take the heat colour.
    void UpdateFireRate();
    // Full heat over the current heat: the factor on the hero cooldown.
    float GetRateValue() const;
    engine::Color GetHeatColor() const;
    float GetHeat() const { return _t; }

    float GetFireRate() const override;
    void Fire() override;
    // One heat-coloured projectile; the shots of a burst are one heated cooldown apart.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;
    void AfterUpdate() override;

protected:
    friend struct engine::TemplateFieldsOf<HeroWeaponHeroMinigun_BaseWeapon>;

    Projectile* GetProjectile() override;
    void _TintBarrels() const;

    std::vector<engine::Ref<engine::SpriteRenderer>> _barrelImages;
    engine::Color _minColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _maxColor{1.0f, 0.3f, 0.1f, 1.0f};
    float _resetRate = 1.0f;
    float _fillRate = 0.1f;
    float _maxValue = 1.0f;
    float _t = ColdHeat;
};

class HeroWeaponHeroMinigun_SpecialWeapon : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    HeroWeaponHeroMinigun_SpecialWeapon() = default;
    HeroWeaponHeroMinigun_SpecialWeapon(const HeroWeaponHeroMinigun_SpecialWeapon&) = default;

    void Fire() override;
    // Special-coloured; within a burst the spacing shrinks with the base weapon's heat.
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override;

protected:
    friend struct engine::TemplateFieldsOf<HeroWeaponHeroMinigun_SpecialWeapon>;

    Projectile* GetProjectile() override;

    engine::Ref<HeroWeaponHeroMinigun_BaseWeapon> _baseWeapon;
};
