// ExplosionOnSpawn: one blast on the first step in play, back to its pool when its effect ends.
#include "src/towers/Projectiles/ExplosionOnSpawn.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

// The first physics step in play sets off the blast through HitTarget, and later steps wait for
// the effect to end and call ReturnToPool. _hit links the three methods: it admits one blast per
// use and tells ReturnToPool whether the effect was scaled. Outside play a running effect is
// paused, and the next step in play resumes it.
void ExplosionOnSpawn::PhysicsUpdate() {
    if (!IsInUse()) return;
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (!LevelManager::IsPlaying()) {
        if (effect && effect->IsPlaying() && !effect->IsPaused()) effect->Pause();
        return;
    }
    if (!_hit) {
        HitTarget();
        // Without an effect there is nothing to wait for.
        if (!effect) ReturnToPool();
        return;
    }
    if (effect && effect->IsPaused()) effect->Play();
    if (!effect || effect->IsStopped() || !effect->GetSceneObject()->ActiveInHierarchy()) ReturnToPool();
}

void ExplosionOnSpawn::HitTarget() {
    if (_hit) return;
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (effect) {
        _startSize = effect->GetTransform()->LocalScale();
        effect->GetTransform()->SetLocalScale(_startSize * _blastRadius);
    }
    // Set before any damage goes out, so a call that comes back in during the blast ends at the
    // check above.
    _hit = true;
    _AreaHit(_blastRadius, MaxBlastColliders,
             [&](const Target& target) { target.health->Damage(_blastDamage, GetSourceId(), _damageType); });
    PlayHitAudio();
    if (effect) effect->Play();
}

void ExplosionOnSpawn::ReturnToPool() {
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        effect->StopAndClear();
        // Without a blast the effect was not scaled. A scale of 1 with radius 3 plays at 3 and
        // goes back to 1 here.
        if (_hit) effect->GetTransform()->SetLocalScale(_startSize);
    }
    _hit = false;
    Projectile::ReturnToPool();
}

ENGINE_TEMPLATE_FIELDS(ExplosionOnSpawn, fields) {
    fields.Inherit<Projectile>()
        .Add("_blastRadius", &ExplosionOnSpawn::_blastRadius)
        .Add("_blastDamage", &ExplosionOnSpawn::_blastDamage)
        .Add("_startSize", &ExplosionOnSpawn::_startSize)
        .Add("_explosionEffect", &ExplosionOnSpawn::_explosionEffect);
}
