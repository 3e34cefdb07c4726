// The rail lasers: bursts of beam shots, the targets picked per shot, the delayed damage and
// the beams' visible time.
#include "src/towers/Beams/WeaponRailLaser.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Beams/BeamTarget.h"

namespace {
// Runs a burst weapon whose shots are spread over several callbacks. Fire only sets timers and
// flags; the next FindTarget picks the targets, traces the beams and draws them, and Update later
// deals the damage and hides the beams. AfterUpdate counts down the gap between shots, then the
// cooldown, and drops the picks while the weapon is ready. The beam fan holds each beam's actual
// target, which FindTarget writes and CanFire and _DamageTargets read. The status variant replaces
// only the damage step and loads extra stats for it.
constexpr std::string_view AiAudioSource = "AIEffects";

// Targets are kept across frames and may die or be switched off meanwhile, so this is asked again
// at each use. Null counts as not live.
bool IsLive(const Health* health) {
    return health && !health->IsDead() && health->GetSceneObject()->ActiveInHierarchy();
}
}  // namespace

// ---- values ----

void WeaponRailLaser::RefreshData() {
    RangedWeapon::RefreshData();
    _beams.HideModelsAndStopEffects(_modelsHidden, {.line = _lineRenderer.Get(), .muzzle = _muzzleEffect.Get(),
                                                    .hit = _pointerEffect.Get()});
    // Must come before SetFireRate below, which fills this image and shows its parent.
    if (!_fireRateImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _fireRateImage = piece->GetFireRateFillImage();
    }
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    SetFireRate(row.FireRate);
    // Overwritten on each refresh that has a row, so an id given through SetSourceId lasts only
    // until then.
    _sourceId = Data->Id;
    _shotAmount = row.ShotsAmount;
    _shotPerSpread = row.ShotsPerSpread;
    _damage = Data->GetDamage(_metaLevel, Level);
    _hangTime = row.BeamTime;
    _tickRate = row.BeamRate;
    _shotRate = row.ShotsRate;

    const GamePieceObject* piece = _gamePieceObject.Get();
    engine::Transform* base = piece ? piece->GetPositionBase() : nullptr;
    if (!base) base = GetTransform();
    BeamFan::Models models;
    models.line = _lineRenderer.Get();
    models.muzzle = _muzzleEffect.Get();
    models.hit = _pointerEffect.Get();
    models.lineParent = base;
    // Muzzle effects go under the model's own parent, while lines and hit effects go under the
    // piece's base.
    models.muzzleParent = models.muzzle ? models.muzzle->GetTransform()->Parent() : nullptr;
    models.hitParent = base;
    _beams.Build(_shotPerSpread, models, RayName);
    // Sized after Build, from the count the fan reports, because FindTarget indexes this list by
    // beam number.
    _pickedTargets.resize(static_cast<std::size_t>(_beams.Count()));
    // Room for one pick per beam, or for a lone focus target when there are no beams, so
    // FindTarget's pushes need not reallocate.
    _candidates.reserve(static_cast<std::size_t>(_beams.Count()) + 1);
}

void WeaponRailLaser::SetFireRate(float fireRate) {
    _fireRate = fireRate;
    if (SpriteFillController* fill = _fireRateImage.Get()) {
        fill->SetFillAmount(1.0f);
        if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(true);
    }
}

float WeaponRailLaser::GetDamage() const {
    const float rival = _isAiTower ? LevelManager::GetAIDamageFactor() : 1.0f;
    // Worked out when the damage lands, not when the shot is fired, so a multiplier that changes
    // during the delay counts.
    return _damage * rival * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetShotDamageStat(_isAiTower);
}

float WeaponRailLaser::GetFireRate() const {
    // While stats rows exist, the first one sets the cooldown at each level; _fireRate serves only
    // without rows. A first rate of 2 with a statistic of 1.25 gives 1.6 seconds.
    const float first = Data && !Data->Stats.empty() ? Data->Stats.front().FireRate : _fireRate;
    return first / StatsManager::GetHeroCooldownStat(_isAiTower);
}

void WeaponRailLaser::PlayFireAudio() const {
    if (_fireAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip), _isAiTower ? AiAudioSource : std::string_view());
}

// ---- cadence ----

void WeaponRailLaser::Update() {
    // Pausing freezes both countdowns, so pending damage and visible beams carry on from where
    // they stood.
    if (!LevelManager::IsPlaying() || _isPaused) return;
    RangedWeapon::Update();
    const float dt = BetterTimer::DeltaTime();
    // Damage comes before hiding, so a frame that ends both timers still hits the beams' targets
    // before they are switched off. The test for above 0 makes each countdown end once; a BeamRate
    // of 0 starts none, so a shot needs a positive rate to deal its damage.
    if (_tickTimer > 0.0f) {
        _tickTimer -= dt;
        if (_tickTimer <= 0.0f) _DamageTargets();
    }
    if (_hangTimer > 0.0f) {
        _hangTimer -= dt;
        // Landing exactly on 0 ends the visible time too, or the beams would stay on.
        if (_hangTimer <= 0.0f) OnWeaponPaused();
    }
}

