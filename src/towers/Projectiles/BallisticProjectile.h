// BallisticProjectile: what the projectiles thrown on an arc share: the arc to a point on the
// ground, the flight on physics steps, the explosion effect that freezes with the match, and
// the hand-back once the landing's effect is over. The kinds add what they do where they land.
#pragma once

#include <vector>

#include "engine/math/Curve.h"
#include "engine/render/Particles.h"
#include "src/towers/Projectiles/Projectile.h"

class BombProjectile;
class CoinsBombProjectile;
class SlowProjectile;
class TickDamageBombProjectile;
class PoisonBombProjectile;
class TickDamageSkill;
class SkillProjectile;

class BallisticProjectile : public Projectile {
public:
    static constexpr float DefaultArcHeight = 5.0f;
    static constexpr float DefaultGravity = 9.81f;

    BallisticProjectile() = default;
    BallisticProjectile(const BallisticProjectile&) = default;

    void ReturnToPool() override;
    // Starts the arc from the current position: its peak stands _arcHeight above the higher of
    // the two ends, and it lasts the arc's time divided by Speed.
    void SetTarget(const engine::Vector3& target) override;

    void SetArcHeight(float arcHeight) { _arcHeight = arcHeight; }
    // The blast radius, or the radius of a lingering cloud or area.
    void SetBlastRadius(float radius) { _blastRadius = radius; }
    float GetBlastRadius() const { return _blastRadius; }
    float GetArcHeight() const { return _arcHeight; }
    // The arc's time at Speed 1 (T) and its start velocity.
    float GetTotalTime() const { return _totalTime; }
    const engine::Vector3& GetInitialVelocity() const { return _initialVelocity; }
    bool HasLanded() const { return _hit; }

    void PhysicsUpdate() override;

protected:
    friend struct engine::TemplateFieldsOf<BallisticProjectile>;
    // Each kind registers the radius under its own name.
    friend struct engine::TemplateFieldsOf<BombProjectile>;
    friend struct engine::TemplateFieldsOf<CoinsBombProjectile>;
    friend struct engine::TemplateFieldsOf<SlowProjectile>;
    friend struct engine::TemplateFieldsOf<TickDamageBombProjectile>;
    friend struct engine::TemplateFieldsOf<PoisonBombProjectile>;
    friend struct engine::TemplateFieldsOf<TickDamageSkill>;
    friend struct engine::TemplateFieldsOf<SkillProjectile>;

    // Before the flight: the effect sized by the radius (the skill drop shows its icon instead).
    virtual void _PrepareLanding();
    // Each flying step after the move (the bomb's spin).
    virtual void _FlightStep() {}
    // Each physics step after landing while the match plays (the lingering kinds tick here).
    virtual void _LandedStep() {}
    // Whether the end of the landing's effect hands the projectile back, and how long one
    // without an effect stays after landing before it goes back.
    virtual bool _ReturnsWithEffect() const { return true; }
    virtual float _LingerTime() const { return 0.0f; }

    void _ShowArt(bool shown);
    void _PlayEffect();

    float _arcHeight = DefaultArcHeight;
    engine::Curve _easingCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _gravity = DefaultGravity;
    engine::Vector3 _start{0.0f};
    engine::Vector3 _target{0.0f};
    engine::Vector3 _initialVelocity{0.0f};
    float _time = 0.0f;
    float _totalTime = 0.0f;
    bool _hit = false;
    float _blastRadius = 1.0f;
    engine::Vector3 _startSize{1.0f};
    std::vector<engine::Ref<engine::SceneObject>> _art;
    engine::Ref<engine::ParticleSystem> _explosionEffect;

private:
    void _Fly();
    // Game time since landing, while the match played.
    float _landedTime = 0.0f;
};
