// The poison kinds' pools, stats fields and cloud set-up.
#include "src/towers/Weapons/WeaponPoisonClouds.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"

// Loads stats into fields, takes a bomb from the kind's pool and writes the cloud values on it.
// GetProjectile is shared by all the kinds here and reaches the right pool through the virtual
// _Pool. Sludge changes only the pool, the toxic barrage only scatters its targets, and gas does
// both.
void WeaponPoisonClouds::RefreshData() {
    ProjectileWeapon::RefreshData();
    // A missing row leaves all six fields as they were, so a refresh never mixes old and new
    // values among them.
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _tickRate = row->TickRate;
        _arcHeight = row->ArcSize;
        _tickTime = row->TickTime;
        _stunTime = row->StunTime;
        _stunMod = row->StunModifier;
    }
}

ProjectilePool* WeaponPoisonClouds::_Pool() const { return PoolsManager::PoisonBombProjectilePool(); }

// The tick damage goes in as the projectile's damage at the take; the set-up then adds the rest. A
// kind with its own bombs needs to override _Pool only.
Projectile* WeaponPoisonClouds::GetProjectile() { return _SetupProjectile(_TakePlain(_Pool(), GetTickDamage())); }

Projectile* WeaponPoisonClouds::_SetupProjectile(Projectile* projectile) const {
    // A null or a projectile of another class skips the block and is returned as it came.
    if (auto* cloud = dynamic_cast<PoisonBombProjectile*>(projectile)) {
        cloud->SetBlastRadius(GetBlastRadius());
        cloud->SetHangTime(GetHangTime());
        cloud->SetTickRate(_tickRate);
        cloud->SetArcHeight(_arcHeight);
        cloud->SetTickTime(_tickTime);
        cloud->SetStunTime(_stunTime);
        cloud->SetStunMod(_stunMod);
    }
    return projectile;
}

void WeaponPoisonClouds_Gas::RefreshData() {
    WeaponPoisonClouds::RefreshData();
    if (const GamePieceStats* row = _Row()) _spread = row->Spread;
}

ProjectilePool* WeaponPoisonClouds_Gas::_Pool() const { return PoolsManager::GasPoisonBombProjectilePool(); }

void WeaponPoisonClouds_Gas::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    // Only the target is scattered; the source stays exact, so the bombs of a burst start together
    // and spread out as they land.
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

ProjectilePool* WeaponPoisonClouds_Sludge::_Pool() const { return PoolsManager::SludgePoisonBombProjectilePool(); }

void WeaponBomb_ToxicBarrage::RefreshData() {
    WeaponPoisonClouds::RefreshData();
    if (const GamePieceStats* row = _Row()) _spread = row->Spread;
}

// This kind has no _Pool override, so it scatters the same bombs that the plain clouds throw.
void WeaponBomb_ToxicBarrage::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

ENGINE_TEMPLATE_FIELDS(WeaponPoisonClouds, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponPoisonClouds_Gas, fields) { fields.Inherit<WeaponPoisonClouds>(); }
ENGINE_TEMPLATE_FIELDS(WeaponPoisonClouds_Sludge, fields) { fields.Inherit<WeaponPoisonClouds>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBomb_ToxicBarrage, fields) { fields.Inherit<WeaponPoisonClouds>(); }
