// The beam hero's piercing bolts and the special's random angle.
#include "src/towers/Heroes/HeroWeaponHeroBeam.h"

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Pooling/PoolsManager.h"

// Gives both beam weapons bolts whose extra pierced targets come from the stats. RefreshData
// caches that number, from the first row for the base weapon and the kind's row for the special,
// and GetProjectile hands it to the piercing take. The special also turns its target by a random
// angle before the common firing code runs.
void HeroWeaponHeroBeam_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _FirstRow()) _piercingTargets = row->PiercingTargets;
}

Projectile* HeroWeaponHeroBeam_BaseWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BeamBasicProjectilePool(), _piercingTargets);
}

void HeroWeaponHeroBeam_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    // Without a row the earlier values stay, at first a spread of 70 and no extra targets.
    if (const GamePieceStats* row = _KindRow()) {
        _spread = row->Spread;
        SetShotsPerVolley(row->ShotsPerSpread);
        _piercingTargets = row->PiercingTargets;
    }
}

Projectile* HeroWeaponHeroBeam_SpecialWeapon::GetProjectile() {
    return _TakePiercing(PoolsManager::BeamSpecialProjectilePool(), _piercingTargets);
}

void HeroWeaponHeroBeam_SpecialWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    // A spread of 70 gives an angle between -35 and 35 degrees.
    const float angle = BetterRandom::Range(-_spread * 0.5f, _spread * 0.5f);
    ProjectileWeapon::FireTowards(source, HeroWeapons::TurnedTarget(source, target, angle));
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBeam_BaseWeapon, fields) { fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>(); }
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroBeam_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
