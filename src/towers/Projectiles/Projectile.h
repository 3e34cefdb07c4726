// Projectile: the pooled object that carries a hit from a weapon, a skill, a status effect or a
// cell object to the targets of its own side, with the rules every projectile shares: the
// pierce count, finding the target of a collider, area hits and the straight flight.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/match/Pooling/ObjectPool.h"
#include "src/match/Pooling/PoolObject.h"

class EnemyBase;
class Health;
class StatusEffectsSolver;
namespace engine {
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

// A goal timer begun afresh for each use of a pooled projectile. It is held in place and
// polled after each tick, so starting, ticking and dropping it allocate nothing; a copy (a
// pool's new object) starts without one.
class ProjectileGoalTimer {
public:
    ProjectileGoalTimer() = default;
    ProjectileGoalTimer(const ProjectileGoalTimer&) {}
    ProjectileGoalTimer& operator=(const ProjectileGoalTimer&) {
        _timer.reset();
        return *this;
    }

    void Start(float goal) { _timer.emplace(goal); }
    void Drop() { _timer.reset(); }
    bool IsRunning() const { return _timer.has_value(); }
    float GetTime() const { return _timer ? _timer->GetTime() : 0.0f; }
    // One tick of the given time; true when it passed a goal. Nothing when not running.
    bool Tick(float tickTime) {
        if (!_timer) return false;
        const int before = _timer->GoalCount();
        _timer->Tick(tickTime);
        return _timer->GoalCount() > before;
    }

private:
    std::optional<BetterTimer::GoalTimer> _timer;
};

class Projectile : public PoolObject {
public:
    // Enemies and cell objects lie on this layer mask.
    static constexpr std::uint32_t TargetLayerMask = 64;
    // The most colliders one blast reaches, and one tick of a lingering cloud or area.
    static constexpr int MaxBlastColliders = 20;
    static constexpr int MaxCloudColliders = 10;
    // The audio output of the rival's sounds; the player's play on the default one ("").
    static constexpr std::string_view AiAudioSource = "AIEffects";
    static constexpr std::size_t SourceIdRoom = 64;
    // A straight projectile that hits nothing leaves play after this many seconds of flight.
    static constexpr float StraightLifeTime = 2.0f;

    // What a collider stands for: its health (none: no target) and, for an enemy or a cell
    // object, what status effects need.
    struct Target {
        Health* health = nullptr;
        EnemyBase* enemy = nullptr;  // set for an enemy, none for a cell object
        StatusEffectsSolver* solver = nullptr;
        bool sameSide = false;
        explicit operator bool() const { return health != nullptr; }
    };

    // Names a template's event may call: the stop relay of an explosion effect calls
    // "ReturnToPool" on its projectile.
    static constexpr const char* ReturnToPoolMethod = "ReturnToPool";
    static void RegisterMethods(engine::MethodTable& table);

    // The source id's room is taken as the shot is made (ahead, in its pool), not at its first firing.
    Projectile() { _sourceId.reserve(SourceIdRoom); }
    Projectile(const Projectile&) = default;

    // Resets nothing of its own; hands the object back to its pool.
    void ReturnToPool() override;
    // Starts the flight toward the point. The firing code has placed the projectile at its
    // source first and activates it afterwards.
    virtual void SetTarget(const engine::Vector3& target) = 0;
    // The impact; nothing in the base.
    virtual void HitTarget() {}

    void SetDamage(float damage) { Damage = damage; }
    void SetSpeed(float speed) { Speed = speed; }
    // The id is copied into room kept for the longest design id, so that a pooled shot taken
    // again by another tower allocates nothing.
    void SetSourceId(std::string_view sourceId) {
        if (_sourceId.capacity() < SourceIdRoom) _sourceId.reserve(SourceIdRoom);
        _sourceId.assign(sourceId);
        _hasSourceId = true;
    }
    // None for a projectile that no pool or firing code has filled.
    std::optional<std::string_view> GetSourceId() const {
        if (!_hasSourceId) return std::nullopt;
        return std::string_view(_sourceId);
    }
    void SetDamageType(DamageType damageType) { _damageType = damageType; }
    DamageType GetDamageType() const { return _damageType; }
    void SetStunTime(float stunTime) { StunTime = stunTime; }
    void SetStunMod(float stunMod) { StunMod = stunMod; }
    void SetAiProjectile(bool aiMode) { _aiProjectile = aiMode; }
    bool IsAiProjectile() const { return _aiProjectile; }
    void SetPiercingTargets(int targets) { _piercingTargets = targets; }
    int GetPiercingTargets() const { return _piercingTargets; }
    void SetPiercingDamageReduction(float damageReduction) { _piercingDamageReduction = damageReduction; }
    float GetPiercingDamageReduction() const { return _piercingDamageReduction; }

