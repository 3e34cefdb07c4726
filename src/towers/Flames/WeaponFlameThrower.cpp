// The flame throwers: the heat cycle, lighting and stopping the flame, the damage sweeps of the
// four kinds and the flame's size.
#include "src/towers/Flames/WeaponFlameThrower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Beams/BeamTarget.h"

namespace {

// Drives flame weapons through a heat cycle and deals their damage in timed sweeps. CanFire heats
// the weapon while it has a target, until the hang time is reached, and then cools it for the
// length of the fire rate; the target search puts the flame out. The first Fire only lights the
// flame, and later ones sweep a capsule towards the target. The plain and spread kinds damage what
// lies in a cone, while the other two act on the whole capsule and add a status. The kinds share
// the timers, the overlap buffer and the list of colliders already hit.
constexpr std::uint32_t EnemyLayerMask = 64;
constexpr std::string_view AiAudioSource = "AIEffects";

// The enemy as the owner an explode-on-death mark binds to: its health, solver and side. Added
// to the enemy's object the first time a flame marks it, and kept with the pooled enemy.
class BurnMarkOwner final : public engine::Component, public IHealthOwner {
public:
    BurnMarkOwner() = default;
    // A copy is in play from the start.
    BurnMarkOwner(const BurnMarkOwner& other) : engine::Component(other), IHealthOwner(other), enemy(other.enemy) {}
    // Set by MarkOwnerOf at each mark. While it is empty the getters below answer null and IsAi
    // answers false.
    engine::Ref<EnemyBase> enemy;
    Health* GetHealth() const override {
        const EnemyBase* owner = enemy.Get();
        return owner ? dynamic_cast<Health*>(owner->GetHealth()) : nullptr;
    }
    StatusEffectsSolver* GetStatusEffectsSolver() const override {
        const EnemyBase* owner = enemy.Get();
        return owner ? dynamic_cast<StatusEffectsSolver*>(owner->GetStatusEffectsSolver()) : nullptr;
    }
    bool IsAi() const override {
        const Health* health = GetHealth();
        return health && health->IsAiTarget();
    }
    // Made ahead (with the enemy's effects): its set-aside identity until its first mark.
    std::vector<std::uint32_t> asideIdentities;
};

// Gives the enemy's mark owner: one made ahead is brought into play, one in play is used again,
// and only an enemy without one gets a new component.
BurnMarkOwner* MarkOwnerOf(EnemyBase& enemy) {
    engine::SceneObject* object = enemy.GetSceneObject();
    auto* owner = object->GetComponent<BurnMarkOwner>();
    if (owner && !owner->asideIdentities.empty()) {
        // Comes into play where a new one would be added, with the identity that one would take.
        engine::PlaceAsideIdentities(owner->asideIdentities);
        // An empty list is the sign that the owner is in play, so the next mark does not place the
        // identities a second time.
        owner->asideIdentities.clear();
    }
    if (!owner) owner = object->AddComponent<BurnMarkOwner>();
    owner->enemy = &enemy;
    return owner;
}

// An enemy's owner made ahead, as its effects are, so that its first mark adds no component.
void MakeMarkOwnerAhead(engine::SceneObject& target) {
    // Skips objects that are no enemies and those that have an owner, so a repeated call adds
    // nothing.
    if (target.GetComponent<BurnMarkOwner>() || !target.GetComponent<EnemyBase>()) return;
    std::vector<std::uint32_t> identities;
    identities.reserve(1);
    BurnMarkOwner* owner = engine::MakeAside(identities, [&target] { return target.AddComponent<BurnMarkOwner>(); });
    owner->asideIdentities = std::move(identities);
}

// The variable exists only for its initializer, which hands the maker to the solver during static
// initialization.
[[maybe_unused]] const bool markOwnerMakerInstalled = [] {
    StatusEffectsSolver::SetAheadPartsMaker(&MakeMarkOwnerAhead);
    return true;
}();

// The angle between two directions in degrees; 0 when either is (nearly) zero.
float ConeAngle(const engine::Vector3& a, const engine::Vector3& b) {
    const float lengths = engine::Magnitude(a) * engine::Magnitude(b);
    // A collider exactly at the flame's start has no direction; the angle of 0 counts it as inside
    // the cone.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN. A NaN would fail the cone
    // comparison in _ShootBeam and let the collider through.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float AiFactor(bool isAi) { return isAi ? LevelManager::GetAIDamageFactor() : 1.0f; }

}  // namespace

// ---- values ----

void WeaponFlameThrower::RefreshData() {
    RangedWeapon::RefreshData();
    // Without a stats row the previous values stay in force.
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    // The origin and the image below are looked up only while unset, so a later refresh keeps the
    // ones already found.
    if (!_origin) {
        if (engine::ParticleSystem* base = _baseFireEffect.Get()) _origin = base->GetTransform();
    }
    if (!_fireRateImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _fireRateImage = piece->GetFireRateFillImage();
    }
    SetFireRate(row.FireRate);
    _sourceId = Data->Id;
    _damageType = Data->DamageType;
    _hangTime = row.HangTime;
    _tickDamage = Data->GetTickDamage(_metaLevel, Level);
    _tickRate = row.TickRate;
    _angle = row.Spread;
    _ResizeFlame();
}

// The flame's size follows GetRange, which modifiers may change, so it is resized after the base
// class has refreshed them.
void WeaponFlameThrower::RefreshModifiers() {
    RangedWeapon::RefreshModifiers();
    _ResizeFlame();
}

// Multiplies the remembered authored values by the current range, never the values already on the
// effects, so repeated calls do not add up: an authored speed of 5 becomes 15 at range 3 and 20 at
// a later range 4.
void WeaponFlameThrower::_ResizeFlame() {
    engine::ParticleSystem* base = _baseFireEffect.Get();
    if (!base) return;
    // The secondary effects are the base effect's children, gathered once, whichever of the
    // refreshes comes first.
    if (!_subEffectsFound) {
        // A flag and not a test for an empty list, so a base effect without children is searched
        // only once.
        _subEffectsFound = true;
        for (engine::ParticleSystem* child : base->GetSceneObject()->ComponentsInChildren<engine::ParticleSystem>(true)) {
            if (child != base) _fireSubEffects.emplace_back(child);
        }
    }
    // A negative speed means that the authored values are not read yet. They must be read before
    // the first resize below, which overwrites them on the effects.
    if (_baseEffectSpeed < 0.0f) {
        _baseEffectSpeed = base->startSpeed.Constant();
        _baseEffectSize = base->startSize.Constant();
        _baseEffectLifeTime = base->startLifetime.Constant();
        // The first secondary effect gives the size for the whole group; speed and lifetime come
        // from the base effect.
        if (!_fireSubEffects.empty() && _fireSubEffects.front()) {
            _subEffectSize = _fireSubEffects.front()->startSize.Constant();
        }
    }
    const float r = GetRange();
    auto resize = [&](engine::ParticleSystem& effect, float size) {
        effect.startSpeed = engine::ValueRange(_baseEffectSpeed * r);
        effect.startLifetime = engine::ValueRange(_baseEffectLifeTime * r);
        effect.startSize = engine::ValueRange(size * r);
    };
    // The base effect is resized only if it is itself listed in _fireEffects, as the secondary
    // list leaves it out.
    for (const auto& effect : _fireEffects) {
        if (effect) resize(*effect.Get(), _baseEffectSize);
    }
    for (const auto& effect : _fireSubEffects) {
        if (effect) resize(*effect.Get(), _subEffectSize);
    }
}

// Also shows the image as full and activates its parent object; AfterUpdate sets the real fill
// from then on.
void WeaponFlameThrower::SetFireRate(float fireRate) {
    _fireRate = fireRate;
    if (SpriteFillController* fill = _fireRateImage.Get()) {
        fill->SetFillAmount(1.0f);
        if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(true);
    }
}

// The AI factor is 1 for a player's tower. There a tick damage of 10 with a modifier of 1.5 and
// both stats at 1 gives 15.
float WeaponFlameThrower::GetTickDamage() const {
    return _tickDamage * AiFactor(_isAiTower) * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetTickDamageStat(_isAiTower);
}

// The fire rate is the length of the cooldown, so a higher modifier divides it: 3 with a modifier
// of 2 gives 1.5.
float WeaponFlameThrower::GetFireRate() const {
    return _fireRate / (RateModifier * StatsManager::GetFireRateStat(_isAiTower));
}

float WeaponFlameThrower::GetHangTime() const { return _hangTime * StatsManager::GetHangTimeStat(_isAiTower); }

void WeaponFlameThrower::PlayFireAudio() const {
    if (_fireAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip), _isAiTower ? AiAudioSource : std::string_view());
}

