// The status effect kinds.
#include "src/match/Status/StatusEffectKinds.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/match/Stats/StatsManager.h"

namespace {
// Times the damage ticks, fires the bombs and lists the template fields of the three kinds. A tick
// effect counts down whenever its parameters are read, so the reader's pace drives it. A bomb
// effect waits on its target's death, which fires one shot through the launcher shared by every
// bomb and then ends the effect. The death callback holds a bare pointer to the effect, so ending
// and destruction both unsubscribe first.
StatusEffect_ExplodeOnDeath::BombLauncher g_bombLauncher = nullptr;
}  // namespace

void StatusEffect_TickDamage::Setup(float tickDamage, float tickRate) {
    _tickDamage = tickDamage;
    _tickRate = tickRate;
    _damageTimer = tickRate;
}

// Call it once per frame, since each call spends a frame's time. The overshoot carries over: with
// a rate of 0.5 and 0.3 frames the timer goes 0.2, -0.1, ticks, and restarts at 0.4. One call
// yields at most one tick.
float StatusEffect_TickDamage::GetStatusParameters() {
    _damageTimer -= BetterTimer::DeltaTime();
    if (_damageTimer >= 0.0f) return 0.0f;
    _damageTimer += _tickRate;
    return _tickDamage;
}

void StatusEffect_ExplodeOnDeath::SetBombLauncher(BombLauncher launcher) { g_bombLauncher = launcher; }

StatusEffect_ExplodeOnDeath::StatusEffect_ExplodeOnDeath(const StatusEffect_ExplodeOnDeath& other)
    : StatusEffect(other), _blastRadius(other._blastRadius), _damage(other._damage) {}

void StatusEffect_ExplodeOnDeath::Setup(IHealthOwner* enemy, float blastRadius, float damage) {
    // A repeated Setup must not leave the effect subscribed to the former target.
    _DropDeathSubscription();
    _enemyBase = enemy;
    _blastRadius = blastRadius;
    _damage = damage;
    if (!enemy) return;
    _aiStatus = enemy->IsAi();
    if (Health* health = enemy->GetHealth()) {
        _subscribedHealth = health;
        _deathSubscription = health->SubscribeDeath([this] { _TriggerBomb(); });
    }
}

// The statistic is read on firing, while GetStatusStrength compares the unscaled damage.
float StatusEffect_ExplodeOnDeath::GetDamage() const { return _damage * StatsManager::GetDamageStat(_aiStatus); }

void StatusEffect_ExplodeOnDeath::_TriggerBomb() {
    if (HasEnded()) return;
    engine::Vector3 position = GetTransform() ? GetTransform()->Position() : engine::Vector3Zero;
    if (auto* owner = dynamic_cast<engine::Component*>(_enemyBase.Get()); owner && owner->GetTransform())
        position = owner->GetTransform()->Position();
    FireTowards(position, position);
    _DropDeathSubscription();
    _OnEffectEnded();
}

void StatusEffect_ExplodeOnDeath::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    if (!g_bombLauncher) return;
    BombShot shot;
    shot.source = source;
    shot.target = target;
    shot.damage = GetDamage();
    // sourceId only views this effect's string, so a launcher that keeps it longer must copy it.
    shot.sourceId = _statusId;
    shot.damageType = _damageType;
    shot.aiMode = _aiStatus;
    shot.blastRadius = _blastRadius;
    g_bombLauncher(shot);
}

void StatusEffect_ExplodeOnDeath::_OnEffectEnded() {
    // Unsubscribes before the base may park the effect for reuse on another hit.
    _DropDeathSubscription();
    StatusEffect::_OnEffectEnded();
}

// Destroyed without ending (with its object, or on its own): the health must not call it.
void StatusEffect_ExplodeOnDeath::OnDestroy() {
    _DropDeathSubscription();
    StatusEffect::OnDestroy();
}

// Clears the handle too, so a repeated call, as when a bomb triggers, does nothing.
void StatusEffect_ExplodeOnDeath::_DropDeathSubscription() {
    if (Health* health = _subscribedHealth.Get()) health->UnsubscribeDeath(_deathSubscription);
    _subscribedHealth = nullptr;
    _deathSubscription = 0;
}

ENGINE_TEMPLATE_FIELDS(StatusEffect_Slow, fields) {
    fields.Inherit<StatusEffect>().Add("_slowModifier", &StatusEffect_Slow::_slowModifier);
}

ENGINE_TEMPLATE_FIELDS(StatusEffect_TickDamage, fields) {
    fields.Inherit<StatusEffect>()
        .Add("_tickDamage", &StatusEffect_TickDamage::_tickDamage)
        .Add("_tickRate", &StatusEffect_TickDamage::_tickRate);
}

ENGINE_TEMPLATE_FIELDS(StatusEffect_ExplodeOnDeath, fields) {
    fields.Inherit<StatusEffect>()
        .Add("_blastRadius", &StatusEffect_ExplodeOnDeath::_blastRadius)
        .Add("_damage", &StatusEffect_ExplodeOnDeath::_damage);
}
