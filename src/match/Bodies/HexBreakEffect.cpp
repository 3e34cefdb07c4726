// HexBreakEffect: the burst's play, colour, stop and return.
#include "src/match/Bodies/HexBreakEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"

// Runs one pooled particle burst. The particle system is looked up among the children on first use
// and then kept, and without one the calls do nothing. Once started by Play, the burst ends in
// OnParticlesStopped, which returns the object to its pool.
engine::ParticleSystem* HexBreakEffect::_Particles() {
    if (!_particleSystem) _particleSystem = GetSceneObject()->ComponentInChildren<engine::ParticleSystem>(true);
    return _particleSystem.Get();
}

void HexBreakEffect::Play() {
    if (engine::ParticleSystem* particles = _Particles()) particles->Play(true);
}

void HexBreakEffect::SetColor(const engine::Color& color) {
    if (engine::ParticleSystem* particles = _Particles()) particles->startColor = color;
}

void HexBreakEffect::Stop() {
    engine::ParticleSystem* particles = _Particles();
    if (particles && particles->IsPlaying()) particles->StopAndClear(true);
}

// Code that plays a burst needn't hand it back.
void HexBreakEffect::OnParticlesStopped() { ReturnToPool(); }

ENGINE_TEMPLATE_FIELDS(HexBreakEffect, fields) { fields.Inherit<PoolObject>(); }