// ---- the heat cycle ----

bool WeaponFlameThrower::IsBurning() const {
    // The base effect's own state decides; _lit stands in only for a weapon without one.
    if (const engine::ParticleSystem* base = _baseFireEffect.Get()) return base->IsPlaying();
    return _lit;
}

// Not a plain query: each call moves the heat cycle on by one frame's time, so a second call in a
// frame would heat or cool twice as fast. With a hang time of 4 and a fire rate of 2, the weapon
// can fire for 4 seconds of having a target and then cools for 2.
bool WeaponFlameThrower::CanFire() {
    const float dt = BetterTimer::DeltaTime();
    const bool hasTarget = HasTarget();
    if (hasTarget && !_onCooldown) {
        _heatTimer += dt;
        if (_heatTimer >= GetHangTime()) {
            _onCooldown = true;
            // The timer changes its meaning here: it counted up the heat and now counts down the
            // cooldown.
            _heatTimer = GetFireRate();
            return false;
        }
        // While heating, a shot is allowed only after the pause set by the last one has run out.
        return _shotTimer < 0.0f;
    }
    // A weapon that loses its target cools at the speed it heated: 3 seconds of heat and 1 second
    // without a target leave 2. With a target, a cooldown that starts at 0 gets in here too and
    // can end.
    if (hasTarget || _heatTimer > 0.0f) {
        _heatTimer -= dt;
        if (_heatTimer < 0.0f) {
            _heatTimer = 0.0f;
            _onCooldown = false;
        }
    }
    return false;
}

