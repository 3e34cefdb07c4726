// RocketProjectile and its variants: the curved flight on its speed curve, the explosion, the
// radiation rocket's ground area and the fireworks' colours.
#include "src/towers/Projectiles/RocketProjectile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/math/CurveJson.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"

namespace {
// PhysicsUpdate carries the rocket along the straight line from start to target, pushed sideways
// by a sine bulge, and calls the virtual HitTarget on arrival. The base HitTarget only explodes;
// the radiation rocket first places a ground area and then runs the same explosion. _hit separates
// flight from explosion: once it is set, each step only waits for the effect to end before the
// rocket goes back to its pool. Position, Speed, blast radius and any chosen curve side must be
// set before SetTarget, which reads them.
constexpr float MinDirection = 0.00001f;

void ShowArt(const std::vector<engine::Ref<engine::SceneObject>>& art, bool shown) {
    for (const auto& part : art)
        if (engine::SceneObject* object = part.Get()) object->SetActive(shown);
}

// Whether an explosion has run its course; one on an inactive object never runs, so never ends.
bool EffectOver(const engine::ParticleSystem* effect) {
    // The null test comes first because the other two read through the pointer.
    return !effect || effect->IsStopped() || !effect->GetSceneObject()->ActiveInHierarchy();
}
}  // namespace

// Call it before SetTarget, which otherwise picks the side at random. The choice lasts until
// ReturnToPool clears it.
void RocketProjectile::OverRideDirection(int direction) {
    _overrideDirection = true;
    _right = direction != 0;
}

void RocketProjectile::SetTarget(const engine::Vector3& target) {
    _target = target;
    _start = GetTransform()->Position();
    const float distance = engine::Distance(_start, _target);
    // A rocket without speed, or one launched at its own position, has no flight to time: it
    // arrives at its first step rather than dividing by 0 on every step.
    _timeToTarget = Speed > 0.0f ? distance / Speed : 0.0f;
    // A quotient that overflows to infinity or is not a number also becomes 0, which PhysicsUpdate
    // treats as immediate arrival.
    if (!std::isfinite(_timeToTarget)) _timeToTarget = 0.0f;
    _elapsedTime = 0.0f;
    if (!_overrideDirection) _right = BetterRandom::Range(0.0f, 1.0f) > 0.5f;
    _hit = false;
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        _startSize = effect->GetTransform()->LocalScale();
        // Scales from the size just saved, so ReturnToPool must restore it before another launch
        // or the radius would be applied twice.
        effect->GetTransform()->SetLocalScale(_startSize * _blastRadius);
    }
}

void RocketProjectile::PhysicsUpdate() {
    if (!IsInUse()) return;
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (!LevelManager::IsPlaying()) {
        if (effect && effect->IsPlaying() && !effect->IsPaused()) effect->Pause();
        return;
    }
    if (_hit) {
        // The effect was paused while the level was not playing; it must run again here or it
        // would never end and free the rocket.
        if (effect && effect->IsPaused()) effect->Play();
        if (EffectOver(effect)) ReturnToPool();
        return;
    }
    engine::Transform* node = GetTransform();
    // Handled before the divisions by _timeToTarget below. The rocket is put on the target first,
    // so it explodes there.
    if (!(_timeToTarget > 0.0f)) {
        node->SetPosition(_target);
        HitTarget();
        _hit = true;
        return;
    }
    const float dt = BetterTimer::FixedDeltaTime();
    // The curve scales how fast flight time passes, so _timeToTarget is the real duration only
    // where the curve gives 1. At 0.5 a 0.02 s step counts as 0.01 s. A curve that gives 0 at some
    // point would hold the rocket there for good.
    _elapsedTime += dt * _speedChange.Evaluate(_elapsedTime / _timeToTarget);
    if (_elapsedTime >= _timeToTarget) {
        HitTarget();
        _hit = true;
        return;
    }
    // The arrival test has already kept t below 1; the lower bound matters for a curve with
    // negative values.
    const float t = std::clamp(_elapsedTime / _timeToTarget, 0.0f, 1.0f);
    const engine::Vector3 line = _target - _start;
    const float length = engine::Magnitude(line);
    const engine::Vector3 dir = length > MinDirection ? line / length : engine::Vector3Zero;
    // The cross product with up is level and at right angles to the line: a flight along +z gives
    // +x. A straight vertical or zero-length line gives zero, and so no bulge.
    const engine::Vector3 side = glm::cross(engine::Vector3Up, dir);
    // The sine is 0 at both ends and 1 halfway, so the path still meets start and target. With
    // _arcHeight 2 the offset is about 1.41 at t = 0.25 and 2 at t = 0.5.
    float bulge = _arcHeight * std::sin(std::numbers::pi_v<float> * t);
    if (!_right) bulge = -bulge;
    const engine::Vector3 next = _start + line * t + side * bulge;
    // Taken before the move, so the rocket faces along the step it is about to make, bulge
    // included.
    const engine::Vector3 heading = next - node->Position();
    if (engine::Magnitude(heading) > MinDirection) node->SetRotation(engine::LookRotation(engine::Normalized(heading)));
    node->SetPosition(next);
}

