// Finding the target of a body for the beam and flame weapons, and their status.
#include "src/towers/Beams/BeamTarget.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Health/HealthOwner.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsSolver.h"

// The null test must come first, and the active test covers bodies that are switched off, directly
// or through a parent, without being dead.
bool BeamTarget::IsLive() const {
    return health && !health->IsDead() && health->GetSceneObject()->ActiveInHierarchy();
}

// An enemy counts only if its health is a Health; otherwise enemy and solver stay unset and the
// object's own component is tried. That overload fills in sameSide itself and returns an empty
// target when there is no component.
BeamTarget BeamTarget::Of(const engine::SceneObject* object, bool aiWeapon) {
    BeamTarget target;
    if (!object) return target;
    if (EnemyBase* enemy = EnemiesManager::GetEnemyBySceneObject(object, aiWeapon)) {
        target.health = dynamic_cast<Health*>(enemy->GetHealth());
        if (target.health) {
            target.enemy = enemy;
            target.solver = dynamic_cast<StatusEffectsSolver*>(enemy->GetStatusEffectsSolver());
        }
    }
    if (!target.health) return Of(object->GetComponent<Health>(), aiWeapon);
    target.sameSide = target.health->IsAiTarget() == aiWeapon;
    return target;
}

BeamTarget BeamTarget::Of(Health* health, bool aiWeapon) {
    BeamTarget target;
    target.health = health;
    if (!health) return target;
    // The status beams reach bodies of either side, so the registry is asked for both.
    const engine::SceneObject* object = health->GetSceneObject();
    target.enemy = EnemiesManager::GetEnemyBySceneObject(object, aiWeapon);
    // The weapon's own look-up side has priority, then the other side, then the enemy the health
    // itself refers to.
    if (!target.enemy) target.enemy = EnemiesManager::GetEnemyBySceneObject(object, !aiWeapon);
    if (!target.enemy) target.enemy = health->GetEnemyBase();
    // The owner is asked only when no enemy was found. An enemy without a usable solver goes
    // straight to the component look-up below.
    if (target.enemy) {
        target.solver = dynamic_cast<StatusEffectsSolver*>(target.enemy->GetStatusEffectsSolver());
    } else if (IHealthOwner* owner = health->GetOwner()) {
        target.solver = owner->GetStatusEffectsSolver();
    }
    if (!target.solver) target.solver = health->GetComponent<StatusEffectsSolver>();
    target.sameSide = health->IsAiTarget() == aiWeapon;
    return target;
}

void BeamTarget::GiveTickDamage(engine::Component& source, bool aiWeapon, float tickDamage, float tickRate,
                                std::string_view statusId, DamageType damageType, float statusTime) const {
    if (!solver) return;
    // The source identifies the effect, so a weapon that hits again renews its own status instead
    // of stacking a second one. On a renewal only the time is passed on, not the new damage or
    // rate.
    if (solver->UpdateStatusTime(&source, statusTime)) return;
    auto* effect = solver->TakeEffect<StatusEffect_TickDamage>();
    effect->SetAiStatus(aiWeapon);
    // Side, damage and rate are set before Init attaches the effect to the solver.
    effect->Setup(tickDamage, tickRate);
    effect->Init(solver, statusId, damageType, statusTime, &source);
}
