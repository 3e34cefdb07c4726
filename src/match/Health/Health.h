// Health: the health of an enemy or of a destructible cell object. Every hit of a match lands
// here: it counts the quest values, rolls the crit, shows the damage number on the player's
// side, lowers the health and raises the events the owner turns into hit reactions and death.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Health/HealthOwner.h"

class EnemyBase;
class InteractableBase;
class StatusEffectsDataAsset;
struct DamageNumberTemplate;
namespace engine {
template <class T>
struct TemplateFieldsOf;
class SceneObject;
class Transform;
}  // namespace engine

class Health : public engine::Component, public EnemyHealthPort {
public:
    // A source containing this takes the hero's crit roll.
    static constexpr std::string_view HeroSourceMarker = "characters";
    // Style of every critical hit among the damage-number templates.
    static constexpr int CritStyleIndex = 5;

    // One floating damage number to show. The number effect belongs to the match interface,
    // which installs the presenter (through the text-effect pool); without one nothing shows.
    struct DamageNumber {
        const DamageNumberTemplate* style = nullptr;
        int styleIndex = 0;
        engine::Vector3 position;
        float amount = 0.0f;
        bool critical = false;
    };
    using DamageNumberPresenter = void (*)(const DamageNumber& number);
    static void SetDamageNumberPresenter(DamageNumberPresenter presenter);

    using HealthChangedEvent = engine::AtomicEvent<float, float>;
    using HealthChangedHandler = HealthChangedEvent::Handler;
    using SubscriptionId = HealthChangedEvent::SubscriptionId;

    // The death event's lists are made with the health (as its enemy is pooled), so that the
    // first bomb marks and flame sweeps on it in a hot frame allocate nothing.
    Health() { _onDeath.Reserve(DeathListenersAhead); }
    // A copy (a template instantiated) keeps the authored fields; subscribers stay with the
    // original.
    Health(const Health& other);

    void SetMaxHealth(float health) override;

    // The enemy's view of its health: its health changes reach EnemyBase::OnHealthChanged.
    float GetCurrentHealth() const override { return _currentHealth; }
    void SetAiTarget(bool aiTarget) override { SetAiMode(aiTarget); }
    void SubscribeChanged(EnemyBase* enemy) override;
    void UnsubscribeChanged(EnemyBase* enemy) override;
    // damageSource none: the hit is ignored (a weapon without a source id); "" is a source.
    void Damage(float damage, std::optional<std::string_view> damageSource, DamageType damageType);
    bool IsDead() const { return _currentHealth <= 0.0f; }

    // Called at once with (current, maximum) when the maximum is above 0.
    SubscriptionId SubscribeHealthChanged(HealthChangedHandler handler);
    void UnsubscribeHealthChanged(SubscriptionId id) { _onHealthChanged.Remove(id); }
    SubscriptionId SubscribeDeath(std::function<void()> handler) { return _onDeath.Add(std::move(handler)); }
    void UnsubscribeDeath(SubscriptionId id) { _onDeath.Remove(id); }
    engine::EventList<>& OnDamage() { return _onDamage; }

    void SetOverrideTarget(bool overrideTarget);
    void SetAiMode(bool mode) { _isAi = mode; }
    bool IsAiTarget() const { return _isAi; }

    // The owner links as the enemies' and cell objects' own classes (named where they are
    // complete); none when the owner is of the other kind.
    template <class TEnemy = ::EnemyBase>
    TEnemy* GetEnemyBase() const {
        return dynamic_cast<TEnemy*>(_enemyBase.Get());
    }
    template <class TInteractable = ::InteractableBase>
    TInteractable* GetInteractableBase() const {
        return dynamic_cast<TInteractable*>(_interactableBase.Get());
    }
    IHealthOwner* GetOwner() const { return _enemyBase ? _enemyBase.Get() : _interactableBase.Get(); }
    void SetEnemyBase(IHealthOwner* owner) { _enemyBase = owner; }
    void SetInteractableBase(IHealthOwner* owner) { _interactableBase = owner; }

    engine::Transform* SceneNode();

    float MaxHealth() const { return _maxHealth; }
    void SetMaxHealthValue(float value) { _maxHealth = value; }
    float CurrentHealth() const { return _currentHealth; }
    void SetCurrentHealth(float value) { _currentHealth = value; }

    // The counted "DamageBy-" value: half to even; none for an amount no counter can hold
    // (the revive's infinite hit), saturated beyond the counter's range.
    static std::optional<int> QuestAmount(float damage);

private:
    static constexpr std::size_t DeathListenersAhead = 8;
    SubscriptionId _enemySubscription = 0;  // the owning enemy's health-change handler
    friend struct engine::TemplateFieldsOf<Health>;

    void _ShowDamageNumber(float amount, bool critical, DamageType damageType);

    engine::Ref<IHealthOwner> _enemyBase;
    engine::Ref<IHealthOwner> _interactableBase;
    engine::Ref<engine::SceneObject> _overrideTargetIndicator;
    bool _isAi = false;
    engine::Ref<engine::Transform> _sceneNode;
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    HealthChangedEvent _onHealthChanged;
    engine::AtomicEvent<> _onDeath;
    engine::EventList<> _onDamage{"_onDamage"};
    std::shared_ptr<StatusEffectsDataAsset> _damageNumbers;
};
