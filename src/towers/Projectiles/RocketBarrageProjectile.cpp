// RocketBarrageProjectile: climb, turn, dive and explosion, on frame time.
#include "src/towers/Projectiles/RocketBarrageProjectile.h"

#include "engine/core/SceneObject.h"
#include "engine/math/CurveJson.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

namespace {
// Update picks one of four phases each frame: a climb while _peakTimer is not negative, a turn
// while _hangTimer is not negative, a dive timed by _elapsedTime, and a wait for the explosion
// effect once _hit is set. SetTarget starts the climb and reads the position, Speed and blast
// radius, so all three must be set before it. HitTarget deals the damage and hides the art;
// ReturnToPool restores the art and the effect's size for the next launch.
constexpr float MinDirection = 0.00001f;
// The peak stands this far ahead of the launcher and at most this far to either side.
constexpr float PeakAhead = 2.0f;
constexpr float PeakAside = 1.5f;
}  // namespace

void RocketBarrageProjectile::SetTarget(const engine::Vector3& target) {
    _target = target;
    _start = GetTransform()->Position();
    const float r = BetterRandom::Range(-1.0f, 1.0f);
    // The offset follows the world axes, not the launcher's facing, and adds no height: r = -0.5
    // puts the peak 2 ahead, 0.75 to the left and level with the start.
    _arcPeak = _start + engine::Vector3Forward * PeakAhead + engine::Vector3Right * (PeakAside * r);
    // Without speed there is no flight to time: the rocket climbs, turns and strikes at once
    // rather than never arriving.
    _timeToTarget = Speed > 0.0f ? engine::Distance(_start, _target) / Speed : 0.0f;
    _peakTimer = 0.0f;
    _hangTime = TurnTime;
    // The climb comes on top of the dive's time: 10 units at speed 5 give a 0.6 s climb, the 0.25
    // s turn, then a full 2 s dive.
    _peakTime = PeakShare * _timeToTarget;
    _elapsedTime = 0.0f;
    if (engine::ParticleSystem* marker = _targetingEffect.Get()) {
        // Detached before it is placed, so the marker stays on the target point while the rocket
        // moves.
        marker->GetTransform()->SetParent(nullptr);
        marker->GetTransform()->SetPosition(_target + engine::Vector3Up);
        marker->Play();
    }
    _hit = false;
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        // The unscaled size is kept because the next line multiplies it by the blast radius;
        // ReturnToPool needs it to undo that.
        _startSize = effect->GetTransform()->LocalScale();
        effect->GetTransform()->SetLocalScale(_startSize * _blastRadius);
    }
}

// Call it before moving to the point: afterwards the heading would be zero and the rotation would
// stay as it was.
void RocketBarrageProjectile::_Face(const engine::Vector3& point) {
    engine::Transform* node = GetTransform();
    const engine::Vector3 heading = point - node->Position();
    if (engine::Magnitude(heading) > MinDirection) node->SetRotation(engine::LookRotation(engine::Normalized(heading)));
}

