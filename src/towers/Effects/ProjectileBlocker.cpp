// ProjectileBlocker: the test of a touching projectile's source.
#include "src/towers/Effects/ProjectileBlocker.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/towers/Projectiles/Projectile.h"

// Finds the projectile behind a touching collider and hands it back to its pool when its source id
// contains a listed fragment. Other contacts are ignored.
void ProjectileBlocker::OnContactEnter(engine::Collider& other) {
    engine::PhysicsBody* body = other.Body();
    // A collider can sit on another object than its body, so the body's object is asked first.
    engine::SceneObject* object = body ? body->GetSceneObject() : other.GetSceneObject();
    auto* projectile = object ? object->GetComponent<Projectile>() : nullptr;
    if (!projectile) return;
    const auto sourceId = projectile->GetSourceId();
    if (!sourceId) return;
    for (const std::string& fragment : _blockedProjectiles) {
        if (sourceId->find(fragment) == std::string_view::npos) continue;
        projectile->ReturnToPool();
        // Ends at the first match, so a projectile matching two fragments is returned once.
        return;
    }
}

ENGINE_TEMPLATE_FIELDS(ProjectileBlocker, fields) {
    fields.Add("_blockedProjectiles", &ProjectileBlocker::_blockedProjectiles);
}
