// The boomerang kinds' stats fields and the values they write on their boomerangs.
#include "src/towers/Weapons/WeaponBoomerang.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BoomerangProjectile.h"

namespace {

// The tick status value set: interval, damage per tick, duration and chance in percent.
void WriteTickStatus(BoomerangProjectile& boomerang, float tickRate, float tickDamage, float statusTime, float rate) {
    // Shared by the big and the status boomerang, so both write the same four values.
    boomerang.SetTickRate(tickRate);
    boomerang.SetTickDamage(tickDamage);
    boomerang.SetTickTime(statusTime);
    boomerang.SetStatusApplyRate(rate);
}

}  // namespace

void WeaponBoomerang::RefreshData() {
    // The base refresh comes first because _Row() picks its row by the refreshed level.
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _arcHeight = row->ArcSize;
        _rotationSpeed = row->RotationSpeed;
    }
}

ProjectilePool* WeaponBoomerang::_Pool() const { return PoolsManager::BoomerangProjectilePool(); }

Projectile* WeaponBoomerang::GetProjectile() {
    // _Pool() is virtual, so the big and sacred kinds pass through here with their own pools.
    Projectile* projectile = _TakePlain(_Pool(), GetDamage());
    // A null or a projectile of another type skips the writes but is still returned.
    if (auto* boomerang = dynamic_cast<BoomerangProjectile*>(projectile)) {
        boomerang->SetArcSize(_arcHeight);
        boomerang->SetRotationSpeed(_rotationSpeed);
    }
    return projectile;
}

void WeaponBoomerang_Big::RefreshData() {
    // Going through WeaponBoomerang rather than ProjectileWeapon keeps the arc size and rotation
    // speed read as well.
    WeaponBoomerang::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        // Until a row is found, the tick interval stays at its initial 0.5 and the status time and
        // chance at 0.
        _damageTickRate = row->TickRate;
        _statusTime = row->TickTime;
        _statusRate = row->TickApplyRate;
    }
}

ProjectilePool* WeaponBoomerang_Big::_Pool() const { return PoolsManager::BigBoomerangProjectilePool(); }

Projectile* WeaponBoomerang_Big::GetProjectile() {
    // The parent has already written damage, arc and spin; only the tick status is added. The cast
    // is repeated because the parent returns a plain Projectile pointer.
    Projectile* projectile = WeaponBoomerang::GetProjectile();
    if (auto* boomerang = dynamic_cast<BoomerangProjectile*>(projectile))
        WriteTickStatus(*boomerang, _damageTickRate, GetTickDamage(), _statusTime, _statusRate);
    return projectile;
}

// The sacred kind overrides nothing else: its values come from the big boomerang's RefreshData and
// GetProjectile.
ProjectilePool* WeaponBoomerang_Sacred::_Pool() const { return PoolsManager::SacredBoomerangProjectilePool(); }

void WeaponBoomerang_Status::RefreshData() {
    // This kind does not derive from WeaponBoomerang, so it reads the arc size itself and leaves
    // the row's RotationSpeed unread.
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _arcHeight = row->ArcSize;
        _damageTickRate = row->TickRate;
        _statusTime = row->TickTime;
        _statusRate = row->TickApplyRate;
    }
}

Projectile* WeaponBoomerang_Status::GetProjectile() {
    Projectile* projectile = _TakePlain(PoolsManager::StatusBoomerangProjectilePool(), GetDamage());
    if (auto* boomerang = dynamic_cast<BoomerangProjectile*>(projectile)) {
        boomerang->SetArcSize(_arcHeight);
        // The hit damage was set when the projectile was taken; the status carries its own figure
        // from GetTickDamage().
        WriteTickStatus(*boomerang, _damageTickRate, GetTickDamage(), _statusTime, _statusRate);
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponBoomerang, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBoomerang_Big, fields) { fields.Inherit<WeaponBoomerang>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBoomerang_Sacred, fields) { fields.Inherit<WeaponBoomerang_Big>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBoomerang_Status, fields) { fields.Inherit<ProjectileWeapon>(); }
