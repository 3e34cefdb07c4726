// Health: the damage chain's landing point, the health events and the focus marker.
#include "src/match/Health/Health.h"

#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Paths/Path.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/match/Status/StatusEffectsDataAsset.h"

namespace {

// Shared by every Health; while it is null, _ShowDamageNumber returns without showing anything.
Health::DamageNumberPresenter g_damageNumberPresenter = nullptr;

// The counter keys are built in one reused buffer, so that a hit allocates nothing once the
// longest key of the match has been seen.
std::string& KeyBuffer() {
    // The next key overwrites this text, so a caller must be done with the reference before
    // another key is built.
    static std::string buffer;
    return buffer;
}

void AddQuestValue(std::string_view prefix, std::string_view source, int value) {
    GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater();
    if (!quests) return;
    std::string& key = KeyBuffer();
    key.assign(prefix);
    key.append(source);
    quests->AddQuestValue(key, value);
}

}  // namespace

void Health::SetDamageNumberPresenter(DamageNumberPresenter presenter) { g_damageNumberPresenter = presenter; }

// NaN and infinities give no amount, so Damage skips the counter for them. Ties go to the even
// number: 2.5 counts as 2, 3.5 as 4.
std::optional<int> Health::QuestAmount(float damage) {
    if (!std::isfinite(damage)) return std::nullopt;
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double rounded = std::nearbyint(static_cast<double>(damage));
    // Clamped before the cast, because converting a double outside the range of int is undefined
    // behavior.
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

// Listeners, the enemy's subscription id and the cached node are left out: a copy must not report
// to the enemy of its template or use its position.
Health::Health(const Health& other)
    : engine::Component(other),
      _enemyBase(other._enemyBase),
      _interactableBase(other._interactableBase),
      _overrideTargetIndicator(other._overrideTargetIndicator),
      _isAi(other._isAi),
      _maxHealth(other._maxHealth),
      _currentHealth(other._currentHealth),
      _onDamage(other._onDamage),
      _damageNumbers(other._damageNumbers) {
    _onDeath.Reserve(DeathListenersAhead);
}

// Refills to full and reports it with both values equal, so for a positive health the enemy sees
// neither a hit nor a death.
void Health::SetMaxHealth(float health) {
    if (!_damageNumbers) _damageNumbers = StatusEffectsDataAsset::GetFile();
    _maxHealth = health;
    _currentHealth = health;
    _onHealthChanged.Raise(health, health);
    SetOverrideTarget(false);
}

// A missing source drops the hit; an empty one still hurts but credits no kill. With 10 health,
// damage 4 and a multiplier of 2, the counter gets 4, the health loses 8 and 2 remain.
void Health::Damage(float damage, std::optional<std::string_view> damageSource, DamageType damageType) {
    if (!damageSource || _currentHealth <= 0.0f) return;
    const std::string_view source = *damageSource;

    // The counted damage is the value before the crit.
    if (const std::optional<int> counted = QuestAmount(damage))
        AddQuestValue(GameplayQuestsUpdater::DamageByPrefix, source, *counted);

    const auto [multiplier, critical] = source.find(HeroSourceMarker) != std::string_view::npos
                                            ? StatsManager::GetHeroCritStat(_isAi)
                                            : StatsManager::GetCritStat(_isAi);
    const float dealt = multiplier * damage;
    if (!_isAi) _ShowDamageNumber(dealt, critical, damageType);

    _currentHealth -= dealt;
    if (_currentHealth <= 0.0f) {
        // Set to 0 before the death listeners run, so a hit they cause stops at the check on top
        // and death is not raised twice.
        _currentHealth = 0.0f;
        _onDeath.Raise();
        if (!source.empty()) AddQuestValue(GameplayQuestsUpdater::EnemyKilledByPrefix, source, 1);
    } else {
        _onDamage.Raise();
    }
    // Comes after the death or damage event; on a kill it passes 0, which
    // EnemyBase::OnHealthChanged takes as death.
    _onHealthChanged.Raise(_currentHealth, _maxHealth);
}

void Health::_ShowDamageNumber(float amount, bool critical, DamageType damageType) {
    // A crit has its own style whatever the type. Otherwise type 1 takes style 0, and type 0 gives
    // -1, which shows no number.
    const int index = critical ? CritStyleIndex : static_cast<int>(damageType) - 1;
    if (!_damageNumbers || index < 0) return;
    const auto& styles = _damageNumbers->GetDamageNumbers();
    if (index >= static_cast<int>(styles.size()) || !g_damageNumberPresenter) return;
    engine::Transform* node = SceneNode();
    DamageNumber number;
    number.style = &styles[static_cast<std::size_t>(index)];
    number.styleIndex = index;
    number.position = node ? node->Position() : engine::Vector3Zero;
    number.amount = amount;
    number.critical = critical;
    g_damageNumberPresenter(number);
}

Health::SubscriptionId Health::SubscribeHealthChanged(HealthChangedHandler handler) {
    if (!handler) return 0;
    // A late subscriber learns the present state at once. Before a maximum is set it is not
    // called, since a health of 0 would read as a death.
    if (_maxHealth > 0.0f) handler(_currentHealth, _maxHealth);
    return _onHealthChanged.Add(std::move(handler));
}

void Health::SetOverrideTarget(bool overrideTarget) {
    if (engine::SceneObject* marker = _overrideTargetIndicator.Get()) marker->SetActive(overrideTarget);
}

engine::Transform* Health::SceneNode() {
    if (!_sceneNode) _sceneNode = GetTransform();
    return _sceneNode.Get();
}

// The quoted names are the keys of the template data; MaxHealth and CurrentHealth have no
// underscore, unlike their fields.
ENGINE_TEMPLATE_FIELDS(Health, fields) {
    fields.Add("_enemyBase", &Health::_enemyBase)
        .Add("_interactableBase", &Health::_interactableBase)
        .Add("_overrideTargetIndicator", &Health::_overrideTargetIndicator)
        .Add("_isAi", &Health::_isAi)
        .Add("MaxHealth", &Health::_maxHealth)
        .Add("CurrentHealth", &Health::_currentHealth)
        .AddEvent("_onDamage", &Health::_onDamage);
}

void Health::SubscribeChanged(EnemyBase* enemy) {
    // Only one enemy subscription is kept; dropping the old one first keeps a repeated call from
    // reporting each change twice.
    UnsubscribeChanged(enemy);
    if (!enemy) return;
    engine::Ref<EnemyBase> owner(enemy);
    _enemySubscription = SubscribeHealthChanged([owner](float current, float maximum) {
        if (EnemyBase* alive = owner.Get()) alive->OnHealthChanged(current, maximum);
    });
}

// Drops the stored subscription whichever enemy is passed; the zeroed id makes a second call do
// nothing.
void Health::UnsubscribeChanged(EnemyBase* /*enemy*/) {
    if (_enemySubscription) UnsubscribeHealthChanged(_enemySubscription);
    _enemySubscription = 0;
}
