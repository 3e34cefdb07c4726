// The uzi kinds' random angle, stats fields and values.
#include "src/towers/Weapons/WeaponUzi.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Weapons/WeaponKindRules.h"

// Turns a row of stats into a gun whose shots stray from the aim. Refreshing copies the row's
// numbers into fields, firing moves the target by a random angle from the copied spread before the
// base class fires, and each kind's GetProjectile takes a ball from a pool and sets or clears its
// pierce. Without a row the fields keep the values they had.
void WeaponUzi::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) _spread = row->Spread;
}

Projectile* WeaponUzi::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
    // The incendiary and piercing kinds take balls from this same pool and write pierce on them,
    // so a reused ball could still carry it.
    if (projectile) WeaponKindRules::ClearPierce(*projectile);
    return projectile;
}

void WeaponUzi::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectileWeapon::FireTowards(source, WeaponKindRules::RandomAngleTarget(source, target, _spread));
}

void WeaponUzi_Incendiary::RefreshData() {
    WeaponUzi::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _damageTickRate = row->TickRate;
        _statusTime = row->TickTime;
        _statusRate = row->TickApplyRate;
    }
}

// Pierce and the burn on a ball only.
Projectile* WeaponUzi_Incendiary::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
    // The cast gives null both for an empty take and for a projectile of another type; the latter
    // is still returned, just without these settings.
    if (auto* ball = dynamic_cast<BallProjectile*>(projectile)) {
        _WritePierce(*ball);
        ball->SetTickRate(_damageTickRate);
        ball->SetTickDamage(GetTickDamage());
        ball->SetTickTime(_statusTime);
        ball->SetStatusApplyRate(_statusRate);
    }
    return projectile;
}

Projectile* WeaponUzi_OverDrive::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BallProjectilePool(), GetDamage());
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

Projectile* WeaponUzi_Pierce::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponUzi, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponUzi_Incendiary, fields) { fields.Inherit<WeaponUzi>(); }
ENGINE_TEMPLATE_FIELDS(WeaponUzi_OverDrive, fields) { fields.Inherit<WeaponUzi>(); }
ENGINE_TEMPLATE_FIELDS(WeaponUzi_Pierce, fields) { fields.Inherit<WeaponUzi>(); }
