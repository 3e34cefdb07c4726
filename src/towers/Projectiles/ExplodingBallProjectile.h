// ExplodingBallProjectile: a straight shot whose impact deals its direct hit and then a blast;
// RicochetExplodingBallProjectile, which fans out new balls after its blast.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Particles.h"
#include "src/towers/Projectiles/Projectile.h"

class ExplodingBallProjectile : public Projectile, public engine::ContactReceiver {
public:
    ExplodingBallProjectile() = default;
    ExplodingBallProjectile(const ExplodingBallProjectile&) = default;

    void ReturnToPool() override;
    void SetTarget(const engine::Vector3& target) override;
    // Explodes once, unless the blast damage is 0 (a plain ball: back to the pool) or a pierce
    // is left (used up; it flies on).
    void HitTarget() override;

    void SetBlastRadius(float radius) { _blastRadius = radius; }
    void SetBlastDamage(float damage) { _blastDamage = damage; }
    float GetBlastRadius() const { return _blastRadius; }
    float GetBlastDamage() const { return _blastDamage; }
    bool HasExploded() const { return _hit; }

    void PhysicsUpdate() override { _StraightStep(); }
    void OnContactEnter(engine::Collider& other) override;

protected:
    friend struct engine::TemplateFieldsOf<ExplodingBallProjectile>;

    // After the blast, at the explosion point.
    virtual void _AfterExplosion(const engine::Vector3& /*point*/) {}

    float _blastRadius = 1.0f;
    float _blastDamage = 0.0f;
    engine::Vector3 _startSize{1.0f};
    bool _hit = false;
    std::vector<engine::Ref<engine::SceneObject>> _art;
    engine::Ref<engine::ParticleSystem> _explosionEffect;
};

class RicochetExplodingBallProjectile : public ExplodingBallProjectile {
public:
    // The balls of the fan fly at this speed, in these colours.
    static constexpr float RicochetSpeed = 6.0f;
    static constexpr engine::Color RicochetColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color RicochetTrailColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    RicochetExplodingBallProjectile() = default;
    RicochetExplodingBallProjectile(const RicochetExplodingBallProjectile&) = default;

    void SetTarget(const engine::Vector3& target) override;
    void SetNumberOfRicochets(int count) { _numberOfRicochets = count; }
    // Degrees.
    void SetSpread(float spread) { _spread = spread; }

protected:
    friend struct engine::TemplateFieldsOf<RicochetExplodingBallProjectile>;

    void _AfterExplosion(const engine::Vector3& point) override;

    int _numberOfRicochets = 3;
    float _spread = 30.0f;
    engine::Vector3 _ricochetDirection{0.0f};
};
