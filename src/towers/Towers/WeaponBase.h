// WeaponBase: a tower that fires: the match's one focus target shared by every player weapon,
// the support towers next to its piece, and the per-frame firing rule.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/towers/Towers/TowerBase.h"

class Health;

class WeaponBase : public TowerBase {
public:
    WeaponBase() = default;
    WeaponBase(const WeaponBase&) = default;

    // Moves the focus marker from the old target to the new one; none clears the focus.
    static void SetOverrideTarget(Health* health);
    static Health* OverrideTarget();

    bool IsWeapon() const override { return true; }
    // Stores the adjacent support towers (a tower may be listed more than once) and refreshes
    // the modifiers.
    void UpdateSupportTowers(const std::vector<engine::Ref<LinkedSupportLink>>& towerList) override;
    const std::vector<engine::Ref<LinkedSupportLink>>& LinkedSupportTowers() const { return _linkedSupportTowers; }

    virtual bool CanFire() = 0;
    virtual void Fire() = 0;
    virtual void RefreshModifiers() = 0;

    // While the match plays and the tower is not paused, fires whenever it can.
    void Update() override;

protected:
    friend struct engine::TemplateFieldsOf<WeaponBase>;

    std::vector<engine::Ref<LinkedSupportLink>> _linkedSupportTowers;
};
