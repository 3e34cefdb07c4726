// ProjectileWeapon: the ranged weapon that fires pooled projectiles in bursts: the firing
// cadence (shots of a burst a fixed time apart, then a cooldown shown on the piece's fill), the
// sideways fan of several projectiles, and the damage chain from the stats row to the numbers a
// projectile carries. Each kind says which pool its projectiles come from and what they carry.
#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/towers/Towers/RangedWeapon.h"

class Projectile;
class ProjectilePool;
namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ProjectileWeapon : public RangedWeapon {
public:
    using GamePieceStats = GamePieceData::GamePieceStats;

    ProjectileWeapon() = default;
    ProjectileWeapon(const ProjectileWeapon&) = default;

    // ---- values ----
    void SetFireRate(float fireRate);
    // Rescales a running cooldown to the new fire rate, keeping the share already run.
    void SetShotRate(float shotRate);
    virtual void SetShotsPerVolley(int shotsPerSpread) { _numberOfShots = shotsPerSpread; }
    void SetDamage(float damage) { _damage = damage; }
    void SetBlastDamage(float blastDamage) { _blastDamage = blastDamage; }
    void SetBlastRadius(float blastRadius) { _blastRadius = blastRadius; }
    void SetTickDamage(float tickDamage) { _tickDamage = tickDamage; }
    void SetHangTime(float hangTime) { _hangTime = hangTime; }
    void SetShotAmount(int shotAmount) { _shotAmount = shotAmount; }
    void SetProjectileSpeed(float projectileSpeed) { _projectileSpeed = projectileSpeed; }
    void SetFireRateImage(SpriteFillController* image) { _fireRateImage = image; }
    void ToggleCooldownDisplay(bool display);
    int GetCurrentShotCounter() const { return _shotCounter; }
    // The cooldown between bursts, and the length of the one being counted.
    float GetCurrentFireRate() const { return _currentFireRate; }
    float GetShotTimer() const { return _shotTimer; }

    // ---- the damage chain ----
    virtual float GetBaseDamage() const;
    virtual float GetDamage() const;
    virtual float GetTickDamage() const;
    virtual float GetBlastDamage() const;
    virtual float GetBlastRadius() const;
    virtual float GetHangTime() const;
    virtual float GetFireRate() const;
    // Shots of one shot's fan: the stats value plus the run's extra-shot roll.
    virtual int GetShotAmount() const;
    virtual float GetProjectileSpeed() const;

    // ---- firing ----
    bool CanFire() override;
    void Fire() override;
    virtual void FireTowards(const engine::Vector3& source, const engine::Vector3& target);
    // The barrel's position, else the tower's base point.
    engine::Vector3 GetSourcePosition() const;
    void PlayFireAudio() const;
    void TriggerFireEvent() { _onFire.Raise(); }
    // Called whenever a burst ends, completed or cut short.
    virtual void TriggerOnFinishedFiring() {}

    // The burst and cooldown timers run here, after the firing of the frame.
    void AfterUpdate() override;

protected:
    friend struct engine::TemplateFieldsOf<ProjectileWeapon>;

    // A projectile of the kind's pool, filled and still inactive; none when the pool is missing.
    virtual Projectile* GetProjectile() = 0;
    void RefreshData() override;
    void OnWeaponPaused() override { ResetTarget(); }

    // The three ways a kind takes a projectile from its pool, each with the projectile speed,
    // the design id as source, the damage type and the side: plain; coloured with entry
    // colorIndex of the design colours at a size on every axis; sized and white.
    Projectile* _TakePlain(ProjectilePool* pool, float damage) const;
    Projectile* _TakeColoured(ProjectilePool* pool, float damage, int colorIndex = 0, float size = 1.0f) const;
    Projectile* _TakeWhiteSized(ProjectilePool* pool, float damage, float size) const;
    // The pierce values of the current stats row.
    void _WritePierce(Projectile& projectile) const;
    // The target moved by a uniform draw in [-spread/2, spread/2] on x, then on z.
    static engine::Vector3 _RandomTargetOffset(const engine::Vector3& target, float spread);
    // The current stats row (Level indexes it whenever the values were refreshed).
    const GamePieceStats* _Row() const;

    // The sideways axis of a fan: the barrel's (or head's) up axis crossed with world up.
    engine::Vector3 _SideAxis() const;
    // Counts a shot of the burst; starts the delay to the next shot or the cooldown.
    void _CountShot();
    void _ShowFill(float amount) const;

    std::string _fireAudioClip;
    engine::Ref<engine::ParticleSystem> _muzzleEffect;
    engine::Ref<engine::Transform> _barrel;
    float _batchOffset = 0.0f;
    int _numberOfShots = 1;
    float _fireRate = 0.0f;
    float _damage = 0.0f;
    float _blastDamage = 0.0f;
    float _tickDamage = 0.0f;
    float _blastRadius = 0.0f;
    float _hangTime = 0.0f;
    int _shotAmount = 1;
    float _shotRate = 0.0f;
    int _shotCounter = 0;
    float _shotTimer = 0.0f;
    float _currentFireRate = 0.0f;
    float _delayShotTimer = 0.0f;
    float _projectileSpeed = 0.0f;
    engine::EventList<> _onFire{"_onFire"};
    engine::Ref<SpriteFillController> _fireRateImage;
};
