// The minigun hero's heat, its heated cadence and the special's shared heat.
#include "src/towers/Heroes/HeroWeaponHeroMinigun.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Pooling/ProjectilePool.h"

namespace {

// The shots of a burst cycle through sideways offsets 0, +1, -1 spacings.
float BatchShift(int shotCounter) { return static_cast<float>(((shotCounter + 1) % 3) - 1); }

}  // namespace

// The factor by which heat stretches the wait between shots: 1 at full heat, larger when colder.
// With a maximum of 4, a heat of 1 gives 4 and a heat of 2 gives 2. The test on _t avoids dividing
// by zero.
float HeroWeaponHeroMinigun_BaseWeapon::GetRateValue() const { return _t > 0.0f ? _maxValue / _t : 1.0f; }

engine::Color HeroWeaponHeroMinigun_BaseWeapon::GetHeatColor() const {
    // A maximum of 0 or less counts as fully hot, which also avoids the division.
    const float share = _maxValue > 0.0f ? std::clamp(_t / _maxValue, 0.0f, 1.0f) : 1.0f;
    return engine::Color::Lerp(_minColor, _maxColor, share);
}

void HeroWeaponHeroMinigun_BaseWeapon::_TintBarrels() const {
    const engine::Color color = GetHeatColor();
    for (const auto& barrel : _barrelImages) {
        if (engine::SpriteRenderer* image = barrel.Get()) image->color = color;
    }
}

// Adds the heat of one shot and is called by both weapons. The cap at _maxValue keeps the rate
// factor from dropping below 1.
void HeroWeaponHeroMinigun_BaseWeapon::UpdateFireRate() {
    _t = std::min(_maxValue, _t + _fillRate);
    _TintBarrels();
}

// A wait rather than a frequency, as FireTowards adds it to the timers: a base wait of 0.2 at half
// heat becomes 0.4.
float HeroWeaponHeroMinigun_BaseWeapon::GetFireRate() const {
    return ProjectileHeroWeaponHeroBaseBaseWeapon::GetFireRate() * GetRateValue();
}

Projectile* HeroWeaponHeroMinigun_BaseWeapon::GetProjectile() {
    ProjectilePool* pool = PoolsManager::BasicBallProjectilePool();
    // Data is read below for the id and damage type, so without it there is no projectile.
    if (!pool || !Data) return nullptr;
    const engine::Color heat = GetHeatColor();
    return pool->Get(GetDamage(), GetProjectileSpeed(), engine::Vector3(1.0f), heat, heat, Data->Id, Data->DamageType,
                     _isAiTower);
}

void HeroWeaponHeroMinigun_BaseWeapon::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    engine::Vector3 source = GetSourcePosition();
    engine::Vector3 aim = target->GetTransform()->Position();
    // Source and aim move by the same shift, so the shots of a burst fly parallel. The shift must
    // be read before FireTowards advances the counter.
    if (GetShotAmount() > 1 && _batchOffset > 0.0f) {
        const engine::Vector3 shift = _SideAxis() * (_batchOffset * BatchShift(_shotCounter));
        source += shift;
        aim += shift;
    }
    // Heating comes first, so this shot's colour and the wait after it already include its own
    // heat.
    UpdateFireRate();
    FireTowards(source, aim);
    PlayFireAudio();
}

void HeroWeaponHeroMinigun_BaseWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    HeroWeapons::PlayMuzzleFlash(_muzzleEffect.Get());
    HeroWeapons::Launch(GetProjectile(), source, target);
    ++_shotCounter;
    // With 3 shots, the first two add the short delay and the third closes the burst and starts
    // the long wait.
    if (_shotCounter < _shotAmount) {
        _delayShotTimer += GetFireRate();
    } else {
        // Adding instead of assigning carries over the time by which the timer ran past zero:
        // -0.02 plus a wait of 0.5 leaves 0.48, which is also what _currentFireRate keeps.
        _shotTimer += GetFireRate();
        _currentFireRate = _shotTimer;
        TriggerOnFinishedFiring();
        _shotCounter = 0;
        _delayShotTimer = 0.0f;
    }
    TriggerFireEvent();
}

