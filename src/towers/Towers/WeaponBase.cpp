// The focus target's two accessors and the weapon's firing rule.
#include "src/towers/Towers/WeaponBase.h"

#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/FocusTarget.h"
#include "src/match/Level/LevelManager.h"

void WeaponBase::SetOverrideTarget(Health* health) { FocusTarget::Set(health); }

Health* WeaponBase::OverrideTarget() { return FocusTarget::Get(); }

void WeaponBase::UpdateSupportTowers(const std::vector<engine::Ref<LinkedSupportLink>>& towerList) {
    _linkedSupportTowers = towerList;
    // Must follow the assignment, because RangedWeapon's override reads the stored list.
    RefreshModifiers();
}

void WeaponBase::Update() {
    // CanFire comes last because ProjectileWeapon's version also changes the burst state, which
    // must not happen while paused or out of play.
    if (LevelManager::IsPlaying() && !_isPaused && CanFire()) Fire();
}

ENGINE_TEMPLATE_FIELDS(WeaponBase, fields) { fields.Inherit<TowerBase>(); }
