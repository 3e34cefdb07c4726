// WeaponLaser: continuous beams (as many as the row's ShotsAmount) redrawn every physics step
// from the barrel to their targets, fanned out sideways; while a beam holds a live target the
// tower heats up and ticks damage on every beam's target, and at the hang time the beams go out
// for the cooldown. WeaponLaser_Status gives damage over time instead and prefers targets that
// do not carry it yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "src/gamedata/Design/Pieces/DamageType.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/towers/Beams/BeamFan.h"
#include "src/towers/Towers/RangedWeapon.h"

class WeaponLaser : public RangedWeapon {
public:
    // Names of the beam line objects ("{0}": the beam's index).
    static constexpr const char* RayName = "Ray{0}";

    WeaponLaser() = default;
    WeaponLaser(const WeaponLaser&) = default;

    float GetTickDamage() const;
    // The cooldown after overheating, and how long the beams may burn.
    float GetFireRate() const;
    float GetHangTime() const;
    void SetFireRate(float fireRate);
    void SetSourceId(std::string sourceId) { _sourceId = std::move(sourceId); }
    void SetDamageType(DamageType damageType) { _damageType = damageType; }
    void PlayFireAudio() const;

    // The beam order of n beams (a permutation of 0..n-1).
    static std::vector<int> _GetShotOrder(int totalIterations);

    bool CanFire() override;
    void Fire() override;
    Health* FindTarget() override;
    void AfterUpdate() override;
    void OnDestroy() override;

    const BeamFan& Beams() const { return _beams; }
    bool IsOnCooldown() const { return _onCooldown; }
    float GetHeatTimer() const { return _heatTimer; }

protected:
    friend struct engine::TemplateFieldsOf<WeaponLaser>;

    void RefreshData() override;
    void OnWeaponPaused() override;
    // The candidates when there is no usable focus target: the enemies in range, most advanced
    // first, into the weapon's reused list.
    virtual void _GetTargets(std::vector<Health*>& targets);
    // Some beam holds a live target.
    bool _AnyValidBeam() const;

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::ParticleSystem> _pointerEffect;
    engine::Ref<engine::Transform> _barrel;
    float _rayOffset = 0.2f;
    std::string _fireAudioClip;
    BeamFan _beams;
    float _tickRate = 0.1f;
    float _fireRate = 1.0f;
    float _hangTime = 1.0f;
    float _tickDamage = 0.0f;
    float _heatTimer = 0.0f;
    bool _onCooldown = false;
    float _shotTimer = 0.0f;
    engine::Ref<SpriteFillController> _fireRateImage;
    engine::EventList<> _onFireStart{"_onFireStart"};
    engine::EventList<> _onFireEnd{"_onFireEnd"};
    std::string _sourceId;
    DamageType _damageType = DamageType::None;
    bool _modelsHidden = false;
    std::vector<Health*> _candidates;
};

class WeaponLaser_Status : public WeaponLaser {
public:
    // Status ticks come this many seconds apart, whatever the row says.
    static constexpr float StatusTickInterval = 0.25f;
    // A status this close to running out counts as gone for the target choice.
    static constexpr float StatusRenewMargin = 0.2f;

    WeaponLaser_Status() = default;
    WeaponLaser_Status(const WeaponLaser_Status&) = default;

    void SetTickTime(float statusTime) { _statusTime = statusTime; }
    void SetStatusApplyRate(float statusApplyRate) { _statusApplyRate = statusApplyRate; }
    void Fire() override;

protected:
    void RefreshData() override;
    void _GetTargets(std::vector<Health*>& targets) override;
    bool _ApplyStatus() const;

    float _statusTime = 0.0f;
    float _statusApplyRate = 0.0f;
};
