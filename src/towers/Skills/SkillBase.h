// SkillBase: the behaviour of a placed skill. It reads its stats from the skill's design data
// at the player's gadget level, waits for an enemy of its own side within its detection range,
// turns toward it, fires once and removes its skill object. The kinds (SkillKinds.h) differ in
// what they launch and which stats they read.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/board/Skills/SkillBehaviourLink.h"

class Health;
class Projectile;
class ProjectilePool;
class SkillData;
class SkillObject;
namespace engine {
class ParticleSystem;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class SkillBase : public engine::Component, public SkillBehaviourLink {
public:
    // Every projectile of a skill flies at this speed.
    static constexpr float ProjectileSpeed = 3.0f;

    SkillBase() = default;
    SkillBase(const SkillBase&) = default;

    // ---- SkillBehaviourLink ----
    void Setup(SkillObject& skillObject) override;
    void SetData(std::shared_ptr<SkillData> data) override;
    void SetAiMode(bool isAi) override { _isAi = isAi; }
    void SetPause(bool pause) override;
    bool IsPaused() const override { return _isPaused; }
    void SetDamage(float damage) override { _damage = damage; }
    void SetBlastRadius(float blastRadius) override { _blastRadius = blastRadius; }

    void SetLevel(int level);
    int GetLevel() const { return _level; }
    const std::shared_ptr<SkillData>& GetData() const { return _data; }
    bool IsAi() const { return _isAi; }

    // Stats with the side's run statistics.
    float GetDamage() const;
    float GetSkillBlastRadius() const;
    float GetRange() const;
    float GetDetectionRange() const { return _detectionRange; }
    float GetAmount() const { return _amount; }
    float GetArcHeight() const { return _arcHeight; }
    Health* CurrentTarget() const;
    bool HasTarget() const;

    void SetArcHeight(float arcHeight) { _arcHeight = arcHeight; }
    void SetRange(float range) { _range = range; }
    void SetDetectionRange(float detectionRange) { _detectionRange = detectionRange; }
    void SetAmount(float amount) { _amount = amount; }

    // The point distances and launches are measured from.
    engine::Vector3 GetBasePosition() const;

    void Update() override;
    void AfterUpdate() override;

protected:
    friend struct engine::TemplateFieldsOf<SkillBase>;

    virtual void OnSkillPaused() {}
    // Reads the shared stats, then the kind's own (_RefreshKind) at the gadget level.
    virtual void RefreshData();
    virtual void _RefreshKind(const SkillData& /*data*/, int /*level*/) {}
    virtual bool CanFire();
    virtual Health* FindTarget();
    // Launches toward the target point, raises _onFire, plays the sound and removes the skill.
    virtual void Fire();
    // Where the strike lands: the source itself, except for the shrapnel, which aims.
    virtual engine::Vector3 _TargetPoint(const engine::Vector3& source) const { return source; }
    virtual void FireTowards(const engine::Vector3& source, const engine::Vector3& target) = 0;

    // The muzzle effect's restart, the first step of every launch.
    void _PlayMuzzle();
    // A projectile from the pool in the basic or stun form, placed, aimed and activated; none
    // without a pool.
    Projectile* _Launch(ProjectilePool* pool, float damage, const engine::Vector3& source,
                        const engine::Vector3& target, float speed = ProjectileSpeed);
    Projectile* _LaunchStun(ProjectilePool* pool, float damage, float stunTime, float stunMod,
                            const engine::Vector3& source, const engine::Vector3& target);
    // The source id and damage type every launch carries.
    const std::string& _SourceId() const;
    engine::Transform* _Head();

    engine::Ref<SkillObject> _skillObject;
    std::shared_ptr<SkillData> _data;
    int _level = 0;
    bool _isPaused = false;
    bool _isAi = false;
    float _damage = 0.0f;
    float _blastRadius = 0.0f;
    float _arcHeight = 0.0f;
    float _range = 0.0f;
    float _detectionRange = 0.0f;
    float _amount = 0.0f;
    bool _followTarget = true;
    engine::Ref<engine::Transform> _followHead;
    engine::Ref<Health> _currentTarget;
    float _delayShotTimer = 0.0f;
    // Template values.
    std::string _fireAudioClip;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::Transform> _barrel;
    engine::EventList<> _onFire{"_onFire"};
};