    bool CanPeirce() const { return _piercingTargets > 0; }
    // Uses one pierce (the damage shrinks by the factor when that is above 0); false when
    // none is left, and then nothing changes.
    bool PeirceTarget();
    void PlayHitAudio();

    // The target a collider's object stands for: the enemy of this projectile's side that the
    // registry knows by the object, else the object's own health (an enemy or a destructible
    // cell object). sameSide tells whether the projectile may touch it.
    Target FindTarget(const engine::SceneObject* object) const;

    // The pool's set-up steps: scale one and a white tint, or the given scale, tint and the
    // trail's first colour.
    void ResetLook();
    void SetLook(const engine::Vector3& size, const engine::Color& color, const engine::Color& trailColor);
    // Back to its template's pierce values, taken at its first take: a pooled projectile has
    // spent its pierces, or carries those another kind sharing the pool wrote on it.
    void RestoreAuthoredPierce();

    float Damage = 0.0f;
    float Speed = 0.0f;
    float StunTime = 0.0f;
    float StunMod = 0.0f;

protected:
    friend struct engine::TemplateFieldsOf<Projectile>;

    // Calls hit(target) for every collider of a same-side target overlapping the sphere at the
    // projectile's position, at most maxColliders of them, in the physics world's order. The
    // buffer is this projectile's own, so a blast whose kills set off other blasts keeps its
    // results.
    template <class Hit>
    void _AreaHit(float radius, int maxColliders, Hit&& hit) {
        const std::size_t limit = static_cast<std::size_t>(maxColliders) < _overlaps.size()
                                      ? static_cast<std::size_t>(maxColliders)
                                      : _overlaps.size();
        const int count = engine::PhysicsWorld::SphereOverlap(
            GetTransform()->Position(), radius, std::span(_overlaps.data(), limit), TargetLayerMask);
        for (int i = 0; i < count; ++i) {
            engine::Collider* collider = _overlaps[static_cast<std::size_t>(i)].Get();
            if (!collider) continue;
            Target target = FindTarget(collider->GetSceneObject());
            if (target && target.sameSide) hit(target);
        }
    }

    // Damage over time from this projectile: a new effect, or a restart of the one this
    // projectile gave before. Nothing for a target without a status solver.
    void _GiveTickDamage(const Target& target, float tickDamage, float tickRate, float statusTime);
    // A slow from this projectile; refresh: restart the one it gave before, else leave it.
    void _GiveSlow(const Target& target, float slowModifier, float statusTime, bool refresh);
    // The new effects themselves, with this projectile as their source.
    void _AddTickDamage(StatusEffectsSolver& solver, float tickDamage, float tickRate, float statusTime);
    void _AddSlow(StatusEffectsSolver& solver, float slowModifier, float statusTime);

    // The straight flight: level toward the point, with its life timer.
    void _StartStraightFlight(const engine::Vector3& target);
    // One physics step of it while the match plays; the life timer may return the projectile.
    void _StraightStep();
    void _DropStraightFlight() { _deathTimer.Drop(); }

    std::string _hitAudioClip;
    int _piercingTargets = 0;
    float _piercingDamageReduction = 1.0f;
    bool _aiProjectile = false;
    std::string _sourceId;
    bool _hasSourceId = false;
    DamageType _damageType = DamageType::None;
    ProjectileGoalTimer _deathTimer;
    engine::Ref<engine::TrailRenderer> _trail;

private:
    engine::SpriteRenderer* _FirstSprite();

    bool _authoredPierceKept = false;
    int _authoredPiercingTargets = 0;
    float _authoredPiercingDamageReduction = 1.0f;

    std::array<engine::Ref<engine::Collider>, MaxBlastColliders> _overlaps{};
};
