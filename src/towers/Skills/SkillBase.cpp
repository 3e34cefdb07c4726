// The shared life of a placed skill: stats at refresh, target search, arming, turning and the
// one launch.
#include "src/towers/Skills/SkillBase.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Skills/SkillObject.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/SkillData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Projectiles/Projectile.h"

// Runs a placed skill from its setup to its single shot. Setup and SetData supply the object and
// the stats; then each Update finds a target, turns the head toward it and fires if CanFire
// allows. AfterUpdate runs down the short arming delay that CanFire sets whenever there is no
// target. Fire launches through FireTowards, pauses the skill and destroys its object, so nothing
// may rely on the skill after that frame.
void SkillBase::Setup(SkillObject& skillObject) { _skillObject = &skillObject; }

void SkillBase::SetData(std::shared_ptr<SkillData> data) {
    _data = std::move(data);
    // Null data clears the reference but leaves the last stats in place.
    if (_data) RefreshData();
}

void SkillBase::SetLevel(int level) {
    _level = level;
    RefreshData();
}

void SkillBase::SetPause(bool pause) {
    _isPaused = pause;
    if (pause) OnSkillPaused();
}

void SkillBase::RefreshData() {
    if (!_data) return;
    // The player's gadget level, for the rival's skills as well.
    const std::string hero = GameData::Character_Current();
    const int level = GameData::GetGadgetLevel(hero, GameData::GetCharacterGadget(hero));
    // A negative level leaves the earlier stats untouched.
    if (level < 0) return;
    _range = _data->GetRange(level);
    _amount = static_cast<float>(_data->GetAmount(level));
    _detectionRange = _data->Stats.DetectionRange;
    // Called last, so the shared range and amount are already up to date when the kind reads its
    // own stats.
    _RefreshKind(*_data, level);
}

// The stat multiplier is applied on each call and _damage stays the base value, so a changed stat
// counts at once and never compounds. Blast radius and range work the same way.
float SkillBase::GetDamage() const { return _damage * StatsManager::GetDamageStat(_isAi); }
float SkillBase::GetSkillBlastRadius() const { return _blastRadius * StatsManager::GetSkillBlastRadiusStat(_isAi); }
float SkillBase::GetRange() const { return _range * StatsManager::GetRangeStat(_isAi); }

Health* SkillBase::CurrentTarget() const { return _currentTarget.Get(); }

bool SkillBase::HasTarget() const {
    const Health* target = _currentTarget.Get();
    return target && !target->IsDead();
}

engine::Vector3 SkillBase::GetBasePosition() const {
    if (const SkillObject* object = _skillObject.Get()) return object->GetPositionBase()->Position();
    return GetTransform()->Position();
}

// Looks the head up on first need and keeps it; a head set in the template takes precedence over
// the skill object's rotation base.
engine::Transform* SkillBase::_Head() {
    if (!_followHead) {
        if (const SkillObject* object = _skillObject.Get()) _followHead = object->GetRotationBase();
    }
    return _followHead.Get();
}

Health* SkillBase::FindTarget() {
    if (_detectionRange <= 0.0f) return nullptr;
    const engine::Vector3 from = GetBasePosition();
    // The current target is kept while it is active, alive and in range, so the skill does not
    // switch between enemies from frame to frame.
    if (Health* current = _currentTarget.Get()) {
        if (current->GetSceneObject()->ActiveInHierarchy() && !current->IsDead() &&
            engine::Distance(from, current->GetTransform()->Position()) <= _detectionRange) {
            return current;
        }
    }
    const auto& enemies = EnemiesManager::GetEnemiesInRange(from, _detectionRange, true, _isAi);
    // Takes the first enemy of the list as it comes, with no distance comparison here.
    if (enemies.empty() || !enemies.front()) return nullptr;
    return dynamic_cast<Health*>(enemies.front()->GetHealth());
}

// A negative timer means armed. Without a target the timer goes back to 0, which blocks firing
// until AfterUpdate has taken it below zero, so a target found in the next frame can be fired at.
bool SkillBase::CanFire() {
    if (_delayShotTimer >= 0.0f) return false;
    if (HasTarget()) return true;
    _delayShotTimer = 0.0f;
    return false;
}

