// The bomb kinds' stats fields and the values they write on their bombs.
#include "src/towers/Weapons/WeaponBomb.h"

#include <algorithm>

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"

// Fills the bombs of four kinds, which differ in pool, scatter, colour and stun. RefreshData
// copies the arc, blast and other columns of the current stats row into fields, and GetProjectile
// passes them on through BombProjectile::WithBlast. The barrage and the fireworks also move the
// target before the base class fires at it.
void WeaponBomb::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
    }
}

Projectile* WeaponBomb::GetProjectile() {
    // The blast damage goes in as the projectile's own damage, so GetDamage() plays no part for
    // bombs.
    return BombProjectile::WithBlast(_TakePlain(PoolsManager::BombProjectilePool(), GetBlastDamage()), GetBlastRadius(), _arcHeight);
}

void WeaponBomb_Barrage::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

Projectile* WeaponBomb_Barrage::GetProjectile() {
    return BombProjectile::WithBlast(_TakePlain(PoolsManager::BombProjectilePool(), GetBlastDamage()), GetBlastRadius(), _arcHeight);
}

void WeaponBomb_Barrage::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    // A spread of 4 moves the aim by -2 to 2 on x and on z. The draw is made once per call and
    // leaves the source alone.
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

void WeaponBomb_Fireworks::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

Projectile* WeaponBomb_Fireworks::GetProjectile() {
    const int colours = Data ? static_cast<int>(Data->ProjectileColors.size()) : 0;
    // Three colours give 0, 1, 2, 0 from the start at -1. The test for zero colours avoids a
    // modulo by zero. The step is made per bomb taken, not per FireTowards call, and the modulo
    // brings the index back into range if the list gets shorter.
    _colorCounter = colours > 0 ? (_colorCounter + 1) % colours : 0;
    return BombProjectile::WithBlast(_TakeColoured(PoolsManager::BasicBombProjectilePool(), GetBlastDamage(), _colorCounter),
                     GetBlastRadius(), _arcHeight);
}

void WeaponBomb_Fireworks::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

void WeaponBomb_Freeze::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _stunTime = row->StunTime;
        _stunMod = row->StunModifier;
    }
}

Projectile* WeaponBomb_Freeze::GetProjectile() {
    Projectile* projectile = BombProjectile::WithBlast(_TakePlain(PoolsManager::FreezeBombProjectilePool(), GetBlastDamage()),
                                       GetBlastRadius(), _arcHeight);
    // The stun setters belong to BombProjectile, so the cast is needed; on null it gives null and
    // the stun is skipped.
    if (auto* bomb = dynamic_cast<BombProjectile*>(projectile)) {
        bomb->SetStunTime(_stunTime);
        bomb->SetStunMod(_stunMod);
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponBomb, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBomb_Barrage, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBomb_Fireworks, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponBomb_Freeze, fields) { fields.Inherit<ProjectileWeapon>(); }
