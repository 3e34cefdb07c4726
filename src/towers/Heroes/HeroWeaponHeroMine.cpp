// The mine hero's cadence without targets and its choice of path points.
#include "src/towers/Heroes/HeroWeaponHeroMine.h"

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/SkillProjectile.h"

namespace {

// Lobs mines at random points of the path instead of at enemies. CanFire looks only at the timers,
// and at the lock for the special. Fire then asks PathPoint for a spot around the source and
// launches there, while GetProjectile takes a mine from the weapon's pool and WriteMine gives it
// radius and arc. Both weapons share these helpers, as their base classes differ.
Projectile* WriteMine(Projectile* projectile, float blastRadius, float arcHeight) {
    if (auto* mine = dynamic_cast<SkillProjectile*>(projectile)) {
        mine->SetBlastRadius(blastRadius);
        mine->SetArcHeight(arcHeight);
    }
    return projectile;
}

// Handing back the point itself means that nothing lies in range; Fire recognises this with
// SamePoint.
engine::Vector3 PathPoint(const engine::Vector3& point, float range, bool ai) {
    const std::vector<engine::Vector3> points = PathManager::GetPointsInRange(point, range, ai);
    if (points.empty()) return point;
    return points[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(points.size())))];
}

// Compares squared length, so 1e-10 means a distance below 0.00001.
bool SamePoint(const engine::Vector3& a, const engine::Vector3& b) { return engine::SqrMagnitude(a - b) < 1e-10f; }

}  // namespace

void HeroWeaponHeroMine_BaseWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseBaseWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
    }
}

Projectile* HeroWeaponHeroMine_BaseWeapon::GetProjectile() {
    return WriteMine(_TakePlain(PoolsManager::MineBasicProjectilePool(), GetBlastDamage()), GetBlastRadius(), _arcHeight);
}

// Before the first shot of a volley the long timer decides, within the volley the short delay. A
// timer at exactly 0 still waits.
bool HeroWeaponHeroMine_BaseWeapon::CanFire() { return _shotCounter <= 0 ? _shotTimer < 0.0f : _delayShotTimer < 0.0f; }

engine::Vector3 HeroWeaponHeroMine_BaseWeapon::_GetPathPoint(const engine::Vector3& point) const {
    return PathPoint(point, GetRange(), _isAiTower);
}

void HeroWeaponHeroMine_BaseWeapon::Fire() {
    const engine::Vector3 source = GetSourcePosition();
    const engine::Vector3 point = _GetPathPoint(source);
    // Leaving before FireTowards keeps timers and counter as they were, so the weapon stays ready
    // and can draw again at the next call.
    if (SamePoint(point, source)) return;
    FireTowards(source, point);
    PlayFireAudio();
}

void HeroWeaponHeroMine_SpecialWeapon::RefreshData() {
    ProjectileHeroWeaponHeroBaseSpecialWeapon::RefreshData();
    if (const GamePieceStats* row = _KindRow()) {
        _blastRadius = row->BlastRadius;
        _arcHeight = row->ArcSize;
    }
}

Projectile* HeroWeaponHeroMine_SpecialWeapon::GetProjectile() {
    return WriteMine(_TakePlain(PoolsManager::MineSpecialProjectilePool(), GetBlastDamage()), GetBlastRadius(),
                     _arcHeight);
}

bool HeroWeaponHeroMine_SpecialWeapon::CanFire() {
    // The lock comes before the timers, so a locked special stays silent even when its cooldown
    // has run out.
    if (_superLocked) return false;
    return _shotCounter <= 0 ? _shotTimer < 0.0f : _delayShotTimer < 0.0f;
}

engine::Vector3 HeroWeaponHeroMine_SpecialWeapon::_GetPathPoint(const engine::Vector3& point) const {
    return PathPoint(point, GetRange(), _isAiTower);
}

// The source is both the centre of the search and the launch point, which is why an unchanged
// point can stand for no path in range.
void HeroWeaponHeroMine_SpecialWeapon::Fire() {
    const engine::Vector3 source = GetSourcePosition();
    const engine::Vector3 point = _GetPathPoint(source);
    if (SamePoint(point, source)) return;
    FireTowards(source, point);
    PlayFireAudio();
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroMine_BaseWeapon, fields) { fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>(); }
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroMine_SpecialWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>();
}
