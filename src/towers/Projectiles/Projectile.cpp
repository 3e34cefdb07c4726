// Projectile: pierces, target finding, status effects given by a projectile, the straight
// flight, and the pool's three ways of filling one.
#include "src/towers/Projectiles/Projectile.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Audio/AudioManager.h"

namespace {
// Below this horizontal distance a target gives no direction to turn to.
constexpr float MinAimDistance = 0.00001f;

// An enemy's part as the match's own component. The parts are nearly always exactly that type,
// and checking the type spares a cross-cast for every target of every blast and cloud tick.
template <class Part, class Port>
Part* AsPart(Port* port) {
    // Has to come first: typeid on a dereferenced null pointer throws. An exact type match makes
    // the static_cast valid, and a class derived from Part still gets through by the dynamic_cast.
    if (!port) return nullptr;
    if (typeid(*port) == typeid(Part)) return static_cast<Part*>(port);
    return dynamic_cast<Part*>(port);
}
}  // namespace

void Projectile::RegisterMethods(engine::MethodTable& table) {
    // ReturnToPool is virtual, so a call through this entry reaches the override of the actual
    // projectile, with its own clean-up.
    table.Add(ReturnToPoolMethod, &Projectile::ReturnToPool);
}

void Projectile::ReturnToPool() { PoolObject::ReturnToPool(); }

bool Projectile::PeirceTarget() {
    // With 2 pierces, a factor of 0.5 and 100 damage, the calls leave 50 and then 25, and the
    // third returns false. A factor of 0 or less leaves the damage whole instead of wiping it out.
    // Damage itself is overwritten, so the loss lasts until the pool sets it again.
    if (_piercingTargets <= 0) return false;
    --_piercingTargets;
    if (_piercingDamageReduction > 0.0f) Damage *= _piercingDamageReduction;
    return true;
}

void Projectile::PlayHitAudio() {
    // Without a clip nothing plays; skipping the output lookup keeps hits cheap.
    if (_hitAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_hitAudioClip), _aiProjectile ? AiAudioSource : std::string_view());
}

Projectile::Target Projectile::FindTarget(const engine::SceneObject* object) const {
    Target target;
    if (!object) return target;
    // The registry is asked first, for this projectile's side only. An object it does not know, or
    // an enemy whose health is not a Health, falls through to the component lookup below.
    if (EnemyBase* enemy = EnemiesManager::GetEnemyBySceneObject(object, _aiProjectile)) {
        target.health = AsPart<Health>(enemy->GetHealth());
        if (target.health) {
            // The enemy is set only along with its health, so a target that tests false carries no
            // enemy either.
            target.enemy = enemy;
            target.solver = AsPart<StatusEffectsSolver>(enemy->GetStatusEffectsSolver());
        }
    }
    if (!target.health) {
        target.health = object->GetComponent<Health>();
        if (!target.health) return target;
        IHealthOwner* owner = target.health->GetOwner();
        // An owner decides the solver even when it has none to give; the object's own component is
        // asked only when the health has no owner.
        target.solver = owner ? owner->GetStatusEffectsSolver() : object->GetComponent<StatusEffectsSolver>();
        target.enemy = target.health->GetEnemyBase();
    }
    // A target of the other side is still returned filled in, so callers must test sameSide
    // besides the target itself.
    target.sameSide = target.health->IsAiTarget() == _aiProjectile;
    return target;
}

void Projectile::_GiveTickDamage(const Target& target, float tickDamage, float tickRate, float statusTime) {
    StatusEffectsSolver* solver = target.solver;
    if (!solver) return;
    // The status is looked up by this projectile as its source: a renewal succeeds only for an
    // effect it gave itself, and otherwise a new one is added.
    if (!solver->UpdateStatusTime(this, statusTime)) _AddTickDamage(*solver, tickDamage, tickRate, statusTime);
}

