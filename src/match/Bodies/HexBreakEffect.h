// HexBreakEffect: a pooled burst of hex fragments (an enemy stack breaking, a boss hit or death,
// a cell object breaking); it returns to its pool once its particles have stopped.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "src/match/Pooling/ObjectPool.h"

namespace engine {
class ParticleSystem;
}

class HexBreakEffect : public PoolObject {
public:
    HexBreakEffect() = default;
    HexBreakEffect(const HexBreakEffect& other) : PoolObject(other) {}

    // Plays the burst with the systems below it.
    void Play();
    // The start colour of the fragments.
    void SetColor(const engine::Color& color);
    // Stops emitting and clears what is flying (the pool calls it on return).
    void Stop();

    void OnParticlesStopped() override;

private:
    // Found on first use, on the effect's object or below it.
    engine::ParticleSystem* _Particles();

    engine::Ref<engine::ParticleSystem> _particleSystem;
};
