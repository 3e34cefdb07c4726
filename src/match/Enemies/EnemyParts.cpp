// The enemy's parts as the match builds them: its Health and its StatusEffectsSolver.
#include "src/match/Enemies/EnemyParts.h"

#include "engine/core/SceneObject.h"
#include "src/match/Health/Health.h"
#include "src/match/Status/StatusEffectsSolver.h"

EnemyHealthPort* EnemyParts::FindHealthComponent(engine::SceneObject& object) { return object.GetComponent<Health>(); }

EnemyStatusPort* EnemyParts::FindStatusSolver(engine::SceneObject& object, EnemyHealthPort* health) {
    auto* solver = object.GetComponent<StatusEffectsSolver>();
    if (!solver) solver = object.AddComponent<StatusEffectsSolver>();
    solver->Setup(dynamic_cast<Health*>(health));
    return solver;
}