void Projectile::_GiveSlow(const Target& target, float slowModifier, float statusTime, bool refresh) {
    StatusEffectsSolver* solver = target.solver;
    if (!solver) return;
    // With refresh a running slow is restarted and a new one added only if there was none. Without
    // it the solver is merely asked whether this source may add one, so a running slow keeps its
    // remaining time.
    const bool none = refresh ? !solver->UpdateStatusTime(this, statusTime) : solver->CanAddStatus(this);
    if (none) _AddSlow(*solver, slowModifier, statusTime);
}

void Projectile::_AddTickDamage(StatusEffectsSolver& solver, float tickDamage, float tickRate, float statusTime) {
    auto* effect = solver.TakeEffect<StatusEffect_TickDamage>();
    // Side and values are filled in before Init, which ties the effect to the solver and names
    // this projectile as its source, the same pointer that UpdateStatusTime is given later.
    effect->SetAiStatus(_aiProjectile);
    effect->Setup(tickDamage, tickRate);
    effect->Init(&solver, _sourceId, _damageType, statusTime, this);
}

void Projectile::_AddSlow(StatusEffectsSolver& solver, float slowModifier, float statusTime) {
    auto* effect = solver.TakeEffect<StatusEffect_Slow>();
    effect->SetAiStatus(_aiProjectile);
    effect->Setup(slowModifier);
    effect->Init(&solver, _sourceId, _damageType, statusTime, this);
}

void Projectile::_StartStraightFlight(const engine::Vector3& target) {
    engine::Transform* node = GetTransform();
    const engine::Vector3 position = node->Position();
    // The height difference is dropped, so the flight stays at launch height. From (0, 2, 0) to
    // (3, 0, 4) this gives (3, 0, 4), a heading of (0.6, 0, 0.8).
    const engine::Vector3 level{target.x - position.x, 0.0f, target.z - position.z};
    // A target straight above or below the source gives no heading: keep the current one.
    if (engine::Magnitude(level) > MinAimDistance) node->SetRotation(engine::LookRotation(engine::Normalized(level)));
    _deathTimer.Start(StraightLifeTime);
}

void Projectile::_StraightStep() {
    // Leaving here stops the life timer along with the movement, so time spent outside play does
    // not shorten the flight.
    if (!LevelManager::IsPlaying()) return;
    engine::Transform* node = GetTransform();
    const float step = BetterTimer::FixedDeltaTime();
    // The target point plays no part any more: the projectile follows its heading past it. At
    // speed 10 the 2 s of life cover about 20 units.
    node->SetPosition(node->Position() + node->Forward() * (Speed * step));
    if (_deathTimer.Tick(step)) {
        // Dropped before the return, so the object does not go to the pool with a timer still
        // running.
        _deathTimer.Drop();
        ReturnToPool();
    }
}

engine::SpriteRenderer* Projectile::_FirstSprite() {
    return GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true);
}

void Projectile::ResetLook() {
    // The trail is left as it is; only SetLook recolours it.
    GetTransform()->SetLocalScale(engine::Vector3(1.0f));
    if (engine::SpriteRenderer* sprite = _FirstSprite()) sprite->color = engine::Color::White;
}

void Projectile::SetLook(const engine::Vector3& size, const engine::Color& color, const engine::Color& trailColor) {
    GetTransform()->SetLocalScale(size);
    if (engine::SpriteRenderer* sprite = _FirstSprite()) sprite->color = color;
    engine::TrailRenderer* trail = _trail.Get();
    // A template that names no trail has its children searched instead.
    if (!trail) trail = GetSceneObject()->ComponentInChildren<engine::TrailRenderer>(true);
    if (!trail) return;
    const auto& keys = trail->colorGradient.ColorKeys();
    // The given alpha is replaced by 1, since transparency is held in the separate alpha keys. The
    // comparison below needs the same form, or a translucent colour would never match the stored
    // key.
    const engine::Color opaque{trailColor.r, trailColor.g, trailColor.b, 1.0f};
    // A tower fires the same colours shot after shot: only a change rewrites the gradient.
    if (!keys.empty() && keys.front().time == 0.0f && keys.front().color == opaque) return;
    // Only the first key changes, and it is placed at time 0; later colour keys and all alpha keys
    // are passed back as they were.
    auto colorKeys = keys;
    if (colorKeys.empty()) colorKeys.push_back({opaque, 0.0f});
    else colorKeys.front() = {opaque, 0.0f};
    trail->colorGradient.SetKeys(std::move(colorKeys), trail->colorGradient.AlphaKeys());
}

