// RocketProjectile: the rocket that flies a sideways-curved line to its target point, sped up
// along a curve, and explodes there on every target of its side within its blast radius; and
// its variants: RocketProjectile_Rad also leaves a burning ground area, FireworksProjectile
// colours its explosion.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/render/Particles.h"
#include "src/towers/Projectiles/Projectile.h"

class RocketProjectile : public Projectile {
public:
    RocketProjectile() = default;
    RocketProjectile(const RocketProjectile&) = default;

    void ReturnToPool() override;
    void SetTarget(const engine::Vector3& target) override;
    void HitTarget() override;
    void PhysicsUpdate() override;

    void SetBlastRadius(float radius) { _blastRadius = radius; }
    void SetArcHeight(float height) { _arcHeight = height; }
    // Fixes the curve side for the next flight: 0 left, anything else right.
    void OverRideDirection(int direction);

    float GetBlastRadius() const { return _blastRadius; }
    float GetArcHeight() const { return _arcHeight; }
    float GetTimeToTarget() const { return _timeToTarget; }
    const engine::Vector3& GetTargetPoint() const { return _target; }
    bool CurvesRight() const { return _right; }
    bool HasExploded() const { return _hit; }

protected:
    friend struct engine::TemplateFieldsOf<RocketProjectile>;
    // The explosion itself, once: the area hit, the sound, the art hidden, the effect played.
    void _Explode();

    engine::Curve _speedChange = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    float _arcHeight = 0.0f;
    engine::Vector3 _start{0.0f};
    engine::Vector3 _target{0.0f};
    float _timeToTarget = 0.0f;
    float _elapsedTime = 0.0f;
    float _blastRadius = 1.0f;
    engine::Vector3 _startSize{1.0f};
    bool _overrideDirection = false;
    bool _right = false;
    bool _hit = false;
    std::vector<engine::Ref<engine::SceneObject>> _art;
    engine::Ref<engine::ParticleSystem> _explosionEffect;
};

class RocketProjectile_Rad : public RocketProjectile {
public:
    static constexpr float GroundAreaSpeed = 3.0f;

    RocketProjectile_Rad() = default;
    RocketProjectile_Rad(const RocketProjectile_Rad&) = default;

    // Leaves its ground area where it explodes, then explodes.
    void HitTarget() override;
    // The ground area it leaves, taken and filled, still inactive.
    Projectile* GetRadProjectile();

    void SetTickRate(float tickRate) { _tickRate = tickRate; }
    void SetHangTime(float hangTime) { _hangTime = hangTime; }
    void SetTickTime(float tickTime) { _tickTime = tickTime; }
    void SetTickDamage(float tickDamage) { _tickDamage = tickDamage; }
    float GetTickRate() const { return _tickRate; }
    float GetHangTime() const { return _hangTime; }
    float GetTickTime() const { return _tickTime; }
    float GetTickDamage() const { return _tickDamage; }

protected:
    friend struct engine::TemplateFieldsOf<RocketProjectile_Rad>;
    float _tickDamage = 0.0f;
    float _tickTime = 0.0f;
    float _hangTime = 0.0f;
    float _tickRate = 0.5f;
};

class FireworksProjectile : public RocketProjectile {
public:
    FireworksProjectile() = default;
    FireworksProjectile(const FireworksProjectile&) = default;

    // The explosion's particles start in the colour, paling to white in steps.
    void SetExplosionColor(const engine::Color& color);
};
