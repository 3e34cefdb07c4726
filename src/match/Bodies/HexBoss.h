// HexBoss: a boss with a swaying body (BossVisualManager) in its wave colour; hits flash the
// body and, with the gameplay effects on, break hex fragments off it.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/match/Bodies/BossVisualManager.h"
#include "src/match/Enemies/EnemyBase.h"

namespace engine {
template <class T>
struct TemplateFieldsOf;
}

class HexBoss : public EnemyBase {
public:
    HexBoss() = default;
    HexBoss(const HexBoss& other);

    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    void OnHealthChanged(float currentHealth, float maxHealth) override;
    void PlayDeathEffect() override;
    void PlayHitEffect();

    BossVisualManager* VisualManager() const { return _bossVisualManager.Get(); }
    const engine::Color& BossColor() const { return _color; }

    // ---- Template values ----
    engine::Vector3 _deathParticleOffset{0.0f};
    bool _playBossDeathEffect = true;
    bool _playBossHitEffect = true;

private:
    friend struct engine::TemplateFieldsOf<HexBoss>;

    engine::Ref<BossVisualManager> _bossVisualManager;  // found on the first set-up
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};
