// The boomerang hero's takes and stats fields.
#include "src/towers/Heroes/HeroWeaponHeroBoomerang.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"

// Takes the projectiles of both boomerang weapons from the same pool and caches their arc and spin
// from the stats row. GetProjectile passes on only the damage, plus the size for the special; arc
// and spin stay in the weapon for its getters.
void HeroWeaponHeroBoomerang_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _arcHeight = row->ArcSize;
        _rotationSpeed = row->RotationSpeed;
    }
}

Projectile* HeroWeaponHeroBoomerang_BaseWeapon::GetProjectile() {
    return _TakePlain(PoolsManager::BoomerangHeroProjectilePool(), GetDamage());
}

void HeroWeaponHeroBoomerang_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _arcHeight = row->ArcSize;
        _rotationSpeed = row->RotationSpeed;
        _projectileSize = row->ProjectileSize;
    }
}

// The size is 0 until RefreshData has found a row, so the refresh has to come before the first
// take.
Projectile* HeroWeaponHeroBoomerang_SpecialWeapon::GetProjectile() {
    return _TakeWhiteSized(PoolsManager::BoomerangHeroProjectilePool(), GetDamage(), _projectileSize);
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBoomerang_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBoomerang_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
