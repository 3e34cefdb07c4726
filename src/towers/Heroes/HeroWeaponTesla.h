// The chain-lightning hero: two ranged weapons that pick several targets per volley, draw a
// jagged beam from the hero to each and damage every beam's target once, a short delay after
// the volley. The base weapon is the piece's ordinary tower; the special weapon, unlocked by
// the hero's ultimate perk, fires on the hero's fill and holds the base weapon back while it
// fires. HeroWeaponTeslaBeams holds what both share: the beams, their targets and cadence.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/towers/Towers/RangedWeapon.h"

class CharacterData;
class GamePieceData;
namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

class HeroWeaponTeslaBeams : public RangedWeapon {
public:
    static constexpr const char* BeamsTag = "Beams";
    static constexpr const char* RayNameFormat = "Ray{0}";
    static constexpr float DefaultRayOffset = 0.2f;
    // Beam lines get four points per world unit, the jitter of each inner point within this.
    static constexpr float PointsPerUnit = 4.0f;
    static constexpr float Jitter = 0.1f;
    static constexpr float StartLift = 0.2f;

    HeroWeaponTeslaBeams() = default;
    HeroWeaponTeslaBeams(const HeroWeaponTeslaBeams&) = default;

    void SetShotAmount(int shotAmount) { _shotAmount = shotAmount; }
    void SetShotsPerSpread(int shotsPerSpread) { _shotPerSpread = shotsPerSpread; }
    void SetSourceId(std::string sourceId) { _sourceId = std::move(sourceId); }
    // Stores the cooldown; the fill shows full and its parent object is shown.
    void SetFireRate(float fireRate);
    void PlayFireAudio() const;

    virtual float GetDamage() const = 0;
    virtual float GetFireRate() const = 0;

    // The last volley's damage is dealt and its beams are off.
    bool IsReady() const { return _hangTimer <= 0.0f && _tickTimer <= 0.0f; }
    float GetShotTimer() const { return _shotTimer; }
    float GetCurrentFireRate() const { return _currentFireRate; }
    const std::vector<engine::Ref<engine::LineRenderer>>& GetLineRenderers() const { return _lineRenderers; }
    const std::vector<engine::Ref<Health>>& GetActualTargets() const { return _actualTargets; }

    // A permutation of 0..n-1: the middle first, then outward to alternate sides.
    static std::vector<int> _GetShotOrder(int totalIterations);
    // Sideways offset of beam i of n at spacing r, symmetric about the aim line.
    static float _BeamOffset(int i, int n, float spacing);
    static void _CopyLineRendererSettings(const engine::LineRenderer* source, engine::LineRenderer* destination);
    // The points of a beam line from start to end (jagged when longer than 0.75).
    static std::vector<engine::Vector3> _BeamPoints(const engine::Vector3& start, const engine::Vector3& end);
    static void _BeamPoints(const engine::Vector3& start, const engine::Vector3& end, std::vector<engine::Vector3>& out);

    void OnDestroy() override;

protected:
    friend struct engine::TemplateFieldsOf<HeroWeaponTeslaBeams>;

    const CharacterData* _Hero() const;
    // Steps 2 and 3 of a refresh: the template effects off, the copies cleared, the fill.
    void _PrepareBeams();
    // Steps 5 to 7: one line, muzzle and pointer effect copy and target slot per beam.
    void _BuildBeams();
    // Where the hero stands for the search and the focus distance.
    engine::Vector3 _SearchPosition() const;
    // The focus target when this is a player weapon and it lives, is active and in range.
    Health* _FocusInRange() const;
    // Turns every beam off; raises the end event when an effect was playing.
    void _BeamsOff();
    // Lays the beams onto the targets; returns the target chosen for beam 0.
    Health* _LayBeams(const std::vector<engine::Ref<Health>>& targets);
    void _TurnOffBeam(int i);
    bool _AnyBeamOnTarget() const;
    // Counts a volley; returns true when it ended the burst.
    bool _CountVolley();
    // The burst delay and cooldown with the fill; false when the cooldown is over.
    bool _RunCadence();
    void _DealBeamDamage();
    void OnWeaponPaused() override;

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::ParticleSystem> _pointerEffect;
    engine::Ref<engine::Transform> _barrel;
    float _rayOffset = DefaultRayOffset;
    engine::Ref<engine::Transform> _positionNode;
    std::string _fireAudioClip;
    engine::Ref<engine::Transform> _beamsParent;
    engine::Ref<SpriteFillController> _fireRateImage;
    engine::EventList<> _onFireStart{"_onFireStart"};
    engine::EventList<> _onFireEnd{"_onFireEnd"};

