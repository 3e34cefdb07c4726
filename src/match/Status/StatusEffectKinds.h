// The status effect kinds: a slow, damage over time, and a bomb fired when the target dies.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Status/StatusEffect.h"

class StatusEffect_Slow final : public StatusEffect {
public:
    StatusEffect_Slow() : StatusEffect(Kind::Slow) {}
    StatusEffect_Slow(const StatusEffect_Slow&) = default;

    // slowMod is the speed factor: below 1 slows.
    void Setup(float slowMod) { _slowModifier = slowMod; }
    float GetSlowModifier() const { return _slowModifier; }
    float GetStatusStrength() const override { return 1.0f / _slowModifier; }
    float GetStatusParameters() override { return _slowModifier; }

private:
    friend struct engine::TemplateFieldsOf<StatusEffect_Slow>;
    float _slowModifier = 1.0f;
};

class StatusEffect_TickDamage final : public StatusEffect {
public:
    StatusEffect_TickDamage() : StatusEffect(Kind::TickDamage) {}
    StatusEffect_TickDamage(const StatusEffect_TickDamage&) = default;

    // The first tick comes one interval after the start.
    void Setup(float tickDamage, float tickRate);
    float GetDamage() const { return _tickDamage; }
    float GetStatusStrength() const override { return _tickDamage; }
    // The tick due this frame on frame game time, else 0.
    float GetStatusParameters() override;

private:
    friend struct engine::TemplateFieldsOf<StatusEffect_TickDamage>;
    float _tickDamage = 0.0f;
    float _tickRate = 0.0f;
    float _damageTimer = 0.0f;
};

class StatusEffect_ExplodeOnDeath : public StatusEffect {
public:
    // What the bomb pool is asked for and how the bomb is placed. The bomb projectile and its
    // pool's Get belong to the towers' library, which installs the launcher; without one the
    // trigger still ends the effect but fires nothing.
    struct BombShot {
        engine::Vector3 source;
        engine::Vector3 target;
        float damage = 0.0f;
        float speed = BombSpeed;
        std::string_view sourceId;
        DamageType damageType = DamageType::None;
        bool aiMode = false;
        float blastRadius = 0.0f;
        float arcHeight = BombArcHeight;
    };
    using BombLauncher = void (*)(const BombShot& shot);
    static void SetBombLauncher(BombLauncher launcher);

    static constexpr float BombSpeed = 3.0f;
    static constexpr float BombArcHeight = 0.1f;

    StatusEffect_ExplodeOnDeath() : StatusEffect(Kind::ExplodeOnDeath) {}
    // A copy holds no death subscription of its own.
    StatusEffect_ExplodeOnDeath(const StatusEffect_ExplodeOnDeath& other);

    // Binds the effect to the owner's death and takes its side.
    void Setup(IHealthOwner* enemy, float blastRadius, float damage);
    // The bomb's damage after the run statistics.
    float GetDamage() const;
    float GetBlastRadius() const { return _blastRadius; }
    float GetStatusStrength() const override { return _damage; }
    float GetStatusParameters() override { return _damage; }

    virtual void FireTowards(const engine::Vector3& source, const engine::Vector3& target);

    void OnDestroy() override;

protected:
    void _OnEffectEnded() override;

private:
    friend struct engine::TemplateFieldsOf<StatusEffect_ExplodeOnDeath>;
    void _TriggerBomb();
    void _DropDeathSubscription();

    float _blastRadius = 0.0f;
    float _damage = 0.0f;
    engine::Ref<IHealthOwner> _enemyBase;
    engine::Ref<Health> _subscribedHealth;
    Health::SubscriptionId _deathSubscription = 0;
};
