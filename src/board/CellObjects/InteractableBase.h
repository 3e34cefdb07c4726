// InteractableBase: an object standing on a board cell instead of a piece (a cash crate, an
// obstacle, a barrel, an ad blocker). Its cell creates it at set-up and gives it a health; a
// destructible one takes hits and status effects like an enemy, and when its health runs out it
// runs its own death action, frees its cell and disappears.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Status/StatusEffectsSolver.h"

class CellBehaviour;
class StatusEffectsSolver;
namespace engine {
class DrawOrderGroup;
class SceneObject;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class InteractableBase : public engine::Component, public IHealthOwner {
public:
    // The audio output of the rival's sounds; the player's play on the default one.
    static constexpr std::string_view AiAudioSource = "AIEffects";
    // The child that carries the health bar when none is authored.
    static constexpr std::string_view HealthIndicatorName = "Health";

    // One hex-break burst to play. The burst effect and its pool's Get belong to the enemy
    // bodies, whose library installs the player; without one no burst shows.
    struct DeathBurst {
        bool interactablePool = false;  // the cell objects' own burst pool (GameplayEffects on)
        engine::Color color;
        engine::Vector3 position;
    };
    using DeathBurstPlayer = void (*)(const DeathBurst& burst);
    static void SetDeathBurstPlayer(DeathBurstPlayer player);

    InteractableBase() = default;
    // A copy (a template instantiated) keeps the authored values; its cell and subscriptions
    // are its own.
    InteractableBase(const InteractableBase& other);

    // Binds the cell and takes its side and draw order; health above 0 becomes the maximum
    // health, 0 or less makes the object indestructible (infinite health, no bar).
    void Setup(CellBehaviour* cell, float health);

    // The kind's death action: the light haptic, the death sound and the burst in the base.
    virtual void OnDeath();
    virtual void PlayDeathEffect();
    void PlayDeathAudio();

    // Status effects, forwarded to the solver (the source is the projectile or weapon).
    bool CanAddStatus(const engine::Component* source) const;
    void UpdateStatus(const engine::Component* source, float statusTime);

    void SetAiMode(bool mode);
    bool IsAiTarget() const { return _aiInteractable; }
    Health* GetHealth() const override { return _health.Get(); }
    StatusEffectsSolver* GetStatusEffectsSolver() const override { return _statusEffectsSolver.Get(); }
    bool IsAi() const override { return _aiInteractable; }
    CellBehaviour* GetCell() const;
    bool IsInit() const { return _init; }
    // Dead or removed: its cell is free and the object inactive.
    bool IsRemoved() const { return _removed; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- template values ----
    engine::Ref<Health> _health;
    engine::Ref<engine::SceneObject> _healthIndicator;
    engine::Ref<engine::DrawOrderGroup> _sortingGroup;
    bool _playDeathEffect = true;
    engine::Color _deathEffectColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector3 _deathEffectOffset{0.0f};
    std::string _onDeathAudioClip;

protected:
    friend struct engine::TemplateFieldsOf<InteractableBase>;

    // Frees the cell (an ad blocker all of its cells) and deactivates the object.
    virtual void _Remove();
    // The position the death effects start from: the health's node, else the object's.
    engine::Vector3 _EffectPosition();

    engine::Ref<StatusEffectsSolver> _statusEffectsSolver;
    bool _aiInteractable = false;
    engine::Ref<CellBehaviour> _cell;
    bool _init = false;

private:
    void _OnHealthChanged(float currentHealth, float maxHealth);

    bool _removed = false;
    Health::SubscriptionId _healthSubscription = 0;
};