void HeroWeaponHeroMinigun_BaseWeapon::AfterUpdate() {
    // While paused or out of play the barrels do not cool, and the base class's update is skipped
    // too.
    if (!LevelManager::IsPlaying() || _isPaused) return;
    if (_t > ColdHeat) {
        // Cooling goes by elapsed time and stops at ColdHeat; once there, the barrels are not
        // tinted again until a shot heats them.
        _t = std::max(ColdHeat, _t - BetterTimer::DeltaTime() * _resetRate);
        _TintBarrels();
    }
    ProjectileHeroWeaponHeroBaseBaseWeapon::AfterUpdate();
}

Projectile* HeroWeaponHeroMinigun_SpecialWeapon::GetProjectile() {
    return _TakeSpecialColoured(PoolsManager::BasicBallProjectilePool(), GetDamage());
}

void HeroWeaponHeroMinigun_SpecialWeapon::Fire() {
    const Health* target = CurrentTarget();
    if (!target) return;
    engine::Vector3 source = GetSourcePosition();
    engine::Vector3 aim = target->GetTransform()->Position();
    if (GetShotAmount() > 1 && _batchOffset > 0.0f) {
        const engine::Vector3 shift = _SideAxis() * (_batchOffset * BatchShift(_shotCounter));
        source += shift;
        aim += shift;
    }
    // The special heats the base weapon's barrels instead of keeping heat of its own, so firing
    // either one speeds up both. Without a linked base weapon it fires unheated.
    if (HeroWeaponHeroMinigun_BaseWeapon* base = _baseWeapon.Get()) base->UpdateFireRate();
    FireTowards(source, aim);
    PlayFireAudio();
}

void HeroWeaponHeroMinigun_SpecialWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    HeroWeapons::PlayMuzzleFlash(_muzzleEffect.Get());
    HeroWeapons::Launch(GetProjectile(), source, target);
    ++_shotCounter;
    if (_shotCounter < _shotAmount) {
        const HeroWeaponHeroMinigun_BaseWeapon* base = _baseWeapon.Get();
        // The delay within a burst is the special's own shot rate stretched by the base weapon's
        // heat, or unstretched without one. The wait after the burst comes from GetFireRate, with
        // no such factor applied here.
        _delayShotTimer += _shotRate * (base ? base->GetRateValue() : 1.0f);
    } else {
        _shotTimer += GetFireRate();
        _currentFireRate = _shotTimer;
        TriggerOnFinishedFiring();
        _shotCounter = 0;
        _delayShotTimer = 0.0f;
    }
    TriggerFireEvent();
}

ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroMinigun_BaseWeapon, fields) {
    fields.Inherit<ProjectileHeroWeaponHeroBaseBaseWeapon>()
        .Add("_barrelImages", &HeroWeaponHeroMinigun_BaseWeapon::_barrelImages)
        .Add("_minColor", &HeroWeaponHeroMinigun_BaseWeapon::_minColor)
        .Add("_maxColor", &HeroWeaponHeroMinigun_BaseWeapon::_maxColor)
        .Add("_resetRate", &HeroWeaponHeroMinigun_BaseWeapon::_resetRate)
        .Add("_fillRate", &HeroWeaponHeroMinigun_BaseWeapon::_fillRate)
        .Add("_maxValue", &HeroWeaponHeroMinigun_BaseWeapon::_maxValue);
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponHeroMinigun_SpecialWeapon, fields) {
    // This link gives the special its shared heat; Fire and FireTowards both cope with it being
    // empty.
    fields.Inherit<ProjectileHeroWeaponHeroBaseSpecialWeapon>().Add(
        "_baseWeapon", &HeroWeaponHeroMinigun_SpecialWeapon::_baseWeapon);
}
