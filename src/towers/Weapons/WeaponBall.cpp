// The ball kinds' pools and the values they write on their balls.
#include "src/towers/Weapons/WeaponBall.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Weapons/WeaponKindRules.h"

// Hands out the pooled balls of each ball kind, with the damage and extra values they carry.
// GetProjectile takes one from a pool through a base class helper, and most kinds then write or
// clear pierce, blast or ricochet values on it. The RefreshData overrides run the base refresh
// first and then copy columns of the current stats row into fields, which the later takes read.
// The zebra also steps its colour in FireTowards, before the base class fires.
Projectile* WeaponBall::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
    // The pool is shared with kinds that write pierce values, so a reused ball could still carry
    // them unless they are cleared here.
    if (projectile) WeaponKindRules::ClearPierce(*projectile);
    return projectile;
}

ProjectilePool* WeaponBallPeirce::_Pool() const { return PoolsManager::BasicBallProjectilePool(); }

Projectile* WeaponBallPeirce::GetProjectile() {
    // The pool comes from the virtual _Pool(), so the homing kind reuses this whole method and
    // swaps only the pool.
    Projectile* projectile = _TakeColoured(_Pool(), GetDamage());
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

ProjectilePool* WeaponBallPeirce_Homing::_Pool() const { return PoolsManager::HomingBallProjectilePool(); }

Projectile* WeaponBall_Cannon::GetProjectile() { return _TakePlain(PoolsManager::CannonProjectilePool(), GetDamage()); }

Projectile* WeaponBall_Pierce::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
    // A missing pool gives a null projectile, which skips the write and is returned as it is.
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

Projectile* WeaponBall_Spike::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::SpikeProjectilePool(), GetDamage());
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

void WeaponExplosiveBall::RefreshData() {
    ProjectileWeapon::RefreshData();
    // Without a row the radius keeps its last value.
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

Projectile* WeaponExplosiveBall::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::ExplosiveBallProjectilePool(), GetDamage());
    // The zebra's piercing shots and the exploding colt draw on this pool too, so old pierce
    // values are cleared before the blast is written.
    if (projectile) WeaponKindRules::ClearPierce(*projectile);
    return WeaponKindRules::WriteBlast(projectile, GetBlastRadius(), GetBlastDamage());
}

void WeaponExplosiveBall_Ricochet::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _spread = row->Spread;
        _numberOfRicochets = row->NumberOfRicochets;
    }
}

Projectile* WeaponExplosiveBall_Ricochet::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::RicochetExplosiveProjectilePool(), GetDamage());
    // The cast gives null for a missing projectile as well as for another type, so one test covers
    // both.
    if (auto* ball = dynamic_cast<RicochetExplodingBallProjectile*>(projectile)) {
        WeaponKindRules::WriteBlast(ball, GetBlastRadius(), GetBlastDamage());
        ball->SetSpread(_spread);
        ball->SetNumberOfRicochets(_numberOfRicochets);
    }
    return projectile;
}

void WeaponLine_Zebra::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

void WeaponLine_Zebra::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    const int colours = Data ? static_cast<int>(Data->ProjectileColors.size()) : 0;
    // With three colours the index runs 0, 1, 2, 0 from its start at -1. With no Data or no
    // colours it falls back to 0 on each call, so every shot is an exploding one. It steps once
    // per call, before the base call, so balls taken during that call share the new colour.
    ++_colorIndex;
    if (_colorIndex >= colours) _colorIndex = 0;
    ProjectileWeapon::FireTowards(source, target);
}

Projectile* WeaponLine_Zebra::GetProjectile() {
    Projectile* projectile = _TakeColoured(PoolsManager::ExplosiveBallProjectilePool(), GetDamage(), _colorIndex);
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        // The test also takes in -1, the index before the first FireTowards.
        if (_colorIndex <= 0) {
            WeaponKindRules::ClearPierce(*ball);
            WeaponKindRules::WriteBlast(ball, GetBlastRadius(), GetBlastDamage());
        } else {
            _WritePierce(*ball);
        }
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponBall, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBallPeirce, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBallPeirce_Homing, fields) { fields.Inherit<WeaponBallPeirce>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBall_Cannon, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBall_Pierce, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBall_Spike, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponExplosiveBall, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponExplosiveBall_Ricochet, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponLine_Zebra, fields) { fields.Inherit<ProjectileWeapon>(); }
