// YoyoProjectile: the out-and-back projectile that damages what it touches with its own damage
// type, draws its string back to the launch point, and is tracked by the weapon that threw it.
#pragma once

#include <array>

#include "engine/physics/Collider.h"
#include "src/towers/Projectiles/OutAndBackProjectile.h"

class WeaponYoyo;
namespace engine {
class LineRenderer;
}

class YoyoProjectile : public OutAndBackProjectile, public engine::ContactReceiver {
public:
    YoyoProjectile() = default;
    YoyoProjectile(const YoyoProjectile&) = default;

    // Leaves its weapon's list, collapses its string, then goes back.
    void ReturnToPool() override;
    void OnContactEnter(engine::Collider& other) override { _ContactHit(other, _damageType); }

    void SetupWeapon(WeaponYoyo* weapon);
    WeaponYoyo* GetWeapon() const;
    const std::array<engine::Vector3, 2>& GetStringPositions() const { return _positions; }

protected:
    friend struct engine::TemplateFieldsOf<YoyoProjectile>;
    void _AfterLaunch() override;
    void _AfterMove(float step) override;
    void _DrawString();

    engine::Ref<engine::LineRenderer> _lineRenderer;
    std::array<engine::Vector3, 2> _positions{};
    engine::Ref<engine::Component> _weaponYoyo;
};