void WeaponFlameThrower::AfterUpdate() {
    // Stops once below 0 and keeps the overshoot. Fire adds the tick rate to it, so -0.01 and a
    // rate of 0.4 give 0.39, and the late frame does not delay the following shots.
    if (_shotTimer >= 0.0f) _shotTimer -= BetterTimer::DeltaTime();
    SpriteFillController* fill = _fireRateImage.Get();
    if (!fill) return;
    // The image refills during the cooldown and drains while burning: 1.5 left of a 2 second
    // cooldown shows 0.25, and 1 second of heat in a hang time of 4 shows 0.75. A length of 0
    // shows full and avoids the division.
    if (_onCooldown) {
        const float rate = GetFireRate();
        fill->SetFillAmount(rate > 0.0f ? 1.0f - _heatTimer / rate : 1.0f);
    } else if (!IsBurning()) {
        fill->SetFillAmount(1.0f);
    } else {
        const float hang = GetHangTime();
        fill->SetFillAmount(hang > 0.0f ? 1.0f - _heatTimer / hang : 1.0f);
    }
}

Health* WeaponFlameThrower::FindTarget() {
    // Read before the base search, which may change the current target.
    const bool hadTarget = CurrentTarget() != nullptr;
    Health* found = RangedWeapon::FindTarget();
    // Overheating stops the flame at once. A target lost during this search leaves it burning
    // until a search both starts and ends without one.
    if (IsBurning() && (_onCooldown || (!hadTarget && !found))) _StopFlame();
    return found;
}

void WeaponFlameThrower::_StopFlame() {
    // The live particles fade out.
    for (const auto& effect : _fireEffects) {
        if (effect) effect->StopEmitting();
    }
    if (engine::ParticleSystem* base = _baseFireEffect.Get()) base->StopEmitting();
    _lit = false;
    _onFireEnd.Raise();
}

// ---- firing ----

engine::Vector3 WeaponFlameThrower::_Origin() {
    // Covers a weapon that fires before a refresh has found the origin; without a base effect the
    // tower's base position serves.
    if (!_origin) {
        if (engine::ParticleSystem* base = _baseFireEffect.Get()) _origin = base->GetTransform();
    }
    if (const engine::Transform* origin = _origin.Get()) return origin->Position();
    return GetBasePosition();
}

// Tells whether the flame was already burning. The call that lights it answers false, so the
// caller leaves without damage and without touching _shotTimer, and the next allowed shot is the
// first to hit.
bool WeaponFlameThrower::_CheckFireBurning(const engine::Vector3& targetPosition) {
    if (IsBurning()) return true;
    if (engine::Transform* origin = _origin.Get()) {
        const engine::Vector3 towards = targetPosition - origin->Position();
        // A target on top of the origin gives no direction, so the old rotation stays.
        if (engine::Magnitude(towards) > engine::kNormalizeEpsilon) origin->SetRotation(engine::LookRotation(towards));
    }
    for (const auto& effect : _fireEffects) {
        if (effect) effect->Play();
    }
    if (engine::ParticleSystem* base = _baseFireEffect.Get()) base->Play();
    _lit = true;
    _onFireStart.Raise();
    return false;
}

