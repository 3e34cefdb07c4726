// RangedWeapon: a weapon with a range and a target: the range from the stats row and its
// multipliers, the target search of each physics step, the focus-target rule, the support
// modifiers and turning the weapon's head toward its target.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/match/Health/Health.h"
#include "src/towers/Towers/WeaponBase.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class RangedWeapon : public WeaponBase {
public:
    RangedWeapon() = default;
    RangedWeapon(const RangedWeapon&) = default;

    bool IsRangedWeapon() const override { return true; }

    // The range with the support and run multipliers.
    float GetRange() const override;
    virtual float GetBaseRange() const { return _range; }
    void SetRange(float range) { _range = range; }

    // The focus target when it lives and lies in range (player towers only), else the last
    // search's target.
    Health* CurrentTarget() const;
    void SetCurrentTarget(Health* target) { _currentTarget = target; }
    void ResetTarget() override { _currentTarget = nullptr; }
    bool HasTarget() const;
    bool CanFire() override { return HasTarget(); }
    // The most advanced visible enemy of this side in range, or none.
    virtual Health* FindTarget();

    // Sums one bonus per adjacent support group into the three modifiers, draws the links and
    // shows the indicators.
    void RefreshModifiers() override;
    // Turns the head in the horizontal plane so that its up axis points at the target.
    void UpdateAim(const engine::Vector3& target);

    void Update() override;
    void PhysicsUpdate() override;

    float DamageModifier = 1.0f;
    float RateModifier = 1.0f;
    float RangeModifier = 1.0f;

protected:
    friend struct engine::TemplateFieldsOf<RangedWeapon>;

    void RefreshData() override;
    // The head that turns: the template's, else the piece's rotation base.
    engine::Transform* _Head();

    bool _followTarget = true;
    engine::Ref<engine::Transform> _followHead;
    engine::Ref<Health> _currentTarget;
    float _range = 0.0f;
    engine::Ref<engine::SceneObject> _damageImage;
    engine::Ref<engine::SceneObject> _rateImage;
    engine::Ref<engine::SceneObject> _rangeImage;
};
