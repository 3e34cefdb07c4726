// MergeEffect: the pooled particle burst the board plays where two pieces merge, which goes
// back to its pool when its particles are done; MergeEffectPool, its pool.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Particles.h"
#include "src/match/Pooling/PoolObject.h"
#include "src/match/Pooling/SerializedPool.h"

class MergeEffect : public PoolObject {
public:
    MergeEffect() = default;
    MergeEffect(const MergeEffect&) = default;

    // Plays the burst with its children.
    void Play();
    // When the burst is known and playing: stops it with its children and clears its particles.
    void Stop();

    void OnParticlesStopped() override;

protected:
    friend struct engine::TemplateFieldsOf<MergeEffect>;

    // Finds the burst on the same object when the template leaves it unset.
    void _Validate();

    engine::Ref<engine::ParticleSystem> _particleSystem;
};

class MergeEffectPool : public SerializedPool {
public:
    // A flash at the position, active and playing; none without a template.
    MergeEffect* Get(const engine::Vector3& position);

protected:
    // A flash handed back early stops and clears its particles.
    void OnReturnedToPool(PoolObject* obj) override;
};