void RocketProjectile::HitTarget() { _Explode(); }

void RocketProjectile::_Explode() {
    // This guard makes damage, sound and effect happen once per flight, even if HitTarget is
    // called again.
    if (_hit) return;
    _hit = true;
    // The rocket's damage numbers show in the None style.
    _AreaHit(_blastRadius, MaxBlastColliders,
             [&](const Target& target) { target.health->Damage(Damage, GetSourceId(), DamageType::None); });
    PlayHitAudio();
    ShowArt(_art, false);
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) effect->Play();
}

void RocketProjectile::ReturnToPool() {
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        effect->StopAndClear();
        // Undoes the blast radius scaling from SetTarget, so the next launch starts from the
        // effect's own size.
        effect->GetTransform()->SetLocalScale(_startSize);
    }
    ShowArt(_art, true);
    _hit = false;
    _overrideDirection = false;
    Projectile::ReturnToPool();
}

// ---- the radiation rocket ----

Projectile* RocketProjectile_Rad::GetRadProjectile() {
    ProjectilePool* pool = PoolsManager::FireBombProjectilePool();
    if (!pool) return nullptr;
    // The area is launched with the tick damage, not the rocket's Damage, and carries the rocket's
    // source, damage type and side.
    Projectile* projectile = pool->Get(_tickDamage, GroundAreaSpeed, _sourceId, _damageType, _aiProjectile);
    // Another kind of projectile in the pool is still returned, but without the area settings.
    if (auto* area = dynamic_cast<TickDamageSkill*>(projectile)) {
        area->SetBlastRadius(_blastRadius);
        area->SetHangTime(_hangTime);
        area->SetTickRate(_tickRate);
        area->SetTickTime(_tickTime);
        area->SetArcHeight(_arcHeight);
    }
    return projectile;
}

void RocketProjectile_Rad::HitTarget() {
    // Tested here as well as in _Explode, since the area is placed before that guard is reached
    // and a second call would leave a second one.
    if (_hit) return;
    if (Projectile* area = GetRadProjectile()) {
        const engine::Vector3 here = GetTransform()->Position();
        // Position first, then a target at the same point, so the area has no distance to cover;
        // it is activated only once both are set. Without an area the rocket still explodes.
        area->GetTransform()->SetPosition(here);
        area->SetTarget(here);
        area->GetSceneObject()->SetActive(true);
    }
    RocketProjectile::HitTarget();
}

// ---- the fireworks ----

void FireworksProjectile::SetExplosionColor(const engine::Color& color) {
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (!effect) return;
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // A tower cycles a few colours: the gradient is rebuilt only when the colour changes.
    if (effect->startColorGradient && !effect->startColorGradient->ColorKeys().empty() &&
        effect->startColorGradient->ColorKeys().front().color == color)
        return;
    // Moves the colour 30% of the way to white: pure red (1, 0, 0) becomes (1, 0.3, 0.3).
    const engine::Color pale = color + (white - color) * 0.3f;
    effect->startColorGradient =
        engine::Gradient({{color, 0.0f}, {color, 0.3f}, {pale, 0.6f}, {white, 1.0f}}, {}, engine::GradientMode::Fixed);
}

ENGINE_TEMPLATE_FIELDS(RocketProjectile, fields) {
    fields.Inherit<Projectile>()
        .Add("_speedChange", &RocketProjectile::_speedChange)
        .Add("_arcHeight", &RocketProjectile::_arcHeight)
        .Add("_blastRadius", &RocketProjectile::_blastRadius)
        .Add("_startSize", &RocketProjectile::_startSize)
        .Add("_art", &RocketProjectile::_art)
        .Add("_explosionEffect", &RocketProjectile::_explosionEffect);
}

ENGINE_TEMPLATE_FIELDS(RocketProjectile_Rad, fields) {
    fields.Inherit<RocketProjectile>()
        .Add("_tickDamage", &RocketProjectile_Rad::_tickDamage)
        .Add("_tickTime", &RocketProjectile_Rad::_tickTime)
        .Add("_hangTime", &RocketProjectile_Rad::_hangTime)
        .Add("_tickRate", &RocketProjectile_Rad::_tickRate);
}

ENGINE_TEMPLATE_FIELDS(FireworksProjectile, fields) { fields.Inherit<RocketProjectile>(); }
