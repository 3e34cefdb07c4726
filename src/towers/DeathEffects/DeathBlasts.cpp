// The death blasts: the replacement rules of their values and the projectiles they set off.
#include "src/towers/DeathEffects/DeathBlasts.h"

#include "engine/core/SceneObject.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"

namespace {

// Takes a projectile of the kind from the pool, lets set fill it, places it at the point, aims
// it there, activates it and lands it at once. Nothing without a pool or with a pool of
// another kind.
template <class TProjectile, class Set>
void SetOffAt(ProjectilePool* pool, const engine::Vector3& at, float damage, const std::string& sourceId,
              DamageType damageType, bool aiMode, Set&& set) {
    if (!pool) return;
    Projectile* projectile = pool->Get(damage, DeathBlast::Speed, sourceId, damageType, aiMode);
    auto* typed = dynamic_cast<TProjectile*>(projectile);
    if (!typed) {
        if (projectile) projectile->ReturnToPool();
        return;
    }
    typed->SetArcHeight(DeathBlast::ArcHeight);
    set(*typed);
    typed->GetTransform()->SetPosition(at);
    typed->SetTarget(at);
    typed->GetSceneObject()->SetActive(true);
    typed->Land();
}

void SetOffBomb(const engine::Vector3& at, float damage, float blastRadius, const std::string& sourceId,
                DamageType damageType, bool aiMode) {
    SetOffAt<BombProjectile>(PoolsManager::BombProjectilePool(), at, damage, sourceId, damageType, aiMode,
                             [&](BombProjectile& bomb) {
                                 bomb.SetBlastRadius(blastRadius);
                                 // The basic form leaves a slow from the bomb's last use in place;
                                 // a death blast slows nothing.
                                 bomb.SetStunTime(0.0f);
                             });
}

}  // namespace

// ---- explosive ----

void ExplosiveBlast::SetupSkill(float damage, float radius) {
    if (damage > 0.0f) _damage = damage;
    if (radius > 0.0f) _blastRadius = radius;
}

void ExplosiveBlast::SetOff(const engine::Vector3& at, float damage, bool aiMode) {
    SetOffBomb(at, damage, _blastRadius, _sourceId, DamageType::None, aiMode);
    TriggerFireEvent();
}

// ---- fire ----

void FireBlast::SetupSkill(float damage, float radius, float tickDamage, float tickRate, float hangTime, float tickTime,
                           float tickRadius) {
    if (damage >= 0.0f) {
        _damage = damage;
        _blastRadius = radius;
    }
    if (tickDamage >= 0.0f) _tickDamage = tickDamage;
    if (tickRate >= 0.0f) _tickRate = tickRate;
    if (hangTime >= 0.0f) _hangTime = hangTime;
    if (tickTime >= 0.0f) _tickTime = tickTime;
    if (tickRadius >= 0.0f) _tickBlastRadius = tickRadius;
}

void FireBlast::SetOff(const engine::Vector3& at, float damage, float blastRadius, float tickDamage, bool aiMode) {
    SetOffBomb(at, damage, blastRadius, _sourceId, DamageType::Fire, aiMode);
    SetOffAt<TickDamageSkill>(PoolsManager::FireBombProjectilePool(), at, tickDamage, _sourceId, DamageType::Fire, aiMode,
                              [&](TickDamageSkill& ground) {
                                  ground.SetBlastRadius(_tickBlastRadius);
                                  ground.SetHangTime(_hangTime);
                                  ground.SetTickRate(_tickRate);
                                  ground.SetTickTime(_tickTime);
                              });
    TriggerFireEvent();
}

// ---- freeze ----

void FreezeBlast::SetupSkill(float damage, float radius, float stunTime, float stunMod) {
    if (damage >= 0.0f) _damage = damage;
    if (radius >= 0.0f) _blastRadius = radius;
    if (stunTime >= 0.0f) _stunTime = stunTime;
    if (stunMod >= 0.0f) _stunMod = stunMod;
}

void FreezeBlast::SetOff(const engine::Vector3& at, float damage, bool aiMode) {
    SetOffAt<SlowProjectile>(PoolsManager::FreezeProjectilePool(), at, damage, _sourceId, DamageType::Freeze, aiMode,
                             [&](SlowProjectile& blast) {
                                 blast.SetBlastRadius(_blastRadius);
                                 blast.SetStunTime(_stunTime);
                                 blast.SetStunMod(_stunMod);
                             });
    TriggerFireEvent();
}
