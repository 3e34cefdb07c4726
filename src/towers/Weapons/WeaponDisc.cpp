// The disc and saw kinds' stats fields and the values they write on their discs.
#include "src/towers/Weapons/WeaponDisc.h"

#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/DiscProjectile.h"

// Fills the discs and saws, whose projectile damage is the tick damage. RefreshData gathers arc,
// spin, tick interval and size from the current stats row, and GetProjectile takes a projectile of
// that size and passes it to _WriteDisc. Most subclasses replace only _Pool(); the drone and the
// frenzy saw add values of their own.
void WeaponDisc::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _arcHeight = row->ArcSize;
        _rotationSpeed = row->RotationSpeed;
        _tickRate = row->TickRate;
        _projectileSize = row->ProjectileSize;
    }
}

ProjectilePool* WeaponDisc::_Pool() const { return PoolsManager::DiscProjectilePool(); }

void WeaponDisc::_WriteDisc(DiscProjectile& disc, bool withHangTime) const {
    disc.SetArcSize(_arcHeight);
    disc.SetRotationSpeed(_rotationSpeed);
    // When the flag is false the hang time is not touched, so the projectile keeps the one it has.
    if (withHangTime) disc.SetHangTime(GetHangTime());
    disc.SetTickRate(_tickRate);
}

Projectile* WeaponDisc::GetProjectile() {
    Projectile* projectile = _TakeWhiteSized(_Pool(), GetTickDamage(), _projectileSize);
    if (auto* disc = dynamic_cast<DiscProjectile*>(projectile)) _WriteDisc(*disc, true);
    return projectile;
}

void WeaponDisc_Drone::RefreshData() {
    // The parent's refresh is needed for the size and disc values that the drone's GetProjectile
    // uses.
    WeaponDisc::RefreshData();
    if (const GamePieceStats* row = _Row()) {
        _blastRadius = row->BlastRadius;
        _spread = row->Spread;
    }
}

ProjectilePool* WeaponDisc_Drone::_Pool() const { return PoolsManager::DiscDroneProjectilePool(); }

Projectile* WeaponDisc_Drone::GetProjectile() {
    Projectile* projectile = _TakeWhiteSized(_Pool(), GetTickDamage(), _projectileSize);
    // The cast asks for the drone type, so a plain disc from this pool would miss the arc, spin
    // and tick values too, not just the blast.
    if (auto* drone = dynamic_cast<DiscProjectile_Drone*>(projectile)) {
        _WriteDisc(*drone, true);
        drone->SetBlastRadius(GetBlastRadius());
        drone->SetBlastDamage(GetBlastDamage());
        drone->SetSpread(_spread);
    }
    return projectile;
}

ProjectilePool* WeaponDisc_Hyper::_Pool() const { return PoolsManager::DiscHyperProjectilePool(); }
ProjectilePool* WeaponDisc_Sustained::_Pool() const { return PoolsManager::DiscSustainedProjectilePool(); }

ProjectilePool* WeaponSaw::_Pool() const { return PoolsManager::SawProjectilePool(); }

Projectile* WeaponSaw::GetProjectile() {
    Projectile* projectile = _TakeWhiteSized(_Pool(), GetTickDamage(), _projectileSize);
    // Same steps as WeaponDisc::GetProjectile, except that false leaves out the hang time.
    if (auto* disc = dynamic_cast<DiscProjectile*>(projectile)) _WriteDisc(*disc, false);
    return projectile;
}

ProjectilePool* WeaponSaw_Big::_Pool() const { return PoolsManager::SawBigProjectilePool(); }
ProjectilePool* WeaponSaw_Cluster::_Pool() const { return PoolsManager::SawSwarmProjectilePool(); }

void WeaponSaw_Frenzy::RefreshData() {
    WeaponSaw::RefreshData();
    // A row with NumberOfRicochets 5 makes GetProjectile pass 5 to SetShotPerSpread; without a row
    // the last count stays, at first 0.
    if (const GamePieceStats* row = _Row()) _shotsPerSpread = row->NumberOfRicochets;
}

ProjectilePool* WeaponSaw_Frenzy::_Pool() const { return PoolsManager::SawFrenzyProjectilePool(); }

Projectile* WeaponSaw_Frenzy::GetProjectile() {
    Projectile* projectile = WeaponSaw::GetProjectile();
    if (auto* saw = dynamic_cast<DiscProjectile_Saw_Frenzy*>(projectile)) {
        // The saw carries two damages: the tick damage, set when WeaponSaw took it, and
        // GetDamage() for its shots.
        saw->SetShotDamage(GetDamage());
        saw->SetShotPerSpread(_shotsPerSpread);
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponDisc, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponDisc_Drone, fields) { fields.Inherit<WeaponDisc>(); }
ENGINE_TEMPLATE_FIELDS(WeaponDisc_Hyper, fields) { fields.Inherit<WeaponDisc>(); }
ENGINE_TEMPLATE_FIELDS(WeaponDisc_Sustained, fields) { fields.Inherit<WeaponDisc>(); }
// Each entry names the direct parent from the header, so the saws reach ProjectileWeapon by way of
// WeaponDisc.
ENGINE_TEMPLATE_FIELDS(WeaponSaw, fields) { fields.Inherit<WeaponDisc>(); }
ENGINE_TEMPLATE_FIELDS(WeaponSaw_Big, fields) { fields.Inherit<WeaponSaw>(); }
ENGINE_TEMPLATE_FIELDS(WeaponSaw_Cluster, fields) { fields.Inherit<WeaponSaw>(); }
ENGINE_TEMPLATE_FIELDS(WeaponSaw_Frenzy, fields) { fields.Inherit<WeaponSaw>(); }