void Projectile::RestoreAuthoredPierce() {
    // The first call records the values, so it must come before anything spends or sets pierces on
    // the object; both basic Get overloads call it before handing the projectile out. A template
    // with 3 pierces used down to 0 gets its 3 back. Copying a projectile copies the recorded
    // values too.
    if (!_authoredPierceKept) {
        _authoredPierceKept = true;
        _authoredPiercingTargets = _piercingTargets;
        _authoredPiercingDamageReduction = _piercingDamageReduction;
    }
    _piercingTargets = _authoredPiercingTargets;
    _piercingDamageReduction = _authoredPiercingDamageReduction;
}

// ---- the pool's ways of filling a projectile (declared with the pool) ----

Projectile* ProjectilePool::Get(float damage, float speed, std::string_view sourceId, DamageType damageType,
                                bool aiMode) {
    // The cast gives null both for an empty result and for an object that is not a Projectile, so
    // callers have to check what they get.
    auto* projectile = dynamic_cast<Projectile*>(ObjectPool::Get());
    if (!projectile) return nullptr;
    projectile->SetDamage(damage);
    projectile->SetSpeed(speed);
    projectile->SetSourceId(sourceId);
    projectile->SetDamageType(damageType);
    projectile->SetAiProjectile(aiMode);
    // Restored here, before the caller has the projectile, so pierces set by the firing code
    // afterwards stay in force for that shot.
    projectile->RestoreAuthoredPierce();
    projectile->ResetLook();
    return projectile;
}

Projectile* ProjectilePool::Get(float damage, float speed, float stunTime, float stunMod, std::string_view sourceId,
                                DamageType damageType, bool aiMode) {
    // The shared set-up does not touch the stun values, so they are added after it.
    Projectile* projectile = Get(damage, speed, sourceId, damageType, aiMode);
    if (!projectile) return nullptr;
    projectile->SetStunTime(stunTime);
    projectile->SetStunMod(stunMod);
    return projectile;
}

Projectile* ProjectilePool::Get(float damage, float speed, const engine::Vector3& size, const engine::Color& color,
                                const engine::Color& trailColor, std::string_view sourceId, DamageType damageType,
                                bool aiMode) {
    // Repeats the steps of the first overload, with SetLook in place of ResetLook; a new set-up
    // step for every shot has to be added in both.
    auto* projectile = dynamic_cast<Projectile*>(ObjectPool::Get());
    if (!projectile) return nullptr;
    projectile->SetDamage(damage);
    projectile->SetSpeed(speed);
    projectile->SetSourceId(sourceId);
    projectile->SetDamageType(damageType);
    projectile->SetAiProjectile(aiMode);
    projectile->RestoreAuthoredPierce();
    projectile->SetLook(size, color, trailColor);
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(Projectile, fields) {
    // The source id, the side and the life timer are state of a single use and are not listed.
    // Damage, Speed and the damage type are, but each Get overwrites them, so their template
    // values count only for projectiles not filled by the pool.
    fields.Inherit<PoolObject>()
        .Add("_hitAudioClip", &Projectile::_hitAudioClip)
        .Add("Damage", &Projectile::Damage)
        .Add("Speed", &Projectile::Speed)
        .Add("_piercingTargets", &Projectile::_piercingTargets)
        .Add("_piercingDamageReduction", &Projectile::_piercingDamageReduction)
        .Add("StunTime", &Projectile::StunTime)
        .Add("StunMod", &Projectile::StunMod)
        .Add("_damageType", &Projectile::_damageType)
        .Add("_trail", &Projectile::_trail);
}
