// DiscProjectile and its variants: the path-given side of the ellipse, the tick clock, the area
// ticks, the drone's explosions and the frenzy saw's fragments.
#include "src/towers/Projectiles/DiscProjectile.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Projectiles/ExplosionOnSpawn.h"

namespace {
constexpr float MinDirection = 0.00001f;
// A path direction shorter than this (squared) gives no side.
constexpr float MinPathDirectionSquared = 1e-10f;
}  // namespace

void DiscProjectile::ReturnToPool() {
    _tickTimer = -1.0f;
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    OutAndBackProjectile::ReturnToPool();
}

void DiscProjectile::_BeforeLaunch(const engine::Vector3& target) {
    // Without a path of its side (a match always has one) the disc flies its left side.
    Path* path = PathManager::GetClosestPath(target, _aiProjectile);
    _pathDirection = path ? path->GetClosestPointDirection(target) : engine::Vector3Zero;
}

void DiscProjectile::_AfterLaunch() {
    _tickTimer = 0.0f;
    // The authored radius: a disc scaled up by its projectile size still ticks over it.
    // (A disc built without the template's link ticks over its own collider.)
    const engine::Collider* collider = _collider ? _collider.Get() : GetSceneObject()->GetComponent<engine::Collider>();
    _radius = collider ? collider->Radius() : 0.0f;
    // The disc's frame has just been reset to no rotation, so its up component is the world's.
    _right = engine::SqrMagnitude(_pathDirection) >= MinPathDirectionSquared && _pathDirection.y > 0.0f;
}

void DiscProjectile::Update() {
    if (!LevelManager::IsPlaying() || _tickTimer < 0.0f) return;
    _tickTimer += BetterTimer::DeltaTime();
    if (_tickTimer >= _damageTickRate) {
        Tick();
        // A tick may return the disc (a kill that ends the match, a last hit): keep it idle then.
        if (_tickTimer >= 0.0f) _tickTimer -= _damageTickRate;
    }
}

bool DiscProjectile::_CanTick() const {
    return GetSceneObject()->ActiveInHierarchy() && IsInUse() && LevelManager::IsPlaying();
}

void DiscProjectile::Tick() {
    if (!_CanTick()) return;
    _AreaHit(_radius, MaxBlastColliders, [&](const Target& target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        PlayHitAudio();
        if (_ApplyStatus()) _GiveTickStatus(target);
    });
}

// ---- the drone ----

Projectile* DiscProjectile_Drone::_GetExplosionOnSpawn() {
    ProjectilePool* pool = PoolsManager::ExplosionOnSpawnPool();
    if (!pool) return nullptr;
    Projectile* projectile = pool->Get(Damage, Speed, _sourceId, _damageType, _aiProjectile);
    if (auto* explosion = dynamic_cast<ExplosionOnSpawn*>(projectile)) {
        explosion->SetBlastRadius(_blastRadius);
        explosion->SetBlastDamage(_blastDamage);
    }
    return projectile;
}

void DiscProjectile_Drone::Tick() {
    if (!_CanTick()) return;
    // Every collider on the enemy layer, whatever its side or health: the explosions decide.
    std::array<engine::Ref<engine::Collider>, MaxBlastColliders> found{};
    const engine::Vector3 position = GetTransform()->Position();
    const int count = engine::PhysicsWorld::SphereOverlap(position, _radius, std::span(found), TargetLayerMask);
    const float half = _spread / 2.0f;
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = found[static_cast<std::size_t>(i)].Get();
        if (!collider) continue;
        Projectile* explosion = _GetExplosionOnSpawn();
        if (!explosion) return;
        engine::Vector3 point = collider->ClosestPoint(position);
        point.x += BetterRandom::Range(-half, half);
        point.z += BetterRandom::Range(-half, half);
        explosion->GetTransform()->SetPosition(point);
        explosion->SetTarget(point);
        explosion->GetSceneObject()->SetActive(true);
    }
}

// ---- the frenzy saw ----

void DiscProjectile_Saw_Frenzy::Tick() {
    if (!_CanTick()) return;
    DiscProjectile::Tick();
    if (++_counter > TicksPerBurst) {
        _counter = 0;
        Fire(GetTransform()->Position(), _target);
    }
}

void DiscProjectile_Saw_Frenzy::Fire(const engine::Vector3& source, const engine::Vector3& target) {
    ProjectilePool* pool = PoolsManager::SawFragmentsSpawnPool();
    if (!pool || _shotsPerSpread <= 0) return;
    const float distance = engine::Distance(source, target);
    const engine::Vector3 dir = distance > MinDirection ? (target - source) / distance : engine::Vector3Zero;
    const engine::Vector3 from = GetTransform()->Position();
    const auto n = static_cast<float>(_shotsPerSpread);
    for (int i = 1; i <= _shotsPerSpread; ++i) {
        const float angle = -180.0f + 360.0f * std::min(static_cast<float>(i) / n, 1.0f);
        const engine::Vector3 turned = engine::AngleAxis(angle, engine::Vector3Up) * dir;
        Projectile* fragment = pool->Get(_shotDamage, FragmentSpeed, _sourceId, _damageType, _aiProjectile);
        if (!fragment) return;
        fragment->GetTransform()->SetPosition(from);
        fragment->SetTarget({source.x + distance * turned.x, source.y, source.z + distance * turned.z});
        fragment->GetSceneObject()->SetActive(true);
    }
}

ENGINE_TEMPLATE_FIELDS(DiscProjectile, fields) {
    fields.Inherit<OutAndBackProjectile>().Add("_collider", &DiscProjectile::_collider);
}

ENGINE_TEMPLATE_FIELDS(DiscProjectile_Drone, fields) {
    fields.Inherit<DiscProjectile>()
        .Add("_blastDamage", &DiscProjectile_Drone::_blastDamage)
        .Add("_blastRadius", &DiscProjectile_Drone::_blastRadius)
        .Add("_spread", &DiscProjectile_Drone::_spread);
}

ENGINE_TEMPLATE_FIELDS(DiscProjectile_Saw_Frenzy, fields) {
    fields.Inherit<DiscProjectile>()
        .Add("_shotsPerSpread", &DiscProjectile_Saw_Frenzy::_shotsPerSpread)
        .Add("_shotDamage", &DiscProjectile_Saw_Frenzy::_shotDamage);
}