void RocketBarrageProjectile::Update() {
    if (!IsInUse()) return;
    engine::ParticleSystem* effect = _explosionEffect.Get();
    // No timer advances while the level is not playing, so the flight later goes on from the same
    // point; a running explosion is paused with it.
    if (!LevelManager::IsPlaying()) {
        if (effect && effect->IsPlaying() && !effect->IsPaused()) effect->Pause();
        return;
    }
    const float dt = BetterTimer::DeltaTime();
    engine::Transform* node = GetTransform();
    if (_hangTimer >= 0.0f) {
        _hangTimer += dt;
        const float share = _hangTime > 0.0f ? _hangTimer / _hangTime : 1.0f;
        node->SetRotation(engine::SlerpUnclamped(_startRotation, _targetRotation,
                                                 _animationCurveRotateToTarget.Evaluate(share)));
        // -1 marks the turn as over, and the next frame falls through to the dive.
        if (_hangTimer > _hangTime) _hangTimer = -1.0f;
        return;
    }
    if (_hit) {
        if (effect && effect->IsPaused()) effect->Play();
        // A missing, stopped or inactive effect counts as finished, so the rocket cannot wait
        // forever on an explosion that never runs.
        if (!effect || effect->IsStopped() || !effect->GetSceneObject()->ActiveInHierarchy()) ReturnToPool();
        return;
    }
    if (_peakTimer >= 0.0f) {
        _peakTimer += dt;
        const float share = _peakTime > 0.0f ? _peakTimer / _peakTime : 1.0f;
        const engine::Vector3 p = _start + (_arcPeak - _start) * share;
        if (_peakTimer >= _peakTime) {
            _hangTimer = 0.0f;
            // Both ends of the turn are taken before this frame's move. A target at the rocket's
            // own position gives no direction, so the turn then keeps the current rotation.
            _startRotation = node->Rotation();
            const engine::Vector3 toTarget = _target - node->Position();
            _targetRotation = engine::Magnitude(toTarget) > MinDirection
                                  ? engine::LookRotation(engine::Normalized(toTarget))
                                  : _startRotation;
            _peakTimer = -1.0f;
        }
        _Face(p);
        node->SetPosition(p);
        return;
    }
    _elapsedTime += dt;
    if (_elapsedTime >= _timeToTarget) {
        // A flight of no time strikes where it was aimed, at ground height like every dive.
        if (!(_timeToTarget > 0.0f)) node->SetPosition({_target.x, 0.0f, _target.z});
        HitTarget();
        _hit = true;
        return;
    }
    const float s = _elapsedTime / _timeToTarget;
    // The dive starts from _arcPeak, not from the rocket's last position. Each ground axis has its
    // own curve, with _animationCurveY shaping z, while height is held at 0.
    const engine::Vector3 next{_arcPeak.x + (_target.x - _arcPeak.x) * _animationCurveX.Evaluate(s), 0.0f,
                               _arcPeak.z + (_target.z - _arcPeak.z) * _animationCurveY.Evaluate(s)};
    _Face(next);
    node->SetPosition(next);
}

void RocketBarrageProjectile::HitTarget() {
    if (_hit) return;
    // Set before the damage goes out, so a second call during or after the blast does nothing.
    _hit = true;
    // Each target handed to the callback takes the full Damage, whatever its distance from the
    // centre.
    _AreaHit(_blastRadius, MaxBlastColliders,
             [&](const Target& target) { target.health->Damage(Damage, GetSourceId(), _damageType); });
    PlayHitAudio();
    for (const auto& part : _art)
        if (engine::SceneObject* object = part.Get()) object->SetActive(false);
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) effect->Play();
}

void RocketBarrageProjectile::ReturnToPool() {
    if (engine::ParticleSystem* effect = _explosionEffect.Get()) {
        effect->StopAndClear();
        // SetTarget multiplies whatever scale it finds, so without this a radius of 2 would grow
        // the effect to 2, then 4, then 8 over three launches.
        effect->GetTransform()->SetLocalScale(_startSize);
    }
    for (const auto& part : _art)
        if (engine::SceneObject* object = part.Get()) object->SetActive(true);
    _hit = false;
    // The targeting marker stays where it is; the next launch moves and replays it.
    Projectile::ReturnToPool();
}

ENGINE_TEMPLATE_FIELDS(RocketBarrageProjectile, fields) {
    fields.Inherit<Projectile>()
        .Add("_animationCurveX", &RocketBarrageProjectile::_animationCurveX)
        .Add("_animationCurveY", &RocketBarrageProjectile::_animationCurveY)
        .Add("_animationCurveRotateToTarget", &RocketBarrageProjectile::_animationCurveRotateToTarget)
        .Add("_blastRadius", &RocketBarrageProjectile::_blastRadius)
        .Add("_startSize", &RocketBarrageProjectile::_startSize)
        .Add("_art", &RocketBarrageProjectile::_art)
        .Add("_explosionEffect", &RocketBarrageProjectile::_explosionEffect)
        .Add("_targetingEffect", &RocketBarrageProjectile::_targetingEffect);
}
