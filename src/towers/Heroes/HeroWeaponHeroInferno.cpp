// The inferno hero's fire bombs.
#include "src/towers/Heroes/HeroWeaponHeroInferno.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"

namespace {

// Arms both inferno weapons with bombs that carry a blast and a damage over time. RefreshData
// caches the radius, arc and tick timing from the stats row. GetProjectile takes a bomb from the
// weapon's own pool, gathers the cached values and the current tick damage in this struct, and
// WriteTickBomb puts them on the bomb.
struct TickBomb {
    float blastRadius;
    float arcHeight;
    float tickRate;
    float tickTime;
    float tickDamage;
};

// Returns the pointer it was given, so it can wrap a take directly. A null or a projectile of
// another class fails the cast and comes back unchanged.
Projectile* WriteTickBomb(Projectile* projectile, const TickBomb& values) {
    if (auto* bomb = dynamic_cast<TickDamageBombProjectile*>(projectile)) {
        bomb->SetBlastRadius(values.blastRadius);
        bomb->SetArcHeight(values.arcHeight);
        bomb->SetTickRate(values.tickRate);
        bomb->SetTickTime(values.tickTime);
        bomb->SetTickDamage(values.tickDamage);
    }
    return projectile;
}

}  // namespace

void HeroWeaponHeroInferno_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _tickRate = row->TickRate;
        _tickTime = row->TickTime;
    }
}

Projectile* HeroWeaponHeroInferno_BaseWeapon::GetProjectile() {
    // The braces fill TickBomb by position, and since every field is a float, two swapped values
    // would still compile. The blast damage goes in with the take, the tick damage separately.
    return WriteTickBomb(_TakePlain(PoolsManager::InfernoBasicProjectilePool(), GetBlastDamage()),
                         {GetBlastRadius(), _arcHeight, _tickRate, _tickTime, GetTickDamage()});
}

void HeroWeaponHeroInferno_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _tickRate = row->TickRate;
        _tickTime = row->TickTime;
    }
}

Projectile* HeroWeaponHeroInferno_SpecialWeapon::GetProjectile() {
    return WriteTickBomb(_TakePlain(PoolsManager::InfernoSpecialProjectilePool(), GetBlastDamage()),
                         {GetBlastRadius(), _arcHeight, _tickRate, _tickTime, GetTickDamage()});
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroInferno_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>();
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroInferno_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
