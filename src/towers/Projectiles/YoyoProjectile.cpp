// YoyoProjectile: the string from the launch point, the facing at launch, the weapon's list.
#include "src/towers/Projectiles/YoyoProjectile.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterRandom.h"
#include "src/towers/Weapons/WeaponYoyo.h"

namespace {
// Hooks into the out-and-back flight to keep a two-point string between the launch point and the
// projectile. _AfterLaunch sets both ends to the start, _AfterMove drags the second one along, and
// ReturnToPool collapses the string again. The throwing weapon is held by reference and told when
// the projectile leaves play.
constexpr float MinFacing = 0.00001f;
}  // namespace

void YoyoProjectile::SetupWeapon(WeaponYoyo* weapon) { _weaponYoyo = engine::Ref<engine::Component>(weapon); }

// Gives null when no weapon is set, so callers must test the result.
WeaponYoyo* YoyoProjectile::GetWeapon() const { return dynamic_cast<WeaponYoyo*>(_weaponYoyo.Get()); }

void YoyoProjectile::ReturnToPool() {
    // Done before the base call, so the weapon no longer lists a projectile that is back in its
    // pool.
    if (WeaponYoyo* weapon = GetWeapon()) weapon->RemoveFromPool(this);
    _start = GetTransform()->Position();
    // Both ends meet at the current position, so no old string shows at the next launch.
    _positions = {_start, _start};
    _DrawString();
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Clear();
    OutAndBackProjectile::ReturnToPool();
}

void YoyoProjectile::_AfterLaunch() {
    _positions = {_start, _start};
    _DrawString();
    if (engine::SceneObject* part = _rotatingParent.Get()) {
        const engine::Vector3 facing = _target - part->GetTransform()->Position();
        if (engine::Magnitude(facing) > MinFacing)
            part->GetTransform()->SetRotation(engine::LookRotation(engine::Normalized(facing)));
    }
    _right = BetterRandom::Range(0.0f, 1.0f) > 0.5f;
}

void YoyoProjectile::_AfterMove(float /*step*/) {
    // Only the far end moves; _positions[0] keeps the launch point.
    _positions[1] = GetTransform()->Position();
    _DrawString();
}

void YoyoProjectile::_DrawString() {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    // The string always has its two ends: set in place, never resized after the first draw.
    if (line->PositionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, _positions[0]);
    line->SetPosition(1, _positions[1]);
}

ENGINE_TEMPLATE_FIELDS(YoyoProjectile, fields) {
    fields.Inherit<OutAndBackProjectile>().Add("_lineRenderer", &YoyoProjectile::_lineRenderer);
}
