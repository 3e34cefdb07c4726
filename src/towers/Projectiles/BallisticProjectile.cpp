// BallisticProjectile: the arc, the flight, the frozen effect and the hand-back after landing.
#include "src/towers/Projectiles/BallisticProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/CurveJson.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Level/LevelManager.h"

void BallisticProjectile::ReturnToPool() {
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        effect->StopAndClear();
        effect->GetTransform()->SetLocalScale(_startSize);
    }
    _ShowArt(true);
    _hit = false;
    _landedTime = 0.0f;
    Projectile::ReturnToPool();
}

void BallisticProjectile::SetTarget(const engine::Vector3& target) {
    _target = target;
    _start = GetTransform()->Position();
    _hit = false;
    _time = 0.0f;
    _landedTime = 0.0f;
    _PrepareLanding();
    const float g = _gravity;
    const float peak = _arcHeight + std::max(_start.y, target.y);
    // A peak below an end (a negative arc height) would take the root of a negative number:
    // such an end is its own peak.
    const float rise = std::max(peak - _start.y, 0.0f);
    const float fall = std::max(peak - target.y, 0.0f);
    const float vy = g > 0.0f ? std::sqrt(2.0f * g * rise) : 0.0f;
    _totalTime = g > 0.0f ? vy / g + std::sqrt(2.0f * fall / g) : 0.0f;
    // No arc at all (flat and level, or no gravity): the projectile lands at its target at the
    // first step instead of dividing by a flight time of 0.
    if (!(_totalTime > 0.0f) || !std::isfinite(_totalTime)) {
        _totalTime = 0.0f;
        _initialVelocity = engine::Vector3Zero;
        return;
    }
    _initialVelocity = {(target.x - _start.x) / _totalTime, vy, (target.z - _start.z) / _totalTime};
}

void BallisticProjectile::_PrepareLanding() {
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (!effect) return;
    _startSize = effect->GetTransform()->LocalScale();
    effect->GetTransform()->SetLocalScale(_startSize * _blastRadius);
}

void BallisticProjectile::_ShowArt(bool shown) {
    for (const auto& art : _art)
        if (engine::SceneObject* object = art.Get()) object->SetActive(shown);
}

void BallisticProjectile::_PlayEffect() {
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) effect->Play();
}

void BallisticProjectile::PhysicsUpdate() {
    engine::ParticleSystem* effect = _explosionEffect.Get();
    if (!LevelManager::IsPlaying()) {
        if (effect && effect->IsPlaying() && !effect->IsPaused()) effect->Pause();
        return;
    }
    if (!_hit) {
        _Fly();
        return;
    }
    if (effect && effect->IsPaused()) effect->Play();
    // The effect's stop relay normally hands the projectile back; one whose effect has no relay,
    // or that has no effect, must not stay in play for ever.
    // An effect on an inactive object never runs, so it never ends either.
    const bool effectOver = effect && (effect->IsStopped() || !effect->GetSceneObject()->ActiveInHierarchy());
    if (_ReturnsWithEffect() && (effect ? effectOver : _landedTime >= _LingerTime())) {
        ReturnToPool();
        return;
    }
    _LandedStep();
    _landedTime += BetterTimer::FixedDeltaTime();
}

void BallisticProjectile::_Fly() {
    const float step = BetterTimer::FixedDeltaTime();
    const float T = _totalTime;
    // Speed is a time factor; a projectile without one would hang in the air: it lands at once.
    if (Speed > 0.0f && T > 0.0f) _time += step * Speed;
    else _time = T;
    engine::Vector3 position = _target;
    if (T > 0.0f) {
        const float u = _easingCurve.Evaluate(std::clamp(_time / T, 0.0f, 1.0f));
        const float tau = u * T;
        position = {_start.x + _initialVelocity.x * tau, _start.y + _initialVelocity.y * tau - _gravity * tau * tau / 2.0f,
                    _start.z + _initialVelocity.z * tau};
    }
    GetTransform()->SetPosition(position);
    _FlightStep();
    if (_time >= T) {
        _hit = true;
        HitTarget();
    }
}

ENGINE_TEMPLATE_FIELDS(BallisticProjectile, fields) {
    fields.Inherit<Projectile>()
        .Add("_arcHeight", &BallisticProjectile::_arcHeight)
        .Add("_easingCurve", &BallisticProjectile::_easingCurve)
        .Add("_gravity", &BallisticProjectile::_gravity)
        .Add("_startSize", &BallisticProjectile::_startSize)
        .Add("_art", &BallisticProjectile::_art)
        .Add("_explosionEffect", &BallisticProjectile::_explosionEffect);
}
