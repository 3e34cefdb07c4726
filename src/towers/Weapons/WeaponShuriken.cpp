// The shuriken kinds' stats fields, target offset and the values they write on their stars.
#include "src/towers/Weapons/WeaponShuriken.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Weapons/WeaponKindRules.h"

// Throws stars at randomly offset targets and gives each the weapon's blast radius and arc height.
// RefreshData fills the fields, FireTowards moves the target before the base class fires, and
// GetProjectile passes the star it takes through _WithBlast. The random barrage replaces only the
// target search, and the fuma kind only the star.
void WeaponShuriken::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
        _spread = row->Spread;
    }
}

Projectile* WeaponShuriken::_WithBlast(Projectile* projectile) const {
    return BombProjectile::WithBlast(projectile, GetBlastRadius(), _arcHeight);
}

Projectile* WeaponShuriken::GetProjectile() {
    // Uses colour index 0 for each star and passes StarSize, which the fuma take leaves out.
    return _WithBlast(_TakeColoured(PoolsManager::ShurikenProjectilePool(), GetDamage(), 0, StarSize));
}

void WeaponShuriken::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    // The offset is drawn per call, so the shots of a burst land at different points.
    ProjectileWeapon::FireTowards(source, _RandomTargetOffset(target, _spread));
}

Health* WeaponShurikenBarrageRandom::FindTarget() { return WeaponKindRules::RandomEnemyInRange(*this); }

Projectile* WeaponSuriken_Fuma::GetProjectile() {
    Projectile* projectile = _WithBlast(_TakeColoured(PoolsManager::ShurikenFumaProjectilePool(), GetDamage()));
    if (auto* bomb = dynamic_cast<BombProjectile*>(projectile)) {
        // Without a row the star keeps the rotation speed it came with, while blast and arc are
        // already set.
        if (const GamePieceStats* row = _Row()) bomb->SetRotationSpeed(row->RotationSpeed);
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponShuriken, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponShuriken_Barrage, fields) { fields.Inherit<WeaponShuriken>(); }
ENGINE_TEMPLATE_FIELDS(WeaponShurikenBarrageRandom, fields) { fields.Inherit<WeaponShuriken_Barrage>(); }
ENGINE_TEMPLATE_FIELDS(WeaponSuriken_Fuma, fields) { fields.Inherit<WeaponShuriken>(); }
