// WeaponRailGun: an instant shot that pierces everything on its line. Each physics step a ray
// toward the natural target must hit something; when the cooldown has run out one ray along
// that line damages every body with health it passes (at most ten reported hits), and the shot
// shows as a line with a muzzle flash and a hit glow for half a second. Damage and cadence come
// straight from the stats row.
#pragma once

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/towers/Towers/RangedWeapon.h"

class WeaponRailGun : public RangedWeapon {
public:
    // The delayed call that takes the shot line down, and how long the line shows.
    static constexpr const char* ClearLineMethod = "_ClearLine";
    static constexpr float LineShowTime = 0.5f;
    static void RegisterMethods(engine::MethodTable& table);

    WeaponRailGun() = default;
    WeaponRailGun(const WeaponRailGun&) = default;

    // The row's damage; on the rival's side times its damage factor.
    float GetDamage() const;
    float GetFireRate() const { return _fireRate; }
    void SetSourceId(std::string source) { _sourceId = std::move(source); }
    const std::string& GetSourceId() const { return _sourceId; }
    float GetShotTimer() const { return _shotTimer; }
    // The object the aiming ray hits: the natural target or whatever stands in front of it.
    engine::SceneObject* GetActualTarget() const { return _actualTarget.Get(); }
    engine::LineRenderer* GetLine() const { return _lineRenderer.Get(); }

    bool CanFire() override;
    void Fire() override;
    Health* FindTarget() override;
    // The cooldown runs every frame, also outside play and while the piece is moved.
    void AfterUpdate() override;

    void _ClearLine();

protected:
    friend struct engine::TemplateFieldsOf<WeaponRailGun>;

    void RefreshData() override;

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::ParticleSystem> _pointerEffect;
    engine::Ref<engine::Transform> _pointerNode;
    float _shotTimer = 0.0f;
    float _fireRate = 0.0f;
    float _damage = 0.0f;
    engine::Ref<engine::SceneObject> _actualTarget;
    std::string _sourceId;
    std::array<engine::RayHit, engine::PhysicsWorld::MaxRayHits> _hits{};
};
