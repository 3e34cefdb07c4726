// The rail gun: the aim check, the piercing shot and its line.
#include "src/towers/Beams/WeaponRailGun.h"

#include <span>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"

namespace {
// Aims in two steps and hits instantly, without a projectile. FindTarget takes the base class's
// choice, casts one ray toward it and keeps the object that ray meets in _actualTarget, which
// CanFire and Fire then read. Fire casts again along that line, damages what it finds, shows the
// line and effects, and schedules _ClearLine to hide them. AfterUpdate runs the cooldown that Fire
// starts, and RefreshData reloads the stats. Both casts use this mask, so aim and shot test the
// same layers.
constexpr std::uint32_t EnemyLayerMask = 64;
}  // namespace

void WeaponRailGun::RegisterMethods(engine::MethodTable& table) {
    // Fire schedules the method by name, so this entry must use the same constant that CallLater
    // and CancelCall get.
    table.Add(ClearLineMethod, &WeaponRailGun::_ClearLine);
}

void WeaponRailGun::RefreshData() {
    RangedWeapon::RefreshData();
    if (!_lineRenderer) _lineRenderer = GetSceneObject()->GetComponent<engine::LineRenderer>();
    // An authored line shows nothing until the first shot; a shown shot line stays its time.
    if (engine::LineRenderer* line = _lineRenderer.Get(); line && !IsCallPending(ClearLineMethod)) {
        line->SetEnabled(false);
    }
    if (!_pointerNode) {
        if (engine::ParticleSystem* glow = _pointerEffect.Get()) _pointerNode = glow->GetTransform();
    }
    if (engine::ParticleSystem* flash = _muzzleEffect.Get()) flash->StopAndClear();
    if (engine::ParticleSystem* glow = _pointerEffect.Get()) glow->StopAndClear();
    // The visuals above are reset even without a stats row; the rate and damage then keep their
    // earlier values.
    if (!_HasStatsRow()) return;
    _fireRate = Data->Stats[static_cast<std::size_t>(Level)].FireRate;
    _damage = Data->GetDamage(_metaLevel, Level);
    // Every hit needs a source id, or the health ignores it: without one set, the piece's id.
    if (_sourceId.empty()) _sourceId = Data->Id;
}

float WeaponRailGun::GetDamage() const { return _isAiTower ? _damage * LevelManager::GetAIDamageFactor() : _damage; }

Health* WeaponRailGun::FindTarget() {
    Health* natural = RangedWeapon::FindTarget();
    if (!natural) {
        // Clearing the aimed object as well makes CanFire refuse until a later search hits
        // something.
        _actualTarget = nullptr;
        return nullptr;
    }
    const engine::Vector3 origin = GetBasePosition();
    const engine::Vector3 direction =
        engine::Normalized(engine::Normalized(natural->GetTransform()->Position() - origin));
    engine::RayHit hit;
    if (!engine::PhysicsWorld::CastRay(engine::Ray(origin, direction), hit, EnemyLayerMask)) {
        _actualTarget = nullptr;
        return nullptr;
    }
    engine::SceneObject* object = hit.Object();
    if (object != _actualTarget.Get()) _actualTarget = object;
    // The caller gets the natural target even when another object stands in front; that object is
    // kept only in _actualTarget.
    return natural;
}

bool WeaponRailGun::CanFire() {
    const engine::SceneObject* aimed = _actualTarget.Get();
    // The timer must be below 0, not at it. With a rate of 1 and frames of 0.25 it reads 0.75,
    // 0.5, 0.25, 0, -0.25, so the fifth frame is the first that may fire.
    return HasTarget() && aimed && aimed->ActiveInHierarchy() && _shotTimer < 0.0f;
}

void WeaponRailGun::Fire() {
    // Set before the early returns, so a shot that finds nothing still costs a full cooldown.
    _shotTimer = _fireRate;
    const engine::SceneObject* aimed = _actualTarget.Get();
    if (!aimed) return;
    const engine::Vector3 origin = GetBasePosition();
    const engine::Vector3 direction =
        engine::Normalized(engine::Normalized(aimed->GetTransform()->Position() - origin));
    const int count =
        engine::PhysicsWorld::CastRayHits(engine::Ray(origin, direction), std::span(_hits), EnemyLayerMask);
    // With no hit there is neither line nor effect. Beyond this point only the first count entries
    // of _hits belong to this shot; later ones may be left from earlier shots.
    if (count <= 0) return;
    const DamageType damageType = Data ? Data->DamageType : DamageType::None;
    // Each reported hit on its own, in the query's order: a body reported twice is hit twice.
    for (int i = 0; i < count; ++i) {
        const engine::Collider* collider = _hits[static_cast<std::size_t>(i)].collider.Get();
        if (!collider) continue;
        const engine::SceneObject* object = collider->GetSceneObject();
        // The manager's lookup for this side comes first; the cast also turns a result of another
        // type into null, and then the object's own Health component is tried.
        auto* health = dynamic_cast<Health*>(EnemiesManager::GetHealthBySceneObject(object, _isAiTower));
        if (!health) health = object->GetComponent<Health>();
        if (health) health->Damage(GetDamage(), std::string_view(_sourceId), damageType);
    }
    // The visuals hang on the first reported hit, not on the last body pierced. With the base at z
    // 0, a direction along +z and that hit at z 4, the glow sits at z 4.2 and the line ends at z
    // 14.
    const engine::Vector3 first = _hits[0].point;
    if (engine::Transform* glowNode = _pointerNode.Get()) glowNode->SetPosition(first + direction * 0.2f);
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, origin + engine::Vector3Up * 0.2f);
        line->SetPosition(1, first + direction * 10.0f);
        line->SetEnabled(true);
    }
    if (engine::ParticleSystem* flash = _muzzleEffect.Get()) flash->Play();
    if (engine::ParticleSystem* glow = _pointerEffect.Get()) glow->Play();
    // Without this, the call left from the previous shot would cut the new line short: with shots
    // 0.3 seconds apart, the second line would vanish after 0.2 seconds.
    CancelCall(ClearLineMethod);
    CallLater(ClearLineMethod, LineShowTime);
}

void WeaponRailGun::_ClearLine() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
    if (engine::ParticleSystem* flash = _muzzleEffect.Get()) flash->StopAndClear();
    if (engine::ParticleSystem* glow = _pointerEffect.Get()) glow->StopAndClear();
}

void WeaponRailGun::AfterUpdate() {
    if (_shotTimer >= 0.0f) _shotTimer -= BetterTimer::DeltaTime();
}

ENGINE_TEMPLATE_FIELDS(WeaponRailGun, fields) {
    fields.Inherit<RangedWeapon>()
        .Add("_lineRenderer", &WeaponRailGun::_lineRenderer)
        .Add("_muzzleEffect", &WeaponRailGun::_muzzleEffect)
        .Add("_pointerEffect", &WeaponRailGun::_pointerEffect)
        .Add("_pointerNode", &WeaponRailGun::_pointerNode)
        .Add("_sourceId", &WeaponRailGun::_sourceId);
}
