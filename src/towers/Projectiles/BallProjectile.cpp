// BallProjectile: the direct hit with its status roll and pierces; the homing ball's turn.
#include "src/towers/Projectiles/BallProjectile.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

namespace {
// At or below this distance an enemy gives no direction to turn to.
constexpr float MinHomingDistance = 0.00001f;
}  // namespace

void BallProjectile::ReturnToPool() {
    // The trail is emptied before the ball goes back, or its next use would draw a streak from the
    // old place to the new one.
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    _DropStraightFlight();
    Projectile::ReturnToPool();
}

void BallProjectile::SetTarget(const engine::Vector3& target) { _StartStraightFlight(target); }

void BallProjectile::_BallPhysicsStep() { _StraightStep(); }

void BallProjectile::OnContactEnter(engine::Collider& other) {
    // A contact can still arrive after an earlier one has sent the ball back; without this test a
    // spent ball could deal damage again.
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    const Target target = FindTarget(other.GetSceneObject());
    // Balls pass through what has no health and through the other side.
    if (!target || !target.sameSide) return;
    target.health->Damage(Damage, GetSourceId(), DamageType::None);
    PlayHitAudio();
    // The roll must be below the rate: at 25 percent a roll of 24 applies the effect and 25 does
    // not, and a rate of 0 never applies it.
    if (_statusApplyRate > static_cast<float>(BetterRandom::Range(0, 100)))
        _GiveTickDamage(target, _statusDamage, _damageTickRate, _statusTime);
    // Comes last because the damage and status values above are read from this ball. While pierces
    // remain it flies on.
    if (!PeirceTarget()) ReturnToPool();
}

void BallProjectileHoming::_BallPhysicsStep() {
    BallProjectile::_BallPhysicsStep();
    // The flight step just made may have returned the ball to its pool, and such a ball must not
    // be steered.
    if (!LevelManager::IsPlaying() || !IsInUse()) return;
    engine::Transform* node = GetTransform();
    const engine::Vector3 position = node->Position();
    // The registry ranks by progress; the nearest strictly inside the range wins, the more
    // advanced of equals.
    EnemyBase* nearest = nullptr;
    float nearestDistance = homingRange;
    for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(position, homingRange, true, _aiProjectile)) {
        const float distance = engine::Distance(position, enemy->GetTransform()->Position());
        if (distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    const engine::Vector3 offset = nearest->GetTransform()->Position() - position;
    const engine::Vector3 direction =
        engine::Magnitude(offset) > MinHomingDistance ? engine::Normalized(offset) : engine::Vector3Zero;
    // An enemy at the ball's own position gives no direction to look along, so the ball keeps its
    // heading for this step.
    if (direction == engine::Vector3Zero) return;
    // Turns by a share of the remaining angle, so the turn slows as it closes in. Speed 5 with a
    // step of 0.02 gives 0.1: from 90 degrees off it turns 9, then 8.1.
    node->SetRotation(engine::Slerp(node->Rotation(), engine::LookRotation(direction),
                                    rotationSpeed * BetterTimer::FixedDeltaTime()));
}

ENGINE_TEMPLATE_FIELDS(BallProjectile, fields) {
    fields.Inherit<Projectile>()
        .Add("_damageTickRate", &BallProjectile::_damageTickRate)
        .Add("_statusTime", &BallProjectile::_statusTime)
        .Add("_statusDamage", &BallProjectile::_statusDamage)
        .Add("_statusApplyRate", &BallProjectile::_statusApplyRate);
}

// Inheriting from BallProjectile lets a homing ball's template set the status effect fields too.
ENGINE_TEMPLATE_FIELDS(BallProjectileHoming, fields) {
    fields.Inherit<BallProjectile>()
        .Add("homingRange", &BallProjectileHoming::homingRange)
        .Add("rotationSpeed", &BallProjectileHoming::rotationSpeed);
}
