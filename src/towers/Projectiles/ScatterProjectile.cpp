// ScatterProjectile: its impact and reset.
#include "src/towers/Projectiles/ScatterProjectile.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Health/Health.h"

// Ends a straight flight on contact: a target takes the damage, then either a pierce is used or
// the shot returns to its pool with its trail cleared.
void ScatterProjectile::ReturnToPool() {
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    _DropStraightFlight();
    Projectile::ReturnToPool();
}

void ScatterProjectile::OnContactEnter(engine::Collider& other) {
    if (!GetSceneObject()->ActiveInHierarchy()) return;
    const Target target = FindTarget(other.GetSceneObject());
    // Targets without sameSide are passed through, costing no pierce. Contacts that are no target
    // deal no damage but still reach the pierce test.
    if (target && !target.sameSide) return;
    if (target) {
        target.health->Damage(Damage, GetSourceId(), _damageType);
        PlayHitAudio();
    }
    if (!PeirceTarget()) ReturnToPool();
}

ENGINE_TEMPLATE_FIELDS(ScatterProjectile, fields) { fields.Inherit<Projectile>(); }
