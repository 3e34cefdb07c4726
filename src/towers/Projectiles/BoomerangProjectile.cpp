// BoomerangProjectile: its side of the ellipse drawn at each launch, the trail cleared on return.
#include "src/towers/Projectiles/BoomerangProjectile.h"

#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"

void BoomerangProjectile::ReturnToPool() {
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    OutAndBackProjectile::ReturnToPool();
}

void BoomerangProjectile::_AfterLaunch() { _right = BetterRandom::Range(0.0f, 1.0f) > 0.5f; }

ENGINE_TEMPLATE_FIELDS(BoomerangProjectile, fields) { fields.Inherit<OutAndBackProjectile>(); }
