// The sniper hero's shots and the special's choice of target.
#include "src/towers/Heroes/HeroWeaponHeroSniper.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"

// Differs from the special's take in the pool alone: both pass through _TakePiercing, so piercing
// is set up in one place.
Projectile* HeroWeaponHeroSniper_BaseWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BlasterBasicProjectilePool());
}

Projectile* HeroWeaponHeroSniper_SpecialWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BlasterProjectilePool());
}

// Holds both heads before a target is chosen; _FinishedFiring lets them go again. The target is
// chosen anew on each call, so the shots of a burst may hit different enemies.
void HeroWeaponHeroSniper_SpecialWeapon::Fire() {
    if (TowerBase* base = _baseTower.Get()) base->SetPauseAiming(true);
    SetPauseAiming(true);
    const engine::Vector3 from = GetBasePosition();
    const float range = GetRange();
    Health* target = nullptr;
    Health* focus = OverrideTarget();
    // An AI tower skips the focus. A dead focus or one beyond the range falls through to the
    // random pick.
    if (!_isAiTower && focus && !focus->IsDead() &&
        engine::Distance(from, focus->GetTransform()->Position()) <= range) {
        target = focus;
    } else {
        const auto& enemies = EnemiesManager::GetEnemiesInRange(from, range, true, _isAiTower);
        if (enemies.empty()) return;
        // The result indexes the list directly, so this relies on the upper bound being excluded.
        EnemyBase* enemy = enemies[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(enemies.size())))];
        target = enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr;
    }
    // An enemy whose health is not a Health ends here as null, without a shot or sound.
    if (!target) return;
    const engine::Vector3 at = target->GetTransform()->Position();
    // Aims before GetSourcePosition is read, so the shot leaves from the position that holds after
    // the aim update.
    UpdateAim(at);
    FireTowards(GetSourcePosition(), at);
    PlayFireAudio();
}

void HeroWeaponHeroSniper_SpecialWeapon::_FinishedFiring() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::_FinishedFiring();
    if (TowerBase* base = _baseTower.Get()) base->SetPauseAiming(false);
    SetPauseAiming(false);
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroSniper_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroSniper_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
