// The barrage hero's arrows and the special's fan.
#include "src/towers/Heroes/HeroWeaponHeroBarrage.h"

#include <algorithm>

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"

// Supplies both barrage weapons with piercing arrows from one shared pool and lets the special
// loose a whole volley in a single call. RefreshData copies the fan's width and arrow count from
// the stats row, and FireTowards then turns the target point by a different angle for each arrow
// it takes.
Projectile* HeroWeaponHeroBarrage_BaseWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::ArrowProjectilePool());
}

void HeroWeaponHeroBarrage_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _spread = row->Spread;
        SetShotsPerVolley(row->ShotsPerSpread);
    }
}

Projectile* HeroWeaponHeroBarrage_SpecialWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::ArrowProjectilePool());
}

void HeroWeaponHeroBarrage_SpecialWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    HeroWeapons::PlayMuzzleFlash(_muzzleEffect.Get());
    const int n = _numberOfShots;
    for (int i = 1; i <= n; ++i) {
        const float share = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
        // With a spread of 40 and 4 arrows the angles are -10, 0, 10 and 20 degrees.
        const float angle = -_spread * 0.5f + _spread * share;
        HeroWeapons::Launch(GetProjectile(), source, HeroWeapons::TurnedTarget(source, target, angle));
    }
    // Counted once after the loop, so the cadence sees the whole fan as one shot.
    _CountShot();
    TriggerFireEvent();
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBarrage_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBarrage_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
