// The cadence, the fan and the damage chain of projectile weapons.
#include "src/towers/Weapons/ProjectileWeapon.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Meta/GatchaSettings.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/ProjectilePool.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Projectiles/Projectile.h"

namespace {

constexpr const char* AiAudioSource = "AIEffects";

// The fan offset of projectile k (0-based) of n, in spacings: centre outwards, odd counts
// 0, +1, -1, +2, ..., even counts +0.5, -0.5, +1.5, -1.5, ...
float FanOffset(int k, int n) {
    if (n % 2 == 1) {
        if (k == 0) return 0.0f;
        // Integer division pairs the indices: k = 1 and 2 give step 1, k = 3 and 4 give step 2,
        // and the parity of k picks the side.
        const auto step = static_cast<float>((k - 1) / 2 + 1);
        return k % 2 == 1 ? step : -step;
    }
    // Half steps leave the centre empty: for n = 4, k = 2 gives 1 + 0.5, so +1.5, and k = 3 gives
    // -1.5.
    const float step = static_cast<float>(k / 2) + 0.5f;
    return k % 2 == 0 ? step : -step;
}

}  // namespace

// ---- values ----

void ProjectileWeapon::RefreshData() {
    RangedWeapon::RefreshData();
    // The base refresh needs only the design data, so the level is checked again before the row is
    // indexed.
    if (!Data || Level < 0 || Level >= static_cast<int>(Data->Stats.size())) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    // Fetched before SetFireRate, which switches the cooldown display on through this image.
    if (!_fireRateImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _fireRateImage = piece->GetFireRateFillImage();
    }
    _damage = Data->GetDamage(_metaLevel, Level);
    SetFireRate(row.FireRate);
    _shotAmount = row.ShotsAmount;
    // Follows SetFireRate because it rescales a running cooldown with the new interval.
    SetShotRate(row.ShotsRate);
    _projectileSpeed = row.ProjectileSpeed;
    _blastDamage = Data->GetBlastDamage(_metaLevel, Level);
    _tickDamage = Data->GetTickDamage(_metaLevel, Level);
    SetShotsPerVolley(row.ShotsPerSpread);
    _hangTime = row.HangTime;
}

void ProjectileWeapon::SetFireRate(float fireRate) {
    _fireRate = fireRate;
    ToggleCooldownDisplay(true);
}

void ProjectileWeapon::SetShotRate(float shotRate) {
    _shotRate = shotRate;
    if (_shotTimer > 0.0f) {
        // Keeps the same share of the cooldown still to wait when the interval changes: 1.0 left
        // of 2.0 is a share of 0.5, so a new interval of 1.2 leaves 0.6. Without a known old
        // interval the full new one is waited.
        const float share = _currentFireRate > 0.0f ? std::clamp(_shotTimer / _currentFireRate, 0.0f, 1.0f) : 1.0f;
        _shotTimer = GetFireRate() * share;
        _currentFireRate = GetFireRate();
    }
}

void ProjectileWeapon::ToggleCooldownDisplay(bool display) {
    if (!_gamePieceObject) return;
    const SpriteFillController* fill = _fireRateImage.Get();
    if (!fill) return;
    // Switches the image's parent object, so whatever else hangs under that parent is shown or
    // hidden with the fill.
    if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(display);
}

void ProjectileWeapon::_ShowFill(float amount) const {
    if (SpriteFillController* fill = _fireRateImage.Get()) fill->SetFillAmount(amount);
}

// ---- the damage chain ----

namespace {
float AiFactor(bool isAi) { return isAi ? LevelManager::GetAIDamageFactor() : 1.0f; }
}  // namespace

float ProjectileWeapon::GetBaseDamage() const {
    // The rarity factor enters here and reaches GetDamage through this method; without design data
    // it is a neutral 1.
    const float rarity = Data ? GatchaSettings::GetWeaponFactor(Data->Rarity) : 1.0f;
    return _damage * AiFactor(_isAiTower) * rarity;
}

float ProjectileWeapon::GetDamage() const {
    // The factors multiply: a base damage of 10 with a DamageModifier of 1.3 and both run stats at
    // 1 gives 13.
    return GetBaseDamage() * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetShotDamageStat(_isAiTower);
}

// Tick and blast damage do not carry the rarity factor.
float ProjectileWeapon::GetTickDamage() const {
    return _tickDamage * AiFactor(_isAiTower) * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetTickDamageStat(_isAiTower);
}

float ProjectileWeapon::GetBlastDamage() const {
    return _blastDamage * AiFactor(_isAiTower) * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetBlastDamageStat(_isAiTower);
}

float ProjectileWeapon::GetBlastRadius() const { return _blastRadius * StatsManager::GetBlastRadiusStat(_isAiTower); }

float ProjectileWeapon::GetHangTime() const { return _hangTime * StatsManager::GetHangTimeStat(_isAiTower); }

