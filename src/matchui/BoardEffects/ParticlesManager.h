// ParticlesManager: emits single particles into a particle system with per-call overrides; a
// zero value of an override leaves the system's own value.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Particles.h"

class ParticlesManager {
public:
    struct EmissionParameter {
        engine::ParticleSystem* TargetSystem = nullptr;
        engine::Vector3 Position{0.0f};   // zero: the system's own position
        engine::Vector3 Direction{0.0f};  // zero: the shape's direction; else x the start speed
        bool ApplyShapeToPosition = false;
        float Size = 0.0f;                // 0 or less: the system's start size
        engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};  // all zero: the system's start colour
        int Count = 1;                    // at least one is emitted
    };

    static void EmitParticle(const EmissionParameter& parameter);

private:
    // One shared set of overrides, reused by every call.
    static inline engine::ParticleSystem::EmitOverrides _emitParams;
};