    std::vector<engine::Ref<engine::LineRenderer>> _lineRenderers;
    std::vector<engine::Ref<engine::ParticleSystem>> _muzzleEffects;
    std::vector<engine::Ref<engine::ParticleSystem>> _pointerEffects;
    std::vector<engine::Ref<Health>> _actualTargets;
    std::string _sourceId;
    float _damage = 0.0f;
    float _fireRate = 1.0f;
    int _shotAmount = 1;
    int _shotPerSpread = 1;
    float _shotRate = 0.0f;
    float _tickRate = 0.0f;
    float _hangTime = 1.0f;
    int _shotCounter = 0;
    float _shotTimer = 0.0f;
    float _currentFireRate = 0.0f;
    float _delayShotTimer = 0.0f;
    float _tickTimer = -1.0f;
    float _hangTimer = -1.0f;
    bool _showLasers = false;
    float _lasersTimer = 0.0f;
    bool _refreshedOnce = false;
    // Reused by the search of each physics step, so that it allocates nothing in steady play.
    std::vector<int> _shotOrder;
    std::vector<Health*> _inRange;
    std::vector<engine::Ref<Health>> _targets;
    std::vector<engine::Vector3> _points;
};

class HeroWeaponTeslaBaseWeapon : public HeroWeaponTeslaBeams {
public:
    HeroWeaponTeslaBaseWeapon() = default;
    HeroWeaponTeslaBaseWeapon(const HeroWeaponTeslaBaseWeapon&) = default;

    float GetDamage() const override;
    float GetFireRate() const override;
    bool PausedShooting() const { return _pauseShooting; }
    void SetPauseShooting(bool pause) { _pauseShooting = pause; }

    bool CanFire() override;
    void Fire() override;
    Health* FindTarget() override;
    void Update() override;
    void AfterUpdate() override;

protected:
    void RefreshData() override;
    void _DamageTargets();

    std::vector<engine::Ref<Health>> _pickedTargets;
    bool _picked = false;
    bool _pauseShooting = false;
};

class HeroWeaponTeslaSpecialWeapon : public HeroWeaponTeslaBeams {
public:
    HeroWeaponTeslaSpecialWeapon() = default;
    HeroWeaponTeslaSpecialWeapon(const HeroWeaponTeslaSpecialWeapon&) = default;

    void Setup(GamePieceObject& piece) override;
    float GetRange() const override;
    float GetDamage() const override;
    float GetFireRate() const override;
    void SetFireRateImage(SpriteFillController* image) { _fireRateImage = image; }
    void ToggleCooldownDisplay(bool display);
    void TriggerOnFinishedFiring();
    void _FinishedFiring();

    bool CanFire() override;
    void Fire() override;
    Health* FindTarget() override;
    void Update() override;
    void AfterUpdate() override;

    bool IsSuperLocked() const { return _superLocked; }

protected:
    void RefreshData() override;
    void _DamageTargets();

    std::vector<engine::Ref<Health>> _randomTargets;
    bool _pickedTargets = false;
    bool _superLocked = false;
    engine::Ref<HeroWeaponTeslaBaseWeapon> _baseTower;
    float _finishedFiringTimer = -1.0f;
};
