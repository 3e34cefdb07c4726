// RocketBarrageProjectile: the rocket that climbs to a random point beside its launcher, turns
// toward its target and dives onto it at ground height, exploding on every target of its side
// within its blast radius. Its flight runs on frame time.
#pragma once

#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Particles.h"
#include "src/towers/Projectiles/Projectile.h"

class RocketBarrageProjectile : public Projectile {
public:
    // The turn at the peak lasts this long; the climb takes this share of the flight time.
    static constexpr float TurnTime = 0.25f;
    static constexpr float PeakShare = 0.3f;

    RocketBarrageProjectile() = default;
    RocketBarrageProjectile(const RocketBarrageProjectile&) = default;

    void ReturnToPool() override;
    void SetTarget(const engine::Vector3& target) override;
    void HitTarget() override;
    void Update() override;

    void SetBlastRadius(float radius) { _blastRadius = radius; }
    float GetBlastRadius() const { return _blastRadius; }
    const engine::Vector3& GetArcPeak() const { return _arcPeak; }
    float GetTimeToTarget() const { return _timeToTarget; }
    bool HasExploded() const { return _hit; }

protected:
    friend struct engine::TemplateFieldsOf<RocketBarrageProjectile>;
    void _Face(const engine::Vector3& point);

    engine::Curve _animationCurveX = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    engine::Curve _animationCurveY = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    engine::Curve _animationCurveRotateToTarget = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector3 _start{0.0f};
    engine::Vector3 _arcPeak{0.0f};
    engine::Vector3 _target{0.0f};
    float _timeToTarget = 0.0f;
    float _elapsedTime = 0.0f;
    float _peakTime = 0.0f;
    float _peakTimer = -1.0f;
    float _hangTime = 0.0f;
    float _hangTimer = -1.0f;
    float _blastRadius = 1.0f;
    engine::Vector3 _startSize{1.0f};
    engine::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _hit = false;
    std::vector<engine::Ref<engine::SceneObject>> _art;
    engine::Ref<engine::ParticleSystem> _explosionEffect;
    engine::Ref<engine::ParticleSystem> _targetingEffect;
};
