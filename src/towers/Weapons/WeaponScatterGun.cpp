// The scatter guns' fan, pools and values.
#include "src/towers/Weapons/WeaponScatterGun.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Weapons/WeaponKindRules.h"

// Turns one shot into a fan of pellets and then does the burst bookkeeping itself. FireTowards
// does not call the base version: it takes each pellet through the virtual GetProjectile, places
// and aims it, then advances the shared counter and timers. Subclasses keep this fan and change
// only the pool or the values on a pellet.
void WeaponScatterGun::RefreshData() {
    ProjectileWeapon::RefreshData();
    if (const GamePieceStats* row = _Row()) _spread = row->Spread;
}

ProjectilePool* WeaponScatterGun::_Pool() const { return PoolsManager::ScatterProjectilePool(); }

// The pierce count only: the pellets keep their own damage factor.
Projectile* WeaponScatterGun::GetProjectile() {
    Projectile* projectile = _TakePlain(_Pool(), GetDamage());
    if (projectile) {
        if (const GamePieceStats* row = _Row()) projectile->SetPiercingTargets(row->PiercingTargets);
    }
    return projectile;
}

void WeaponScatterGun::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    if (engine::ParticleSystem* flash = _muzzleEffect.Get()) {
        // A flash that has stopped emitting but still shows particles is cleared first, so that
        // the next test finds it stopped and restarts it. One that is still emitting is left to
        // run.
        if (flash->IsPlaying() && !flash->IsEmitting()) flash->StopAndClear();
        if (!flash->IsPlaying()) flash->Play();
    }
    const int n = _numberOfShots;
    for (int i = 1; i <= n; ++i) {
        const float share = std::min(static_cast<float>(i) / static_cast<float>(n), 1.0f);
        // With a spread of 70 and four pellets the angles are -17.5, 0, 17.5 and 35. The share
        // starts at 1/n, so no pellet flies at -35.
        const float angle = -_spread / 2.0f + _spread * share;
        Projectile* projectile = GetProjectile();
        // A failed take leaves a gap in the fan; the other pellets keep their angles because these
        // depend on i alone.
        if (!projectile) continue;
        projectile->GetTransform()->SetPosition(source);
        projectile->SetTarget(WeaponKindRules::TurnedTarget(source, target, angle));
        // Activation comes last, so a pellet enters play with its position and target already set.
        projectile->GetSceneObject()->SetActive(true);
    }
    // The base bookkeeping, except that the shot delay is set rather than added to and a
    // finished burst is not announced.
    ++_shotCounter;
    if (_shotCounter < _shotAmount) {
        _delayShotTimer = _shotRate;
    } else {
        _shotCounter = 0;
        // The cooldown is added to what the timer holds, so a remainder carries over: -0.02 plus 1
        // gives 0.98, and _currentFireRate records that sum.
        _shotTimer += GetFireRate();
        _currentFireRate = _shotTimer;
        _delayShotTimer = 0.0f;
    }
    // Raised once per fan, whatever the number of pellets.
    _onFire.Raise();
}

ProjectilePool* WeaponScatterGun_Big::_Pool() const { return PoolsManager::BigScatterProjectilePool(); }

void WeaponScatterGun_Explosive::RefreshData() {
    WeaponScatterGun::RefreshData();
    if (const GamePieceStats* row = _Row()) _blastRadius = row->BlastRadius;
}

ProjectilePool* WeaponScatterGun_Explosive::_Pool() const { return PoolsManager::ExplosiveScatterProjectilePool(); }

// Full pierce values and the blast, on an exploding ball only.
Projectile* WeaponScatterGun_Explosive::GetProjectile() {
    // Takes the pellet directly rather than through the base GetProjectile, so _WritePierce is the
    // one place here that sets its pierce values.
    Projectile* projectile = _TakePlain(_Pool(), GetDamage());
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        _WritePierce(*ball);
        WeaponKindRules::WriteBlast(ball, GetBlastRadius(), GetBlastDamage());
    }
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(WeaponScatterGun, fields) { fields.Inherit<ProjectileWeapon>(); }
ENGINE_TEMPLATE_FIELDS(WeaponScatterGun_Big, fields) { fields.Inherit<WeaponScatterGun>(); }
ENGINE_TEMPLATE_FIELDS(WeaponScatterGun_Explosive, fields) { fields.Inherit<WeaponScatterGun>(); }
