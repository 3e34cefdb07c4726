// WeaponRailLaser: beams fired as shots, in bursts. Each shot switches on a fan of beams (the
// row's ShotsPerSpread) aimed at targets picked for that shot; the beamed targets take the
// shot's damage BeamRate seconds after it, and the beams show for BeamTime. After a burst of
// ShotsAmount shots the weapon waits the hero-rule cooldown. WeaponRailLaser_Status puts damage
// over time on the beamed targets instead.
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

class WeaponRailLaser : public RangedWeapon {
public:
    static constexpr const char* RayName = "Ray{0}";

    WeaponRailLaser() = default;
    WeaponRailLaser(const WeaponRailLaser&) = default;

    float GetDamage() const;
    // The cooldown after a burst: the first row's FireRate over the hero-cooldown statistic.
    float GetFireRate() const;
    void SetFireRate(float fireRate);
    void SetShotAmount(int shotAmount) { _shotAmount = shotAmount; }
    void SetShotsPerSpread(int shotsPerSpread) { _shotPerSpread = shotsPerSpread; }
    void SetSourceId(std::string sourceId) { _sourceId = std::move(sourceId); }
    void PlayFireAudio() const;
    // No damage pending and no beams showing.
    bool IsReady() const { return _hangTimer <= 0.0f && _tickTimer <= 0.0f; }

    bool CanFire() override;
    void Fire() override;
    void Update() override;
    Health* FindTarget() override;
    void AfterUpdate() override;
    void OnDestroy() override;

    const BeamFan& Beams() const { return _beams; }
    float GetShotTimer() const { return _shotTimer; }
    int GetShotCounter() const { return _shotCounter; }

protected:
    friend struct engine::TemplateFieldsOf<WeaponRailLaser>;

    void RefreshData() override;
    void OnWeaponPaused() override;
    // The damage of the last shot, once its delay has run out.
    virtual void _DamageTargets();
    void _TurnOffBeam(int i);
    void _DropPicked();

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::ParticleSystem> _pointerEffect;
    engine::Ref<engine::Transform> _barrel;
    float _rayOffset = 0.2f;
    std::string _fireAudioClip;
    BeamFan _beams;
    std::vector<engine::Ref<Health>> _pickedTargets;
    bool _picked = false;
    float _tickRate = 0.0f;
    float _hangTime = 1.0f;
    float _fireRate = 1.0f;
    bool _showLasers = false;
    float _lasersTimer = 0.0f;
    float _damage = 0.0f;
    float _shotRate = 0.0f;
    int _shotAmount = 1;
    int _shotPerSpread = 1;
    int _shotCounter = 0;
    float _shotTimer = 0.0f;
    float _currentFireRate = 0.0f;
    float _delayShotTimer = 0.0f;
    float _tickTimer = -1.0f;
    float _hangTimer = -1.0f;
    engine::Ref<SpriteFillController> _fireRateImage;
    engine::EventList<> _onFireStart{"_onFireStart"};
    engine::EventList<> _onFireEnd{"_onFireEnd"};
    std::string _sourceId;
    bool _modelsHidden = false;
    std::vector<Health*> _candidates;
};

class WeaponRailLaser_Status : public WeaponRailLaser {
public:
    WeaponRailLaser_Status() = default;
    WeaponRailLaser_Status(const WeaponRailLaser_Status&) = default;

    // The row's tick damage with the support and run multipliers; no rival factor.
    float GetTickDamage() const;
    void SetDamageType(DamageType damageType) { _damageType = damageType; }
    void SetTickDamage(float tickDamage) { _tickDamage = tickDamage; }
    void SetTickTime(float statusTime) { _statusTime = statusTime; }
    void SetStatusApplyRate(float statusApplyRate) { _statusApplyRate = statusApplyRate; }

protected:
    void RefreshData() override;
    void _DamageTargets() override;
    bool _ApplyStatus() const;

    float _statusTime = 0.0f;
    float _statusApplyRate = 0.0f;
    float _tickDamage = 0.0f;
    DamageType _damageType = DamageType::None;
};
