// The enemies with a death effect: the spawn's damage from its health and the blast at death.
#include "src/towers/DeathEffects/InteractableEnemy.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"

// Fixes a spawn's blast numbers when the enemy is set up and spends them when Fire sets the blast
// off at the enemy's position. Setup reads the authored values and writes only the separate spawn
// fields, so setting the same enemy up again starts from the authored numbers and does not
// multiply an earlier result. Fire relies on a Setup before it, as the spawn fields start at 0.
void ExplosiveEnemy::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                           float visibilityOverrideTime) {
    // With a factor of 2 the default 500 becomes 1000. It is stored before the base Setup, so
    // whatever that starts already finds this spawn's damage.
    _spawnDamage = _damage * DamageFactor(health);
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
}

void ExplosiveEnemy::Fire() { SetOff(GetTransform()->Position(), _spawnDamage, _aiEnemy); }

void FireBombEnemy::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                          float visibilityOverrideTime) {
    // One factor serves both values and keeps their ratio: a factor of 2 turns the default 100 and
    // 35 into 200 and 70.
    const float factor = DamageFactor(health);
    _spawnDamage = _damage * factor;
    _spawnTickDamage = _tickDamage * factor;
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
}

void FireBombEnemy::Fire() {
    // Passes SpawnBlastRadius in place of the authored _blastRadius, which therefore does not size
    // this enemy's bomb.
    SetOff(GetTransform()->Position(), _spawnDamage, SpawnBlastRadius, _spawnTickDamage, _aiEnemy);
}

void FreezeBombEnemy::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                            float visibilityOverrideTime) {
    // Only the damage is scaled; the slow and its duration stay as authored.
    _spawnDamage = _damage * DamageFactor(health);
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
}

void FreezeBombEnemy::Fire() { SetOff(GetTransform()->Position(), _spawnDamage, _aiEnemy); }

ENGINE_TEMPLATE_FIELDS(ExplosiveEnemy, fields) {
    // _spawnDamage is not listed, because Setup computes it for the spawn.
    fields.Inherit<EnemyBase>()
        .Add("_damage", &ExplosiveEnemy::_damage)
        .Add("_blastRadius", &ExplosiveEnemy::_blastRadius)
        .Add("_sourceId", &ExplosiveEnemy::_sourceId)
        .AddEvent("_onFire", &ExplosiveEnemy::_onFire);
}

ENGINE_TEMPLATE_FIELDS(FireBombEnemy, fields) {
    fields.Inherit<EnemyBase>()
        .Add("_damage", &FireBombEnemy::_damage)
        .Add("_tickDamage", &FireBombEnemy::_tickDamage)
        .Add("_tickRate", &FireBombEnemy::_tickRate)
        .Add("_tickTime", &FireBombEnemy::_tickTime)
        .Add("_hangTime", &FireBombEnemy::_hangTime)
        .Add("_blastRadius", &FireBombEnemy::_blastRadius)
        .Add("_tickBlastRadius", &FireBombEnemy::_tickBlastRadius)
        .Add("_sourceId", &FireBombEnemy::_sourceId)
        .AddEvent("_onFire", &FireBombEnemy::_onFire);
}

ENGINE_TEMPLATE_FIELDS(FreezeBombEnemy, fields) {
    fields.Inherit<EnemyBase>()
        .Add("_damage", &FreezeBombEnemy::_damage)
        .Add("_blastRadius", &FreezeBombEnemy::_blastRadius)
        .Add("_stunTime", &FreezeBombEnemy::_stunTime)
        .Add("_stunMod", &FreezeBombEnemy::_stunMod)
        .Add("_sourceId", &FreezeBombEnemy::_sourceId)
        .AddEvent("_onFire", &FreezeBombEnemy::_onFire);
}