int WeaponFlameThrower::_Sweep(const engine::Vector3& start, const engine::Vector3& direction, float reach) {
    // Results go to the shared _overlaps buffer, so a caller must be done with one sweep before it
    // starts the next.
    return engine::PhysicsWorld::CapsuleOverlap(start, start + direction * reach, SweepRadius,
                                                std::span(_overlaps.data(), _overlaps.size()), EnemyLayerMask);
}

// The capsule finds the candidates and the cone test then narrows them. The caller owns wasHit and
// passes the same list to the beams of one shot, so a collider in two beams is damaged once.
void WeaponFlameThrower::_ShootBeam(const engine::Vector3& startPosition, const engine::Vector3& direction,
                                    std::vector<engine::Collider*>& wasHit) {
    const int count = _Sweep(startPosition, direction, GetRange() - _batchOffset);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _overlaps[static_cast<std::size_t>(i)].Get();
        if (!collider || std::find(wasHit.begin(), wasHit.end(), collider) != wasHit.end()) continue;
        const engine::Vector3 towards = collider->GetTransform()->Position() - startPosition;
        // Half the angle lies on each side of the beam: 60 accepts up to 30 degrees left or right.
        if (ConeAngle(direction, engine::Normalized(towards)) > _angle * 0.5f) continue;
        const BeamTarget target = BeamTarget::Of(collider->GetSceneObject(), _isAiTower);
        if (!target || !target.sameSide) continue;
        // Recorded only after the cone and side tests, so a collider outside this beam's cone can
        // still be hit by the next beam of the shot.
        wasHit.push_back(collider);
        // The flame's direct hits carry no damage type.
        target.health->Damage(GetTickDamage(), std::string_view(_sourceId), DamageType::None);
    }
}

void WeaponFlameThrower::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    // Comes before the lighting check, which turns the origin but does not look it up itself.
    const engine::Vector3 start = _Origin();
    const engine::Vector3 aim = target->GetTransform()->Position();
    if (!_CheckFireBurning(aim)) return;
    _wasHit.clear();
    _ShootBeam(start, engine::Normalized(aim - start), _wasHit);
    _shotTimer += _tickRate;
    PlayFireAudio();
}

// Fires a middle beam and one turned by half the angle to each side. With an angle of 60 they
// point at -30, 0 and 30 degrees, each with its own cone of 30 to either side.
void WeaponFlameThrower_Spread::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    const engine::Vector3 start = _Origin();
    const engine::Vector3 aim = target->GetTransform()->Position();
    if (!_CheckFireBurning(aim)) return;
    const engine::Vector3 direction = engine::Normalized(aim - start);
    // Cleared once for the shot and not between the beams, whose cones overlap.
    _wasHit.clear();
    _ShootBeam(start, direction, _wasHit);
    _ShootBeam(start, engine::TurnAboutUp(direction, -_angle * 0.5f), _wasHit);
    _ShootBeam(start, engine::TurnAboutUp(direction, _angle * 0.5f), _wasHit);
    _shotTimer += _tickRate;
    PlayFireAudio();
}

// The shared shot of the two status kinds: one capsule over the full range from the base position,
// without a cone test, calling hit once for each collider whose target is on the right side.
template <class Hit>
void WeaponFlameThrower::_FireSweep(Hit&& hit) {
    const Health* current = CurrentTarget();
    if (!current) return;
    const engine::Vector3 start = GetBasePosition();
    const engine::Vector3 aim = current->GetTransform()->Position();
    if (!_CheckFireBurning(aim)) return;
    const int count = _Sweep(start, engine::Normalized(aim - start), GetRange());
    _wasHit.clear();
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _overlaps[static_cast<std::size_t>(i)].Get();
        if (!collider || std::find(_wasHit.begin(), _wasHit.end(), collider) != _wasHit.end()) continue;
        // Recorded before the side test, since a single sweep gives no collider a second try.
        _wasHit.push_back(collider);
        const BeamTarget target = BeamTarget::Of(collider->GetSceneObject(), _isAiTower);
        if (target && target.sameSide) hit(target);
    }
    _shotTimer += _tickRate;
    PlayFireAudio();
}

// ---- explode on death ----

void WeaponFlameThrower_ExplodeOnDeath::RefreshData() {
    WeaponFlameThrower::RefreshData();
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    _statusTime = row.TickTime;
    _blastRadius = row.BlastRadius;
    // The player's stored level of the piece, not the tower's meta level, and no multipliers.
    _blastDamage = Data->GetBlastDamage(GameData::GetWeaponLevel(Data->Id), Level);
}

