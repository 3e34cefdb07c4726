// Single-particle emission with per-call overrides.
#include "src/matchui/BoardEffects/ParticlesManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns one request into overrides for the target system and emits with them. The overrides are
// shared between calls, so every branch either sets its value or resets it; otherwise one call's
// value would leak into the next. The limit is compared with squared lengths, so vectors shorter
// than about 0.00001 count as zero.
constexpr float ZeroSquared = 1e-10f;

bool IsZero(const engine::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z < ZeroSquared; }
bool IsZero(const engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < ZeroSquared; }

// The colour as 8-bit channels.
float ToByte(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }

}  // namespace

void ParticlesManager::EmitParticle(const EmissionParameter& parameter) {
    engine::ParticleSystem* system = parameter.TargetSystem;
    if (!system) return;
    if (IsZero(parameter.Position))
        _emitParams.position.reset();
    else
        _emitParams.position = parameter.Position;
    if (IsZero(parameter.Direction))
        _emitParams.velocity.reset();
    else
        _emitParams.velocity = parameter.Direction * system->startSpeed.Constant();
    // Alpha counts as well, so opaque black is a real override. Channels are snapped to 8-bit
    // steps: 0.5 becomes 128/255.
    if (IsZero(parameter.Color))
        _emitParams.startColor.reset();
    else
        _emitParams.startColor = engine::Color(ToByte(parameter.Color.r), ToByte(parameter.Color.g),
                                               ToByte(parameter.Color.b), ToByte(parameter.Color.a));
    if (parameter.Size <= 0.0f)
        _emitParams.startSize.reset();
    else
        _emitParams.startSize = parameter.Size;
    _emitParams.applyShapeToPosition = parameter.ApplyShapeToPosition;
    system->Emit(std::max(parameter.Count, 1), _emitParams);
}
