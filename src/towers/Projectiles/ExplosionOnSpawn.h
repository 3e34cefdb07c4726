// ExplosionOnSpawn: an explosion with no flight, set off where it is placed (the drone discs
// spawn them): on its first physics step in play it hits every target of its side within its
// blast radius with its blast damage.
#pragma once

#include "engine/render/Particles.h"
#include "src/towers/Projectiles/Projectile.h"

class ExplosionOnSpawn : public Projectile {
public:
    ExplosionOnSpawn() = default;
    ExplosionOnSpawn(const ExplosionOnSpawn&) = default;

    void ReturnToPool() override;
    // It explodes where it stands; the point changes nothing.
    void SetTarget(const engine::Vector3& /*target*/) override {}
    void HitTarget() override;
    void PhysicsUpdate() override;

    void SetBlastRadius(float radius) { _blastRadius = radius; }
    void SetBlastDamage(float damage) { _blastDamage = damage; }
    float GetBlastRadius() const { return _blastRadius; }
    float GetBlastDamage() const { return _blastDamage; }
    bool HasExploded() const { return _hit; }

protected:
    friend struct engine::TemplateFieldsOf<ExplosionOnSpawn>;
    float _blastRadius = 1.0f;
    float _blastDamage = 0.0f;
    engine::Vector3 _startSize{1.0f};
    bool _hit = false;
    engine::Ref<engine::ParticleSystem> _explosionEffect;
};
