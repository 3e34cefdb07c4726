// StatusEffect: binding, refresh and the timed end.
#include "src/match/Status/StatusEffect.h"


#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Status/StatusEffectsSolver.h"

void StatusEffect::Init(StatusEffectsSolver* solver, std::string_view statusId, DamageType damageType, float statusTime,
                        engine::Component* source) {
    _source = source;
    _statusId.assign(statusId);
    _solver = solver;
    _damageType = damageType;
    _statusTime = statusTime;
    _statusTimer = 0.0f;
    _ended = false;
    if (solver) solver->RegisterStatus(this);
}

void StatusEffect::UpdateStatusTime(float statusTime) {
    _statusTime = statusTime;
    _statusTimer = 0.0f;
}

void StatusEffect::AfterUpdate() {
    if (_ended || !LevelManager::IsPlaying()) return;
    _statusTimer += BetterTimer::DeltaTime();
    if (_statusTimer >= _statusTime) _OnEffectEnded();
}

void StatusEffect::_OnEffectEnded() {
    if (_ended) return;
    _ended = true;
    StatusEffectsSolver* solver = _solver.Get();
    if (solver) solver->RemoveStatus(this);
    _solver = nullptr;
    // A pooled effect waits in its solver for the next hit: no component is made or destroyed
    // per hit.
    if (_pooled && solver && solver->GetSceneObject() == GetSceneObject()) {
        solver->_KeepIdle(this);
        return;
    }
    engine::Destroy(this);
}

void StatusEffect::_ResetForReuse() {
    _source = nullptr;
    _statusTimer = 0.0f;
    _statusTime = 0.0f;
    _statusId.clear();
    _damageType = DamageType::None;
    _solver = nullptr;
    _aiStatus = false;
    _ended = false;
}

// Destroyed with its object rather than by ending: the solver must not keep it.
void StatusEffect::OnDestroy() {
    if (_ended) return;
    _ended = true;
    if (StatusEffectsSolver* solver = _solver.Get()) solver->RemoveStatus(this);
    _solver = nullptr;
}

ENGINE_TEMPLATE_FIELDS(StatusEffect, fields) {
    fields.Add("_statusTime", &StatusEffect::_statusTime)
        .Add("_statusId", &StatusEffect::_statusId)
        .Add("_aiStatus", &StatusEffect::_aiStatus);
}