void SkillBase::Update() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    _currentTarget = FindTarget();
    if (_followTarget) {
        const Health* target = _currentTarget.Get();
        engine::Transform* head = target ? _Head() : nullptr;
        if (head) {
            const engine::Vector3 from = head->Position();
            const engine::Vector3 to = target->GetTransform()->Position();
            // Height is dropped so the head turns only on the ground plane, even toward a target
            // above or below it.
            engine::Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
            d = engine::Magnitude(d) > 0.00001f ? engine::Normalized(d) : engine::Vector3(0.0f);
            // The cross product gives a vertical axis at right angles to d. Near the forward axis
            // that product shrinks to nothing, so the right axis is used instead: d = (0, 0, 1)
            // would give zero with forward but (0, 1, 0) with right.
            const engine::Vector3 f = std::abs(glm::dot(d, engine::Vector3Forward)) < 0.99f
                                          ? engine::Normalized(glm::cross(d, engine::Vector3Forward))
                                          : engine::Normalized(glm::cross(d, engine::Vector3Right));
            // A target straight above or below leaves d at zero, and the head then keeps its
            // rotation.
            if (engine::SqrMagnitude(d) > 0.0f && engine::SqrMagnitude(f) > 0.0f) {
                // d is passed as the up direction, so it is the head's up axis, not its forward
                // axis, that points at the target.
                head->SetRotation(engine::LookRotation(f, d));
            }
        }
    }
    if (CanFire()) Fire();
}

void SkillBase::AfterUpdate() {
    // Runs while paused too: a new skill arms after its first late step.
    if (_delayShotTimer >= 0.0f) _delayShotTimer -= BetterTimer::DeltaTime();
}

void SkillBase::Fire() {
    const engine::Vector3 source = _barrel ? _barrel->Position() : GetBasePosition();
    FireTowards(source, _TargetPoint(source));
    _onFire.Raise();
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip),
                                 _isAi ? Projectile::AiAudioSource : std::string_view());
    // Every skill fires once: it stops looking at once and leaves at the end of the frame.
    _isPaused = true;
    // The whole skill object goes when there is one; otherwise just the object this component sits
    // on.
    engine::SceneObject* root = _skillObject ? _skillObject->GetSceneObject() : GetSceneObject();
    engine::Destroy(root);
}

void SkillBase::_PlayMuzzle() {
    engine::ParticleSystem* muzzle = _muzzleEffect.Get();
    if (!muzzle) return;
    // A muzzle that is still emitting matches neither branch and plays on without a restart.
    if (muzzle->IsPlaying() && !muzzle->IsEmitting()) {
        muzzle->StopAndClear();
    } else if (!muzzle->IsPlaying()) {
        muzzle->Play();
    }
}

const std::string& SkillBase::_SourceId() const {
    // Static, so the returned reference stays valid when there is no data.
    static const std::string none;
    return _data ? _data->Id : none;
}

Projectile* SkillBase::_Launch(ProjectilePool* pool, float damage, const engine::Vector3& source,
                               const engine::Vector3& target, float speed) {
    if (!pool) return nullptr;
    const DamageType type = _data ? _data->DamageType : DamageType::None;
    Projectile* projectile = pool->Get(damage, speed, _SourceId(), type, _isAi);
    if (!projectile) return nullptr;
    // The order matters: projectiles such as the rockets read their own position in SetTarget as
    // the start of the flight, and the object becomes active only once its path is set.
    projectile->GetTransform()->SetPosition(source);
    projectile->SetTarget(target);
    projectile->GetSceneObject()->SetActive(true);
    return projectile;
}

Projectile* SkillBase::_LaunchStun(ProjectilePool* pool, float damage, float stunTime, float stunMod,
                                   const engine::Vector3& source, const engine::Vector3& target) {
    if (!pool) return nullptr;
    const DamageType type = _data ? _data->DamageType : DamageType::None;
    // Stun shots fly at the fixed ProjectileSpeed rather than a speed from the caller; the stun's
    // time and strength go to the pool with the damage.
    Projectile* projectile = pool->Get(damage, ProjectileSpeed, stunTime, stunMod, _SourceId(), type, _isAi);
    if (!projectile) return nullptr;
    projectile->GetTransform()->SetPosition(source);
    projectile->SetTarget(target);
    projectile->GetSceneObject()->SetActive(true);
    return projectile;
}

ENGINE_TEMPLATE_FIELDS(SkillBase, fields) {
    fields.Add("_damage", &SkillBase::_damage)
        .Add("_blastRadius", &SkillBase::_blastRadius)
        .Add("_arcHeight", &SkillBase::_arcHeight)
        .Add("_detectionRange", &SkillBase::_detectionRange)
        .Add("_followTarget", &SkillBase::_followTarget)
        .Add("_followHead", &SkillBase::_followHead)
        .Add("_fireAudioClip", &SkillBase::_fireAudioClip)
        .Add("_muzzleEffect", &SkillBase::_muzzleEffect)
        .Add("_barrel", &SkillBase::_barrel)
        .AddEvent("_onFire", &SkillBase::_onFire);
}