bool WeaponRailLaser::CanFire() {
    if (!LevelManager::IsPlaying() || _isPaused) return false;
    // A burst, once started, fires all its shots.
    if (_shotCounter >= 1) return _delayShotTimer < 0.0f;
    if (_shotTimer >= 0.0f || !HasTarget()) return false;
    // The actual targets come from FindTarget, so it must have run before a first shot is allowed.
    // One live target is enough for the whole fan.
    for (int i = 0; i < _beams.Count(); ++i) {
        if (IsLive(_beams.ActualTarget(i))) return true;
    }
    return false;
}

void WeaponRailLaser::Fire() {
    // Makes the next FindTarget choose targets afresh for this shot.
    _DropPicked();
    _showLasers = true;
    // Zero tells the next FindTarget to lay the beams out anew.
    _lasersTimer = 0.0f;
    // A new shot replaces the damage and the visible time of the one before.
    _tickTimer = _tickRate;
    _hangTimer = _hangTime;
    ++_shotCounter;
    // With ShotsAmount 3, the first two shots add the short gap and the third resets the counter
    // and starts the cooldown. With ShotsAmount 1, each shot goes straight to the cooldown.
    if (_shotCounter < _shotAmount) {
        // Added rather than assigned, so the frame's overshoot is made up: a timer at -0.01 with a
        // gap of 0.2 becomes 0.19. AfterUpdate stops counting below 0, so long waiting earns no
        // extra credit.
        _delayShotTimer += _shotRate;
    } else {
        _shotCounter = 0;
        _shotTimer += GetFireRate();
        // Keeps the real starting value, overshoot included, so the fill starts from exactly
        // empty.
        _currentFireRate = _shotTimer;
        _delayShotTimer = 0.0f;
    }
    PlayFireAudio();
}

void WeaponRailLaser::AfterUpdate() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    const float dt = BetterTimer::DeltaTime();
    // The gap between shots runs out first; the cooldown does not move in the same frame.
    if (_delayShotTimer >= 0.0f) {
        _delayShotTimer -= dt;
    } else if (_shotTimer >= 0.0f) {
        _shotTimer -= dt;
        if (SpriteFillController* fill = _fireRateImage.Get()) {
            // With a start of 2 and 0.5 left, the image is filled to 0.75.
            fill->SetFillAmount(_currentFireRate > 0.0f ? 1.0f - _shotTimer / _currentFireRate : 1.0f);
        }
    } else {
        // Ready: targets are picked anew every physics step while the weapon waits.
        _DropPicked();
    }
}

void WeaponRailLaser::_DropPicked() {
    // This flag alone makes FindTarget query again; emptying the references also lets go of the
    // old targets.
    _picked = false;
    for (auto& picked : _pickedTargets) picked = nullptr;
}

// ---- targets and beams ----

Health* WeaponRailLaser::FindTarget() {
    if (!LevelManager::IsPlaying() || _isPaused) return nullptr;
    const int n = _beams.Count();
    _candidates.clear();
    Health* focus = OverrideTarget();
    // A live focus target in range replaces the picks entirely, but only on the player's side.
    if (!_isAiTower && IsLive(focus) &&
        engine::Distance(GetBasePosition(), focus->GetTransform()->Position()) <= GetRange()) {
        _candidates.push_back(focus);
    } else {
        // Picks stay fixed until they are dropped, so the beams do not jump between enemies during
        // a shot.
        if (!_picked) {
            const auto& enemies = EnemiesManager::GetEnemiesInRange(GetBasePosition(), GetRange(), true, _isAiTower);
            if (!enemies.empty() && n > 0) {
                _picked = true;
                for (int i = 0; i < n; ++i) {
                    // With fewer enemies than beams, the spare beams double up on the first: three
                    // beams on enemies A and B get A, B, A.
                    EnemyBase* enemy = i < static_cast<int>(enemies.size()) ? enemies[static_cast<std::size_t>(i)]
                                                                           : enemies.front();
                    _pickedTargets[static_cast<std::size_t>(i)] = dynamic_cast<Health*>(enemy->GetHealth());
                }
            }
        }
        if (_picked) {
            for (const auto& picked : _pickedTargets) _candidates.push_back(picked.Get());
        }
    }
    if (_candidates.empty()) {
        // The end event is raised only when this call really switched something off, not on each
        // search that finds nobody.
        if (_beams.TurnOffAll()) _onFireEnd.Raise();
        return RangedWeapon::FindTarget();
    }

    if (_lasersTimer > 0.0f) _lasersTimer -= BetterTimer::DeltaTime();
    const engine::Transform* barrel = _barrel.Get();
    const engine::Vector3 origin = barrel ? barrel->Position() : GetBasePosition();
    const engine::Vector3 side = BeamFan::SideAxis(barrel);
    const int count = static_cast<int>(_candidates.size());
    bool started = false;
    Health* first = nullptr;
    for (int i = 0; i < n; ++i) {
        Health* target = _candidates[static_cast<std::size_t>(_beams.CandidateOf(i, count))];
        if (!IsLive(target)) {
            // The first beam's target is what the caller gets, even when it is null or no longer
            // live.
            if (i == 0) first = target;
            _TurnOffBeam(i);
            continue;
        }
        const BeamFan::Trace trace = BeamFan::TraceBeam(origin, target, _isAiTower);
        if (i == 0) first = trace.target;
        // Stored before the visibility check, because CanFire needs these targets while no beam is
        // showing.
        _beams.SetActualTarget(i, trace.target);
        if (!_showLasers) continue;
        const engine::Vector3 shift = side * (BeamFan::Offset(i, n) * _rayOffset);
        // The geometry is laid down once per shot; the beams do not follow their targets.
        started = _beams.Draw(i, origin, trace.end, shift, _lasersTimer <= 0.0f) || started;
    }
    // Reset after the loop so that all beams of one pass see the same value. Later passes then
    // leave the geometry alone until the time runs out.
    if (_lasersTimer <= 0.0f) _lasersTimer = _hangTime;
    if (started) _onFireStart.Raise();
    return first;
}

