// OutAndBackProjectile: the launch, the elliptic flight with its hang, and the hits' status.
#include "src/towers/Projectiles/OutAndBackProjectile.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

namespace {
// Below this length a direction counts as none.
constexpr float MinDirection = 0.00001f;
}  // namespace

// Fixes the ends and the duration of the ellipse that PhysicsUpdate follows, and zeroes both
// clocks so that a reused projectile does not resume its last flight. _BeforeLaunch runs while the
// old flight's values still stand, _AfterLaunch once the new ones are complete.
void OutAndBackProjectile::SetTarget(const engine::Vector3& target) {
    _BeforeLaunch(target);
    _target = target;
    engine::Transform* node = GetTransform();
    _start = node->Position();
    node->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    _elapsedTime = 0.0f;
    _hangTimer = 0.0f;
    // A target 10 units away at speed 5 takes 2 s to reach, so the round trip below takes 4 s. The
    // check also keeps a speed of 0 out of the division.
    if (Speed > 0.0f) _timeToTarget = engine::Distance(_start, _target) / Speed;
    _totalTime = 2.0f * _timeToTarget;
    _AfterLaunch();
}

void OutAndBackProjectile::PhysicsUpdate() {
    if (!LevelManager::IsPlaying() || !IsInUse()) return;
    const float step = BetterTimer::FixedDeltaTime();
    // A flight of no length (the target at the launch point, or a flight time of 0) has no
    // ellipse to follow: it is over at once instead of dividing by its time.
    if (!(_totalTime > 0.0f) || !std::isfinite(_totalTime)) {
        ReturnToPool();
        return;
    }
    // The hang starts on the first step after the clock has passed half the flight. The flight
    // clock stands still while _hangTimer runs, so the position holds too; as _hangTimer is not
    // cleared before the next launch, there is one hang per flight.
    if (_elapsedTime > _totalTime * 0.5f && _hangTimer < _hangTime) {
        _hangTimer += step;
    } else {
        _elapsedTime += step;
        const engine::Vector3 mid = (_start + _target) * 0.5f;
        const float length = engine::Distance(_start, _target);
        const engine::Vector3 along = length > MinDirection ? (_target - _start) / length : engine::Vector3Zero;
        // This is level and at right angles to the path. For a vertical path it shrinks to
        // nothing, so side becomes zero and the flight runs straight up and down without a bulge.
        const engine::Vector3 across = glm::cross(along, engine::Vector3Up);
        const float acrossLength = engine::Magnitude(across);
        const engine::Vector3 side = acrossLength > MinDirection ? across / acrossLength : engine::Vector3Zero;
        // The angle runs from pi to 3 pi. At time 0 the cosine is -1 (the launch point), at half
        // time it is 1 (the target), at the end -1 again. The sine is -1 at a quarter and 1 at
        // three quarters, so the way back bulges to the other side.
        const float theta = std::numbers::pi_v<float> * (1.0f + 2.0f * (_elapsedTime / _totalTime));
        float bulge = _arcSize * std::sin(theta);
        if (!_right) bulge = -bulge;
        GetTransform()->SetPosition(mid + along * (length * 0.5f * std::cos(theta)) + side * bulge);
    }
    // Runs in hanging steps as well, so a spin made here goes on while the projectile stands
    // still.
    _AfterMove(step);
    if (_elapsedTime >= _totalTime) ReturnToPool();
}

void OutAndBackProjectile::_Spin(float step) {
    if (engine::SceneObject* part = _rotatingParent.Get())
        part->GetTransform()->Rotate(engine::Vector3Up, _rotationSpeed * step, engine::Space::World);
}

bool OutAndBackProjectile::_ApplyStatus() const {
    // A rate of 30 wins on the draws 0 to 29; a rate of 0 never wins and one of 100 always does.
    return _statusApplyRate > static_cast<float>(BetterRandom::Range(0, 100));
}

void OutAndBackProjectile::_GiveTickStatus(const Target& target) {
    _GiveTickDamage(target, _statusDamage, _damageTickRate, _statusTime);
}

void OutAndBackProjectile::_ContactHit(engine::Collider& other, DamageType type) {
    if (!GetSceneObject()->ActiveInHierarchy() || !IsInUse() || !LevelManager::IsPlaying()) return;
    const Target target = FindTarget(other.GetSceneObject());
    if (!target || !target.sameSide) return;
    target.health->Damage(Damage, GetSourceId(), type);
    PlayHitAudio();
    if (_ApplyStatus()) _GiveTickStatus(target);
}

ENGINE_TEMPLATE_FIELDS(OutAndBackProjectile, fields) {
    // The flight's ends and clocks are not listed, because SetTarget writes them at each launch.
    fields.Inherit<Projectile>()
        .Add("_timeToTarget", &OutAndBackProjectile::_timeToTarget)
        .Add("_hangTime", &OutAndBackProjectile::_hangTime)
        .Add("_arcSize", &OutAndBackProjectile::_arcSize)
        .Add("_rotationSpeed", &OutAndBackProjectile::_rotationSpeed)
        .Add("_damageTickRate", &OutAndBackProjectile::_damageTickRate)
        .Add("_statusTime", &OutAndBackProjectile::_statusTime)
        .Add("_statusDamage", &OutAndBackProjectile::_statusDamage)
        .Add("_statusApplyRate", &OutAndBackProjectile::_statusApplyRate)
        .Add("_rotatingParent", &OutAndBackProjectile::_rotatingParent);
}
