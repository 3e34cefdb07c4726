// HexBoss: set-up in its colour, hit reactions and the break bursts.
#include "src/match/Bodies/HexBoss.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/match/Bodies/BossVisualManager.h"
#include "src/match/Bodies/HexBreakEffect.h"
#include "src/match/Pooling/PoolsManager.h"

namespace {

// Turns a boss's set-up, damage and death into colour and bursts. Setup stores the wave colour
// that later bursts use, OnHealthChanged chooses between death and hit feedback, and both effect
// methods end in Burst. Burst skips the effect when there is no pool or the pool gives none, and
// moves the object into place before activating and playing it.
void Burst(HexBreakEffectPool* pool, const engine::Color& color, const engine::Vector3& position) {
    HexBreakEffect* effect = pool ? pool->Get(color) : nullptr;
    if (!effect) return;
    effect->GetTransform()->SetPosition(position);
    effect->GetSceneObject()->SetActive(true);
    effect->Play();
}

}  // namespace

// The visual manager and the colour are not copied; Setup supplies both for the copy.
HexBoss::HexBoss(const HexBoss& other)
    : EnemyBase(other),
      _deathParticleOffset(other._deathParticleOffset),
      _playBossDeathEffect(other._playBossDeathEffect),
      _playBossHitEffect(other._playBossHitEffect) {}

void HexBoss::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                    float visibilityOverrideTime) {
    // Searched for only while the reference is empty, so a boss that is set up again keeps the one
    // it found.
    if (!_bossVisualManager) _bossVisualManager = GetSceneObject()->ComponentInChildren<BossVisualManager>(true);
    if (BossVisualManager* visuals = _bossVisualManager.Get()) visuals->ChangeColor(color);
    _color = color;
    SetAsBoss();
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
}

void HexBoss::OnHealthChanged(float currentHealth, float maxHealth) {
    if (currentHealth <= 0.0f) {
        // Returns right after this, so the killing hit plays no hit sound, hit burst or flash.
        _OnDeath();
        return;
    }
    // Full health gives no feedback: 100 of 100 does nothing here, while 60 of 100 plays the hit.
    if (currentHealth < maxHealth) {
        PlayHitAudio();
        PlayHitEffect();
        if (BossVisualManager* visuals = _bossVisualManager.Get()) visuals->RunHitEffect();
    }
}

void HexBoss::PlayHitEffect() {
    if (!ABShortcuts::GameplayEffectsOn() || !_playBossHitEffect) return;
    Burst(PoolsManager::HexBreakBossHitEffectPool(), _color, GetTransform()->Position() + _deathParticleOffset);
}

void HexBoss::PlayDeathEffect() {
    if (!ABShortcuts::GameplayEffectsOn()) return;
    // Unlike _playBossHitEffect, this flag only selects the pool: when it is false the death still
    // bursts, from the general one.
    HexBreakEffectPool* pool =
        _playBossDeathEffect ? PoolsManager::HexBreakBossDeathEffectPool() : PoolsManager::HexBreakEffectPool();
    Burst(pool, _color, GetTransform()->Position() + _deathParticleOffset);
}

ENGINE_TEMPLATE_FIELDS(HexBoss, fields) {
    fields.Inherit<EnemyBase>()
        .Add("_deathParticleOffset", &HexBoss::_deathParticleOffset)
        .Add("_playBossDeathEffect", &HexBoss::_playBossDeathEffect)
        .Add("_playBossHitEffect", &HexBoss::_playBossHitEffect)
        .Add("_bossVisualManager", &HexBoss::_bossVisualManager);
}