void WeaponRailLaser::_TurnOffBeam(int i) { _beams.TurnOff(i); }

void WeaponRailLaser::OnWeaponPaused() {
    // Stops FindTarget from drawing again until the next Fire. The damage countdown is left
    // running.
    _showLasers = false;
    for (int i = 0; i < _beams.Count(); ++i) _TurnOffBeam(i);
}

void WeaponRailLaser::OnDestroy() {
    _beams.DestroyAll();
    RangedWeapon::OnDestroy();
}

// ---- damage ----

void WeaponRailLaser::_DamageTargets() {
    const DamageType damageType = Data ? Data->DamageType : DamageType::None;
    for (int i = 0; i < _beams.Count(); ++i) {
        Health* target = _beams.ActualTarget(i);
        // A target that died during the delay, or that belongs to the other side, takes nothing.
        if (IsLive(target) && target->IsAiTarget() == _isAiTower) {
            target->Damage(GetDamage(), std::string_view(_sourceId), damageType);
        }
    }
    _picked = false;
}

void WeaponRailLaser_Status::RefreshData() {
    // The base fills _sourceId and _tickRate, which this class's _DamageTargets passes on.
    WeaponRailLaser::RefreshData();
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    _damageType = Data->DamageType;
    _tickDamage = Data->GetTickDamage(_metaLevel, Level);
    _statusTime = row.TickTime;
    _statusApplyRate = row.TickApplyRate;
}

float WeaponRailLaser_Status::GetTickDamage() const {
    return _tickDamage * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetTickDamageStat(_isAiTower);
}

bool WeaponRailLaser_Status::_ApplyStatus() const {
    // A rate of 30 passes on rolls 0 to 29 and fails from 30 up; a rate of 0 never passes.
    return _statusApplyRate > static_cast<float>(BetterRandom::Range(0, 100));
}

void WeaponRailLaser_Status::_DamageTargets() {
    for (int i = 0; i < _beams.Count(); ++i) {
        Health* health = _beams.ActualTarget(i);
        // Each live target gets its own roll, so one shot may affect some beams' targets and not
        // others.
        if (!IsLive(health) || !_ApplyStatus()) continue;
        // The row's BeamRate serves twice: as the delay before this call and as the tick rate
        // handed over here. The shot damage from GetDamage is not dealt.
        BeamTarget::Of(health, _isAiTower)
            .GiveTickDamage(*this, _isAiTower, GetTickDamage(), _tickRate, _sourceId, _damageType, _statusTime);
    }
    _picked = false;
}

ENGINE_TEMPLATE_FIELDS(WeaponRailLaser, fields) {
    fields.Inherit<RangedWeapon>()
        .Add("_lineRenderer", &WeaponRailLaser::_lineRenderer)
        .Add("_muzzleEffect", &WeaponRailLaser::_muzzleEffect)
        .Add("_pointerEffect", &WeaponRailLaser::_pointerEffect)
        .Add("_barrel", &WeaponRailLaser::_barrel)
        .Add("_rayOffset", &WeaponRailLaser::_rayOffset)
        .Add("_fireAudioClip", &WeaponRailLaser::_fireAudioClip)
        .Add("_fireRateImage", &WeaponRailLaser::_fireRateImage)
        .AddEvent("_onFireStart", &WeaponRailLaser::_onFireStart)
        .AddEvent("_onFireEnd", &WeaponRailLaser::_onFireEnd);
}
// No fields of its own: the status values come from the stats row or the setters.
ENGINE_TEMPLATE_FIELDS(WeaponRailLaser_Status, fields) { fields.Inherit<WeaponRailLaser>(); }
