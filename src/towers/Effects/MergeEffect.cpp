// MergeEffect: playing, stopping and the hand-back when the burst ends; its pool's Get.
#include "src/towers/Effects/MergeEffect.h"

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"

// Takes a pooled burst through one use: the pool's Get places, activates and plays it, and the end
// of its particles sends it back. A burst handed back while still playing is stopped by the pool.
void MergeEffect::_Validate() {
    if (!_particleSystem) _particleSystem = GetSceneObject()->GetComponent<engine::ParticleSystem>();
}

void MergeEffect::Play() {
    _Validate();
    if (engine::ParticleSystem* effect = _particleSystem.Get()) effect->Play(true);
}

void MergeEffect::Stop() {
    engine::ParticleSystem* effect = _particleSystem.Get();
    // A burst that has already ended by itself is left alone.
    if (effect && effect->IsPlaying()) effect->StopAndClear(true);
}

void MergeEffect::OnParticlesStopped() {
    // While the application shuts down the pools go with the scene.
    if (!engine::App::IsQuitting()) ReturnToPool();
}

MergeEffect* MergeEffectPool::Get(const engine::Vector3& position) {
    auto* flash = dynamic_cast<MergeEffect*>(ObjectPool::Get());
    // Also null when the pooled object is not a MergeEffect.
    if (!flash) return nullptr;
    // Placed before it is activated and played, so that no particle starts at the spot of its
    // previous use.
    flash->GetTransform()->SetPosition(position);
    flash->GetSceneObject()->SetActive(true);
    flash->Play();
    return flash;
}

void MergeEffectPool::OnReturnedToPool(PoolObject* obj) {
    if (auto* flash = dynamic_cast<MergeEffect*>(obj)) flash->Stop();
}

ENGINE_TEMPLATE_FIELDS(MergeEffect, fields) {
    fields.Inherit<PoolObject>().Add("_particleSystem", &MergeEffect::_particleSystem);
}

ENGINE_TEMPLATE_FIELDS(MergeEffectPool, fields) { fields.Inherit<SerializedPool>(); }