float ProjectileWeapon::GetFireRate() const {
    // The result is an interval, so the bonuses divide it: 2.0 with a RateModifier of 1.25 and a
    // run stat of 1 becomes 1.6. A changed modifier does not touch a cooldown already running; it
    // shows when the next one is set.
    return _fireRate / (RateModifier * StatsManager::GetFireRateStat(_isAiTower));
}

int ProjectileWeapon::GetShotAmount() const { return _shotAmount + StatsManager::GetExtraShotChanceStat(_isAiTower); }

float ProjectileWeapon::GetProjectileSpeed() const {
    return _projectileSpeed * StatsManager::GetBulletSpeedStat(_isAiTower);
}

// ---- firing ----

bool ProjectileWeapon::CanFire() {
    // With no shot of the burst fired yet the long cooldown decides, and inside a burst the short
    // delay does. This is more than a query: without a target it can also end an unfinished burst
    // below.
    if (HasTarget()) return _shotCounter <= 0 ? _shotTimer < 0.0f : _delayShotTimer < 0.0f;
    if (_delayShotTimer < 0.0f && _shotCounter > 0) {
        // The target was lost when the next shot fell due: the cooldown shrinks with the
        // share of the burst that was fired.
        const float shots = _shotAmount > 0 ? static_cast<float>(_shotAmount) : 1.0f;
        // Must be computed before the counter is cleared: one shot fired out of three with an
        // interval of 1.5 leaves a cooldown of 0.5. Both fields get the same value so that the
        // fill starts empty.
        _shotTimer = _currentFireRate = GetFireRate() * static_cast<float>(_shotCounter) / shots;
        TriggerOnFinishedFiring();
        _shotCounter = 0;
        _delayShotTimer = 0.0f;
    }
    return false;
}

engine::Vector3 ProjectileWeapon::GetSourcePosition() const {
    if (const engine::Transform* barrel = _barrel.Get()) return barrel->Position();
    return GetBasePosition();
}

engine::Vector3 ProjectileWeapon::_SideAxis() const {
    const engine::Transform* axis = _barrel.Get();
    if (!axis) axis = _followHead.Get();
    if (!axis) return engine::Vector3(0.0f);
    // The head's up axis is the one that points at the target, so its cross product with world up
    // gives a horizontal sideways direction. With neither barrel nor head the zero vector above
    // makes all fan offsets vanish.
    return engine::Normalized(glm::cross(axis->Up(), engine::Vector3Up));
}

void ProjectileWeapon::Fire() {
    const Health* target = CurrentTarget();
    // CanFire has normally confirmed a target already; a direct call without one does nothing and
    // counts no shot.
    if (!target) return;
    engine::Vector3 source = GetSourcePosition();
    engine::Vector3 aim = target->GetTransform()->Position();
    const int n = GetShotAmount();
    if (n > 1 && _batchOffset > 0.0f) {
        // Uses the counter before _CountShot raises it, so successive shots of a burst take
        // successive places in the fan.
        const engine::Vector3 shift = _SideAxis() * (FanOffset(_shotCounter, n) * _batchOffset);
        source += shift;
        // Moving the aim by the same shift as the source keeps the paths parallel instead of
        // meeting at the target.
        aim += shift;
    }
    FireTowards(source, aim);
    PlayFireAudio();
}

void ProjectileWeapon::FireTowards(const engine::Vector3& source, const engine::Vector3& target) {
    if (engine::ParticleSystem* flash = _muzzleEffect.Get()) {
        if (flash->IsPlaying() && !flash->IsEmitting()) {
            flash->StopAndClear();
        } else if (!flash->IsPlaying()) {
            flash->Play();
        }
    }
    auto launch = [this](const engine::Vector3& from, const engine::Vector3& to) {
        Projectile* projectile = GetProjectile();
        // A missing projectile is skipped, but the shot is still counted below, so the cadence
        // goes on.
        if (!projectile) return;
        projectile->GetTransform()->SetPosition(from);
        projectile->SetTarget(to);
        // Activated last, once its position and target are set.
        projectile->GetSceneObject()->SetActive(true);
    };
    if (_numberOfShots > 1) {
        const engine::Vector3 side = _batchOffset > 0.0f ? _SideAxis() : engine::Vector3(0.0f);
        for (int i = 0; i < _numberOfShots; ++i) {
            const engine::Vector3 shift = side * (FanOffset(i, _numberOfShots) * _batchOffset);
            launch(GetSourcePosition() + shift, target + shift);
        }
    } else {
        launch(source, target);
    }
    // Called once per volley, however many projectiles were launched, so a spread of five uses up
    // a single shot of the burst.
    _CountShot();
    _onFire.Raise();
}