void WeaponFlameThrower_ExplodeOnDeath::Fire() {
    _FireSweep([this](const BeamTarget& target) {
        target.health->Damage(GetTickDamage(), std::string_view(_sourceId), Data ? Data->DamageType : _damageType);
        // A target that is no enemy takes the direct damage above but gets no mark.
        if (!target.enemy || !target.solver || !target.solver->CanAddStatus(this)) return;
        auto* mark = target.solver->TakeEffect<StatusEffect_ExplodeOnDeath>();
        // The mark receives its owner and blast values before Init ties it to the solver with its
        // duration.
        mark->Setup(MarkOwnerOf(*target.enemy), _blastRadius, _blastDamage);
        mark->Init(target.solver, _sourceId, Data ? Data->DamageType : _damageType, _statusTime, this);
    });
}

// ---- status ----

void WeaponFlameThrower_Status::RefreshData() {
    WeaponFlameThrower::RefreshData();
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    _statusTime = row.TickTime;
    _statusApplyRate = row.TickApplyRate;
}

bool WeaponFlameThrower_Status::_ApplyStatus() const {
    // A rate of 25 applies on draws below 25. A rate of 0 never applies, because the draws start
    // at 0 and the comparison is strict.
    return _statusApplyRate > static_cast<float>(BetterRandom::Range(0, 100));
}

void WeaponFlameThrower_Status::PhysicsUpdate() {
    // Lets the base update run only after the waiting time: with a time of 0.5 and steps of 0.25,
    // two calls only count and the third runs it.
    if (_targetingTimer < _targetingTime) {
        _targetingTimer += BetterTimer::DeltaTime();
        return;
    }
    _targetingTimer = 0.0f;
    RangedWeapon::PhysicsUpdate();
}

Health* WeaponFlameThrower_Status::FindTarget() { return _GetTargets(); }

Health* WeaponFlameThrower_Status::_GetTargets() {
    const float range = GetRange();
    if (range > 0.0f) {
        for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(GetBasePosition(), range, true, _isAiTower)) {
            const auto* solver = enemy ? dynamic_cast<StatusEffectsSolver*>(enemy->GetStatusEffectsSolver()) : nullptr;
            // The first enemy in range that can still take this weapon's status is preferred, so
            // the flame moves on to enemies without it.
            if (solver && solver->CanAddStatus(this)) return dynamic_cast<Health*>(enemy->GetHealth());
        }
    }
    // With no such enemy, or no range, the ordinary search decides.
    return WeaponFlameThrower::FindTarget();
}

void WeaponFlameThrower_Status::Fire() {
    _FireSweep([this](const BeamTarget& target) {
        // Drawn for each target, so one sweep can give the status to some and pass over others.
        // This kind deals no direct damage of its own here.
        if (!_ApplyStatus()) return;
        target.GiveTickDamage(*this, _isAiTower, GetTickDamage(), _tickRate, _sourceId, _damageType, _statusTime);
    });
}

ENGINE_TEMPLATE_FIELDS(WeaponFlameThrower, fields) {
    // Damage, angle, hang time and tick rate are not listed, since RefreshData takes them from the
    // piece's data.
    fields.Inherit<RangedWeapon>()
        .Add("_fireAudioClip", &WeaponFlameThrower::_fireAudioClip)
        .Add("_baseFireEffect", &WeaponFlameThrower::_baseFireEffect)
        .Add("_fireEffects", &WeaponFlameThrower::_fireEffects)
        .Add("_batchOffset", &WeaponFlameThrower::_batchOffset)
        .Add("_fireRateImage", &WeaponFlameThrower::_fireRateImage)
        .AddEvent("_onFireStart", &WeaponFlameThrower::_onFireStart)
        .AddEvent("_onFireEnd", &WeaponFlameThrower::_onFireEnd);
}
ENGINE_TEMPLATE_FIELDS(WeaponFlameThrower_Spread, fields) { fields.Inherit<WeaponFlameThrower>(); }
// The mark's duration and blast values come from RefreshData, so this kind adds no template
// fields.
ENGINE_TEMPLATE_FIELDS(WeaponFlameThrower_ExplodeOnDeath, fields) { fields.Inherit<WeaponFlameThrower>(); }
ENGINE_TEMPLATE_FIELDS(WeaponFlameThrower_Status, fields) { fields.Inherit<WeaponFlameThrower>(); }
