// The poison cloud and the burning area: landing, their ticks and their reset.
#include "src/towers/Projectiles/PoisonBombProjectile.h"

#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Status/StatusEffectsSolver.h"

namespace {

// The effect lasts the hang time; its particles live up to a second less.
void SetEffectHangTime(engine::ParticleSystem* effect, float hangTime) {
    if (!effect) return;
    effect->duration = hangTime;
    // A hang time of 5 gives a lifetime drawn between 4 and 5. The draw is made once per call, not
    // once per particle.
    effect->startLifetime = engine::ValueRange(BetterRandom::Range(hangTime - 1.0f, hangTime));
}

// Starts a stopped or paused effect again.
void KeepPlaying(engine::ParticleSystem* effect) {
    // An effect that is already running is left alone, so this can be called on every landed step.
    if (effect && (!effect->IsPlaying() || effect->IsPaused())) effect->Play();
}

}  // namespace

void PoisonBombProjectile::SetHangTime(float hangTime) {
    _hangTime = hangTime;
    SetEffectHangTime(_explosionEffect.Get(), hangTime);
}

void PoisonBombProjectile::ReturnToPool() {
    // The timer and the flag belong to one landing; they are cleared before the base hands the
    // object back, so the next use starts without them.
    _damageTimer.Drop();
    _firstHit = false;
    BallisticProjectile::ReturnToPool();
}

// Landing only arms the cloud: the first effects are given by the next _LandedStep, which finds
// _firstHit false.
void PoisonBombProjectile::HitTarget() {
    PlayHitAudio();
    _ShowArt(false);
    _firstHit = false;
    _damageTimer.Start(_damageTickRate);
    _PlayEffect();
}

void PoisonBombProjectile::_LandedStep() {
    KeepPlaying(_explosionEffect.Get());
    if (!_firstHit) {
        _firstHit = true;
        _CloudDamage();
    }
    // The timer has run since landing, so with a tick rate of 0.5 the cloud acts on its first
    // landed step and then about every half second.
    if (_damageTimer.Tick(BetterTimer::FixedDeltaTime())) _CloudDamage();
}

void PoisonBombProjectile::_CloudDamage() {
    _AreaHit(_blastRadius, MaxCloudColliders, [&](const Target& target) {
        StatusEffectsSolver* solver = target.solver;
        if (!solver) return;
        // A target that still carries this cloud's status has its time renewed and gets nothing
        // new, so standing in the cloud does not stack effects. The slow below is therefore added
        // only together with new tick damage.
        if (solver->UpdateStatusTime(this, _tickTime)) return;
        _AddTickDamage(*solver, Damage, _damageTickRate, _tickTime);
        // Cell objects have no enemy set and are not slowed. StunTime is the length of the slow
        // and StunMod its strength; a time of 0 turns it off.
        if (target.enemy && StunTime > 0.0f) _AddSlow(*solver, StunMod, StunTime);
    });
}

void TickDamageSkill::SetHangTime(float hangTime) {
    _hangTime = hangTime;
    SetEffectHangTime(_explosionEffect.Get(), hangTime);
}

void TickDamageSkill::ReturnToPool() {
    _damageTimer.Drop();
    _firstHit = false;
    BallisticProjectile::ReturnToPool();
}

void TickDamageSkill::HitTarget() {
    PlayHitAudio();
    _firstHit = false;
    _damageTimer.Start(_damageTickRate);
    _PlayEffect();
    // From here _time counts the seconds since landing, which _LandedStep compares with the hang
    // time.
    _time = 0.0f;
}

void TickDamageSkill::_LandedStep() {
    // Checked before anything else in the step, so a hang time of 0 ends the area before it has
    // affected anyone.
    if (_time >= _hangTime) {
        ReturnToPool();
        return;
    }
    _time += BetterTimer::FixedDeltaTime();
    KeepPlaying(_explosionEffect.Get());
    if (!_firstHit) {
        _firstHit = true;
        _AreaEffect();
    }
    if (_damageTimer.Tick(BetterTimer::FixedDeltaTime())) _AreaEffect();
}

void TickDamageSkill::_AreaEffect() {
    // Unlike the cloud this gives no slow. Targets without a status solver are skipped inside
    // _GiveTickDamage.
    _AreaHit(_blastRadius, MaxCloudColliders,
             [&](const Target& target) { _GiveTickDamage(target, Damage, _damageTickRate, _tickTime); });
}

ENGINE_TEMPLATE_FIELDS(PoisonBombProjectile, fields) {
    // The template calls the radius _damageRadius while the member is _blastRadius; the text is
    // the key that template data is matched by, so renaming the member must not change it.
    fields.Inherit<BallisticProjectile>()
        .Add("_damageRadius", &PoisonBombProjectile::_blastRadius)
        .Add("_damageTickRate", &PoisonBombProjectile::_damageTickRate)
        .Add("_tickTime", &PoisonBombProjectile::_tickTime)
        .Add("_hangTime", &PoisonBombProjectile::_hangTime);
}

ENGINE_TEMPLATE_FIELDS(TickDamageSkill, fields) {
    fields.Inherit<BallisticProjectile>()
        .Add("_damageRadius", &TickDamageSkill::_blastRadius)
        .Add("_damageTickRate", &TickDamageSkill::_damageTickRate)
        .Add("_tickTime", &TickDamageSkill::_tickTime)
        .Add("_hangTime", &TickDamageSkill::_hangTime);
}
