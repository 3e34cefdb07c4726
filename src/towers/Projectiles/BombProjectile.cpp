// The blasts of the bombs, coin bombs, slowing and burning bombs; the launcher that the
// explode-on-death status fires its bombs through.
#include "src/towers/Projectiles/BombProjectile.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Status/StatusEffectKinds.h"

// Settles what each kind of bomb does at its landing point. One sweep of _blastRadius through
// _AreaHit damages the targets and may add a slow, a coin value or damage over time; the sound and
// the effect follow. LaunchDeathBomb sends pooled bombs into the same path, and its installer must
// run before such a bomb can be thrown. The field blocks at the end tie the values these blasts
// read to the templates.
void BombProjectile::_FlightStep() {
    engine::SceneObject* node = _rotatingParent.Get();
    // Zero and negative speeds both mean no spin, so a bomb can't be made to turn backwards by its
    // sign.
    if (!node || _rotationSpeed <= 0.0f) return;
    // Fixed time matches the physics steps this runs on: 360 degrees per second at a 0.02 s step
    // turns 7.2 degrees. World space keeps the axis upright even when the node is tilted.
    node->GetTransform()->Rotate(engine::Vector3Up, _rotationSpeed * BetterTimer::FixedDeltaTime(), engine::Space::World);
}

Projectile* BombProjectile::WithBlast(Projectile* projectile, float blastRadius, float arcHeight) {
    // A null shot or another kind fails the cast and passes through unchanged, so callers still
    // have to check the result. Call this before SetTarget, which shapes the arc from the arc
    // height.
    if (auto* bomb = dynamic_cast<BombProjectile*>(projectile)) {
        bomb->SetBlastRadius(blastRadius);
        bomb->SetArcHeight(arcHeight);
    }
    return projectile;
}

void BombProjectile::HitTarget() {
    _AreaHit(_blastRadius, MaxBlastColliders, [&](const Target& target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        // Each bomb is its own source: it refreshes its own slow, never adds a second one.
        if (target.enemy && StunTime > 0.0f) _GiveSlow(target, StunMod, StunTime, true);
    });
    PlayHitAudio();
    _ShowArt(false);
    // Without an effect there is nothing to wait for, so the bomb goes back at once; the early
    // return keeps _PlayEffect off a projectile already handed back.
    if (!_explosionEffect) {
        ReturnToPool();
        return;
    }
    _PlayEffect();
}

void CoinsBombProjectile::HitTarget() {
    _AreaHit(_blastRadius, MaxBlastColliders, [&](const Target& target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        // Bosses keep their coin value, and targets with health but no enemy take only the damage.
        if (target.enemy && !target.enemy->IsBoss()) target.enemy->SetCoinsValue(_coinsMultiplier);
    });
    PlayHitAudio();
    _PlayEffect();
}

void SlowProjectile::HitTarget() {
    _AreaHit(_blastRadius, MaxBlastColliders, [&](const Target& target) {
        // A pure slow has Damage 0 and skips the damage call altogether; the slow below doesn't
        // depend on it.
        if (Damage > 0.0f) target.health->Damage(Damage, GetSourceId(), _damageType);
        if (target.enemy) _GiveSlow(target, StunMod, StunTime, false);
    });
    PlayHitAudio();
    _PlayEffect();
}

void TickDamageBombProjectile::HitTarget() {
    _AreaHit(_blastRadius, MaxBlastColliders, [&](const Target& target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        // Unlike the slow and the coin value, this goes to every target of the sweep, enemy or
        // not.
        _GiveTickDamage(target, _tickDamage, _damageTickRate, _tickTime);
    });
    PlayHitAudio();
    _ShowArt(false);
    if (!_explosionEffect) {
        ReturnToPool();
        return;
    }
    _PlayEffect();
}

namespace {

// The bombs of dying enemies and cell objects that carried the explode-on-death status: taken
// from the bomb pool, thrown from where the target died.
void LaunchDeathBomb(const StatusEffect_ExplodeOnDeath::BombShot& shot) {
    ProjectilePool* pool = PoolsManager::BombProjectilePool();
    if (!pool) return;
    Projectile* projectile = pool->Get(shot.damage, shot.speed, shot.sourceId, shot.damageType, shot.aiMode);
    if (!projectile) return;
    // Another kind from the pool is still thrown, but with its own radius and arc height.
    if (auto* bomb = dynamic_cast<BombProjectile*>(projectile)) {
        bomb->SetBlastRadius(shot.blastRadius);
        bomb->SetArcHeight(shot.arcHeight);
    }
    // The order matters: SetTarget starts the arc from the current position with the arc height
    // set above, so both must be in place first, and the projectile goes live only once its flight
    // is ready.
    projectile->GetTransform()->SetPosition(shot.source);
    projectile->SetTarget(shot.target);
    projectile->GetSceneObject()->SetActive(true);
}

// The status lives in the match library, below this one: it is told the launcher when the
// program starts.
[[maybe_unused]] const bool deathBombLauncherInstalled = [] {
    // Runs during static initialization, so SetBombLauncher must not rely on another file's
    // statics being built yet. The constant exists only to trigger this call.
    StatusEffect_ExplodeOnDeath::SetBombLauncher(&LaunchDeathBomb);
    return true;
}();

}  // namespace

ENGINE_TEMPLATE_FIELDS(BombProjectile, fields) {
    fields.Inherit<BallisticProjectile>()
        .Add("_blastRadius", &BombProjectile::_blastRadius)
        .Add("_rotatingParent", &BombProjectile::_rotatingParent)
        .Add("_rotationSpeed", &BombProjectile::_rotationSpeed);
}

ENGINE_TEMPLATE_FIELDS(CoinsBombProjectile, fields) {
    fields.Inherit<BallisticProjectile>()
        .Add("_blastRadius", &CoinsBombProjectile::_blastRadius)
        .Add("_coinsMultiplier", &CoinsBombProjectile::_coinsMultiplier);
}

ENGINE_TEMPLATE_FIELDS(SlowProjectile, fields) {
    fields.Inherit<BallisticProjectile>().Add("_blastRadius", &SlowProjectile::_blastRadius);
}

ENGINE_TEMPLATE_FIELDS(TickDamageBombProjectile, fields) {
    // The three tick values start at 0, so a template or the setters must fill them for the burn
    // to have any strength.
    fields.Inherit<BallisticProjectile>()
        .Add("_blastRadius", &TickDamageBombProjectile::_blastRadius)
        .Add("_tickDamage", &TickDamageBombProjectile::_tickDamage)
        .Add("_damageTickRate", &TickDamageBombProjectile::_damageTickRate)
        .Add("_tickTime", &TickDamageBombProjectile::_tickTime);
}
