// The colt kinds' alternating barrels, pools and values.
#include "src/towers/Weapons/WeaponColt.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Weapons/WeaponKindRules.h"

// Fires the colt's shots from alternating sides and fills its balls. Fire does nothing without a
// target; otherwise it shifts source and aim, fires and plays the sound. GetProjectile draws on
// the virtual _Pool(), which the exploding and homing colts replace.
void WeaponColt::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    engine::Vector3 source = GetSourcePosition();
    engine::Vector3 aim = target->GetTransform()->Position();
    if (GetShotAmount() >= 2 && _batchOffset > 0.0f) {
        // With an offset of 0.5, shot 0 moves by +0.5 and shot 1 by -0.5, so the two lines of fire
        // lie 1.0 apart. Adding the same shift to source and aim keeps them parallel.
        const float offset = _shotCounter % 2 == 0 ? _batchOffset : -_batchOffset;
        const engine::Vector3 shift = _SideAxis() * offset;
        source += shift;
        aim += shift;
    }
    FireTowards(source, aim);
    PlayFireAudio();
}

ProjectilePool* WeaponColt::_Pool() const { return PoolsManager::BasicBallProjectilePool(); }

Projectile* WeaponColt::GetProjectile() {
    Projectile* projectile = _TakeColoured(_Pool(), GetDamage());
    if (projectile) _WritePierce(*projectile);
    return projectile;
}

void WeaponColt_Explosive::RefreshData() {
    WeaponColt::RefreshData();
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

ProjectilePool* WeaponColt_Explosive::_Pool() const { return PoolsManager::ExplosiveBallProjectilePool(); }

// Pierce and blast on an exploding ball only.
Projectile* WeaponColt_Explosive::GetProjectile() {
    Projectile* projectile = _TakeColoured(_Pool(), GetDamage());
    // Any other projectile type leaves with only its damage and colour.
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        _WritePierce(*ball);
        WeaponKindRules::WriteBlast(ball, GetBlastRadius(), GetBlastDamage());
    }
    return projectile;
}

// Firing and pierce are inherited from WeaponColt unchanged.
ProjectilePool* WeaponColt_Homing::_Pool() const { return PoolsManager::HomingBallProjectilePool(); }

ENGINE_TEMPLATE_FIELDS(WeaponColt, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponColt_Explosive, fields) { fields.Inherit<WeaponColt>(); }
ENGINE_TEMPLATE_FIELDS(WeaponColt_Homing, fields) { fields.Inherit<WeaponColt>(); }
