// The three death blasts that dying bomb enemies and destroyed bomb barrels set off where they
// stand: a bomb (ExplosiveBlast), a bomb with burning ground (FireBlast) and a freezing blast
// that slows (FreezeBlast). Each holds its owner's authored values, with the rule by which a
// skill or a cell replaces them, and sets off its projectiles from their pools; the enemies and
// the barrels are both built on them. The projectiles land at once and hit only targets of the
// owner's side, each blast with its own projectile, so a blast that kills another bomb carrier
// keeps its own results while the second blast goes off.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/EventList.h"
#include "engine/math/Vector.h"

// Every death blast's projectiles are taken with this speed and thrown this high.
struct DeathBlast {
    static constexpr float Speed = 3.0f;
    static constexpr float ArcHeight = 0.1f;
};

class ExplosiveBlast {
public:
    static constexpr std::string_view SourceId = "interactable.explosive";

    explicit ExplosiveBlast(float blastRadius) : _blastRadius(blastRadius) {}

    // Each value above 0 replaces its field.
    void SetupSkill(float damage, float radius);
    // A bomb of type None with the given damage and the own radius, then _onFire.
    void SetOff(const engine::Vector3& at, float damage, bool aiMode);
    void TriggerFireEvent() { _onFire.Raise(); }

    float _damage = 500.0f;
    float _blastRadius;
    std::string _sourceId{SourceId};
    engine::EventList<> _onFire{"_onFire"};
};

class FireBlast {
public:
    static constexpr std::string_view SourceId = "interactable.firebomb";

    explicit FireBlast(float tickBlastRadius) : _tickBlastRadius(tickBlastRadius) {}

    // damage >= 0 replaces damage and blast radius together (a radius of -1 with it makes a
    // bomb that reaches nothing); each other value replaces its field when >= 0.
    void SetupSkill(float damage, float radius, float tickDamage, float tickRate, float hangTime, float tickTime,
                    float tickRadius);
    // A bomb of type Fire with the given damage and radius, then burning ground with the given
    // tick damage and the own tick values, then _onFire.
    void SetOff(const engine::Vector3& at, float damage, float blastRadius, float tickDamage, bool aiMode);
    void TriggerFireEvent() { _onFire.Raise(); }

    float _damage = 100.0f;
    float _tickDamage = 35.0f;
    float _tickRate = 0.4f;
    float _tickTime = 4.0f;
    float _hangTime = 10.0f;
    float _blastRadius = 3.0f;
    float _tickBlastRadius;
    std::string _sourceId{SourceId};
    engine::EventList<> _onFire{"_onFire"};
};

class FreezeBlast {
public:
    static constexpr std::string_view SourceId = "interactable.freeze";

    FreezeBlast(float blastRadius, float stunMod) : _blastRadius(blastRadius), _stunMod(stunMod) {}

    // Each value >= 0 replaces its field.
    void SetupSkill(float damage, float radius, float stunTime, float stunMod);
    // A freeze blast of type Freeze with the given damage and the own radius and slow, then
    // _onFire.
    void SetOff(const engine::Vector3& at, float damage, bool aiMode);
    void TriggerFireEvent() { _onFire.Raise(); }

    float _damage = 50.0f;
    float _blastRadius;
    float _stunTime = 4.0f;
    // The speed factor of the slow.
    float _stunMod;
    std::string _sourceId{SourceId};
    engine::EventList<> _onFire{"_onFire"};
};
