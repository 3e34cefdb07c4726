// WeaponFlameThrower: the ranged weapon that burns a cone in front of it while it has a target,
// dealing a damage tick to every target of its side in the cone, until it overheats; then it
// cools down and starts again. The spread flame sweeps three directions, the explode-on-death
// flame marks what it burns to explode when it dies, the status flame gives damage over time
// instead of direct damage and prefers enemies that do not burn yet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/towers/Towers/RangedWeapon.h"

class WeaponFlameThrower : public RangedWeapon {
public:
    // Sweeps are capsules of this radius on the enemy layer, reaching this many colliders.
    static constexpr float SweepRadius = 0.4f;
    static constexpr int MaxSweepColliders = 20;

    WeaponFlameThrower() = default;
    WeaponFlameThrower(const WeaponFlameThrower&) = default;

    void SetFireRate(float fireRate);
    void SetSourceId(std::string sourceId) { _sourceId = std::move(sourceId); }
    void SetDamageType(DamageType damageType) { _damageType = damageType; }

    float GetTickDamage() const;
    // The cooldown after overheating.
    float GetFireRate() const;
    // How long the flame burns before it overheats.
    float GetHangTime() const;
    void PlayFireAudio() const;

    // The heat cycle; true when a tick is due.
    bool CanFire() override;
    void Fire() override;
    void RefreshModifiers() override;
    // The ranged search; stops the flame when it overheated or lost every target.
    Health* FindTarget() override;
    // The tick timer and the fill run every frame, also outside play.
    void AfterUpdate() override;

    bool IsBurning() const;
    bool IsOnCooldown() const { return _onCooldown; }
    float GetHeatTimer() const { return _heatTimer; }

protected:
    friend struct engine::TemplateFieldsOf<WeaponFlameThrower>;

    void RefreshData() override;
    // True while the flame burns; otherwise lights it toward the point and returns false.
    bool _CheckFireBurning(const engine::Vector3& targetPosition);
    // One damage sweep along the direction with the cone test; hits go into wasHit.
    void _ShootBeam(const engine::Vector3& startPosition, const engine::Vector3& direction,
                    std::vector<engine::Collider*>& wasHit);
    // The colliders in the capsule from start along the direction, into the weapon's buffer.
    int _Sweep(const engine::Vector3& start, const engine::Vector3& direction, float reach);
    // The status kinds' tick: one sweep from the base toward the current target, each collider
    // once, every target of this side handed to `hit`; then the next tick and its sound.
    template <class Hit>
    void _FireSweep(Hit&& hit);
    // Where the flame starts: the base effect's node, else the tower's base point.
    engine::Vector3 _Origin();
    // Start speed, lifetime and size of the effects follow the range.
    void _ResizeFlame();
    void _StopFlame();

    std::string _fireAudioClip;
    engine::Ref<engine::ParticleSystem> _baseFireEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> _fireEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> _fireSubEffects;
    bool _subEffectsFound = false;
    engine::Ref<engine::Transform> _origin;
    float _batchOffset = 0.0f;
    float _baseEffectSpeed = -1.0f;
    float _baseEffectLifeTime = -1.0f;
    float _baseEffectSize = -1.0f;
    float _subEffectSize = -1.0f;
    float _tickRate = 0.3f;
    float _fireRate = 0.5f;
    float _hangTime = 0.5f;
    float _tickDamage = 0.0f;
    float _angle = 0.0f;
    float _heatTimer = 0.0f;
    bool _onCooldown = false;
    float _shotTimer = 0.0f;
    // Without a base effect (a bare test piece) the flame's burning is this flag.
    bool _lit = false;
    engine::Ref<SpriteFillController> _fireRateImage;
    engine::EventList<> _onFireStart{"_onFireStart"};
    engine::EventList<> _onFireEnd{"_onFireEnd"};
    std::string _sourceId;
    DamageType _damageType = DamageType::None;
    // Reused every tick: the sweep's colliders and the colliders already hit.
    std::array<engine::Ref<engine::Collider>, MaxSweepColliders> _overlaps{};
    std::vector<engine::Collider*> _wasHit;
};

// Three sweeps a tick: along the aim and turned by half the cone to either side; a collider is
// hit once per tick.
class WeaponFlameThrower_Spread : public WeaponFlameThrower {
public:
    WeaponFlameThrower_Spread() = default;
    WeaponFlameThrower_Spread(const WeaponFlameThrower_Spread&) = default;
    void Fire() override;
};

// Burns the whole range without a cone and marks each enemy once to explode when it dies.
class WeaponFlameThrower_ExplodeOnDeath : public WeaponFlameThrower {
public:
    WeaponFlameThrower_ExplodeOnDeath() = default;
    WeaponFlameThrower_ExplodeOnDeath(const WeaponFlameThrower_ExplodeOnDeath&) = default;
    void Fire() override;

protected:
    void RefreshData() override;
    float _statusTime = 0.0f;
    float _blastRadius = 0.0f;
    float _blastDamage = 0.0f;
};

// Gives damage over time by chance instead of direct damage; searches again every 0.25 s,
// preferring the most advanced enemy that carries no effect of it yet.
class WeaponFlameThrower_Status : public WeaponFlameThrower {
public:
    WeaponFlameThrower_Status() = default;
    WeaponFlameThrower_Status(const WeaponFlameThrower_Status&) = default;

    void SetTickTime(float statusTime) { _statusTime = statusTime; }
    void SetStatusApplyRate(float statusApplyRate) { _statusApplyRate = statusApplyRate; }

    void Fire() override;
    Health* FindTarget() override;
    void PhysicsUpdate() override;

protected:
    void RefreshData() override;
    // The chance roll of one target.
    bool _ApplyStatus() const;
    virtual Health* _GetTargets();

    float _statusTime = 0.0f;
    float _statusApplyRate = 0.0f;
    float _targetingTimer = 0.0f;
    float _targetingTime = 0.25f;
};
