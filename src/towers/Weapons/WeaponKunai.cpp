// The kunai kinds' random angle, stats fields and the values they write on their blades.
#include "src/towers/Weapons/WeaponKunai.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"

// Throws blades along a randomly turned line and loads each one with the weapon's current values.
// RefreshData copies the stats row into fields, base class first; GetProjectile later writes those
// fields on the blade it takes. The explosive and venom kinds inherit the throw and differ in what
// they read and write.
void WeaponKunai::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) _spread = row->Spread;
}

Projectile* WeaponKunai::GetProjectile() { return _TakePlain(PoolsManager::KunaiProjectilePool(), GetDamage()); }

void WeaponKunai::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    const engine::Vector3 dir = engine::Normalized(target - source);
    const float distance = engine::Distance(source, target);
    const float angle = BetterRandom::Range(-_spread * 0.5f, _spread * 0.5f);
    // Distance times the turned unit direction restores the whole offset, so replacing its height
    // leaves the horizontal reach as it was: a target 3 across and 4 down is 5 away, and 5 * 0.6
    // puts the new point 3 across, level with the source.
    const engine::Vector3 turned = engine::AngleAxis(angle, engine::Vector3Up) * dir;
    ProjectileWeapon::FireTowards(
        source, engine::Vector3(source.x + distance * turned.x, source.y, source.z + distance * turned.z));
}

void WeaponKunai_Explosive::RefreshData() {
    WeaponKunai::RefreshData();
    // Without a row the radius keeps its earlier value.
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

Projectile* WeaponKunai_Explosive::GetProjectile() {
    Projectile* projectile = _TakePlain(PoolsManager::ExplosiveKunaiProjectilePool(), GetDamage());
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        ball->SetBlastRadius(GetBlastRadius());
        ball->SetBlastDamage(GetBlastDamage());
    }
    return projectile;
}

void WeaponKunai_Venom::RefreshData() {
    WeaponKunai::RefreshData();
    // Until a row is found the tick rate stays at its default of 0.5 and both status values at 0.
    if (const GamePieceStats* row = _Row()) {
        _damageTickRate = row->TickRate;
        _statusTime = row->TickTime;
        _statusRate = row->TickApplyRate;
    }
}

Projectile* WeaponKunai_Venom::GetProjectile() {
    // Venom blades come from the plain kunai pool, so what sets them apart is the values written
    // below, not a pool of their own.
    Projectile* projectile = _TakePlain(PoolsManager::KunaiProjectilePool(), GetDamage());
    if (auto* ball = dynamic_cast<BallProjectile*>(projectile)) {
        _WritePierce(*ball);
        ball->SetTickRate(_damageTickRate);
        ball->SetTickDamage(GetTickDamage());
        ball->SetTickTime(_statusTime);
        ball->SetStatusApplyRate(_statusRate);
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponKunai, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponKunai_Explosive, fields) { fields.Inherit<WeaponKunai>(); }
ENGINE_TEMPLATE_FIELDS(WeaponKunai_Venom, fields) { fields.Inherit<WeaponKunai>(); }