void ProjectileWeapon::_CountShot() {
    ++_shotCounter;
    // With a _shotAmount of 3, the first two shots each add the short _shotRate delay and the
    // third starts the long cooldown. An amount of 0 or 1 goes straight to the cooldown.
    if (_shotCounter < _shotAmount) {
        _delayShotTimer += _shotRate;
        return;
    }
    // Timers are added to, so a frame's overshoot carries into the next interval.
    _shotTimer += GetFireRate();
    // Stores the interval with the overshoot taken off: a timer at -0.02 plus an interval of 1.0
    // gives 0.98. The fill divides by this value, so it starts from exactly 0.
    _currentFireRate = _shotTimer;
    TriggerOnFinishedFiring();
    _shotCounter = 0;
    // The cooldown begins to count only after AfterUpdate has taken this delay below zero.
    _delayShotTimer = 0.0f;
}

// ---- the kinds' takes ----

Projectile* ProjectileWeapon::_TakePlain(ProjectilePool* pool, float damage) const {
    // Returning null is allowed here, as FireTowards skips a launch without a projectile. Damage
    // and speed are handed over at launch, so later modifier changes do not pass through this
    // call.
    if (!pool || !Data) return nullptr;
    return pool->Get(damage, GetProjectileSpeed(), Data->Id, Data->DamageType, _isAiTower);
}

Projectile* ProjectileWeapon::_TakeColoured(ProjectilePool* pool, float damage, int colorIndex, float size) const {
    if (!pool || !Data) return nullptr;
    // Design data of a coloured kind holds its colours; without them the shot stays white.
    auto entry = [colorIndex](const std::vector<engine::Color>& colors) {
        // Each colour list is checked on its own, so a design can have a projectile colour and
        // still fall back to a white trail.
        if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        return colors[static_cast<std::size_t>(colorIndex)];
    };
    return pool->Get(damage, GetProjectileSpeed(), engine::Vector3(size), entry(Data->ProjectileColors),
                     entry(Data->TrailColors), Data->Id, Data->DamageType, _isAiTower);
}

Projectile* ProjectileWeapon::_TakeWhiteSized(ProjectilePool* pool, float damage, float size) const {
    if (!pool || !Data) return nullptr;
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    return pool->Get(damage, GetProjectileSpeed(), engine::Vector3(size), white, white, Data->Id, Data->DamageType,
                     _isAiTower);
}

// Gives null instead of a row when data or level do not fit. The pointer leads into the design
// data's own vector, so it should be used at once and not stored.
const ProjectileWeapon::GamePieceStats* ProjectileWeapon::_Row() const {
    if (!Data || Level < 0 || Level >= static_cast<int>(Data->Stats.size())) return nullptr;
    return &Data->Stats[static_cast<std::size_t>(Level)];
}

void ProjectileWeapon::_WritePierce(Projectile& projectile) const {
    // Without a row the projectile keeps the piercing values it came with.
    if (const GamePieceStats* row = _Row()) {
        projectile.SetPiercingTargets(row->PiercingTargets);
        projectile.SetPiercingDamageReduction(row->PiercingDamageReduction);
    }
}

engine::Vector3 ProjectileWeapon::_RandomTargetOffset(const engine::Vector3& target, float spread) {
    // The spread is the full width: 2 moves x and z by up to 1 each way. The two are drawn
    // separately, so the points fill a square, not a circle, and the height stays the same.
    const float half = spread * 0.5f;
    const float x = BetterRandom::Range(-half, half);
    const float z = BetterRandom::Range(-half, half);
    return {target.x + x, target.y, target.z + z};
}

void ProjectileWeapon::PlayFireAudio() const {
    // A weapon without a clip name fires silently.
    if (_fireAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip), std::string_view(_isAiTower ? AiAudioSource : ""));
}

void ProjectileWeapon::AfterUpdate() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    // The burst delay has priority, and the cooldown waits while it runs. Both stand still while
    // paused or out of play, so no shot charges up in that time.
    if (_delayShotTimer >= 0.0f) {
        _delayShotTimer -= BetterTimer::DeltaTime();
    } else if (_shotTimer >= 0.0f) {
        _shotTimer -= BetterTimer::DeltaTime();
        // Shows the elapsed share of the cooldown: 0.5 left of 2.0 gives 0.75. An unset interval
        // shows as full, which also avoids dividing by zero.
        _ShowFill(_currentFireRate > 0.0f ? 1.0f - _shotTimer / _currentFireRate : 1.0f);
    }
}

ENGINE_TEMPLATE_FIELDS(ProjectileWeapon, fields) {
    fields.Inherit<RangedWeapon>()
        .Add("_fireAudioClip", &ProjectileWeapon::_fireAudioClip)
        .Add("_muzzleEffect", &ProjectileWeapon::_muzzleEffect)
        .Add("_barrel", &ProjectileWeapon::_barrel)
        .Add("_batchOffset", &ProjectileWeapon::_batchOffset)
        .Add("_fireRateImage", &ProjectileWeapon::_fireRateImage)
        .AddEvent("_onFire", &ProjectileWeapon::_onFire);
}
