// The lasers: refresh, candidates and the beam fan of each physics step, heat and cooldown,
// the damage and status ticks.
#include "src/towers/Beams/WeaponLaser.h"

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
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Beams/BeamTarget.h"

namespace {
constexpr std::string_view AiAudioSource = "AIEffects";

bool IsLive(const Health* health) {
    return health && !health->IsDead() && health->GetSceneObject()->ActiveInHierarchy();
}
}  // namespace

// ---- values ----

void WeaponLaser::RefreshData() {
    RangedWeapon::RefreshData();
    // This comes before Build, so the existing copies are silenced first and the new ones are
    // cloned from models already hidden. If they had been playing, the next Draw starts them again
    // and _onFireStart is raised.
    _beams.HideModelsAndStopEffects(_modelsHidden, {.line = _lineRenderer.Get(), .muzzle = _muzzleEffect.Get(),
                                                    .hit = _pointerEffect.Get()});
    if (!_fireRateImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _fireRateImage = piece->GetFireRateFillImage();
    }
    // Without a row for the level the earlier values and beams stay in place, and indexing Stats
    // would not be valid.
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    SetFireRate(row.FireRate);
    _sourceId = Data->Id;
    _damageType = Data->DamageType;
    _tickDamage = Data->GetTickDamage(_metaLevel, Level);
    _tickRate = row.TickRate;
    _hangTime = row.HangTime;
    // No parents are given, so the lines and effect copies hang at the root and do not move with
    // the tower; FindTarget places them in world space at each step.
    BeamFan::Models models;
    models.line = _lineRenderer.Get();
    models.muzzle = _muzzleEffect.Get();
    models.hit = _pointerEffect.Get();
    _beams.Build(row.ShotsAmount, models, RayName);
    // Room is reserved up front so that filling the list during physics steps need not allocate.
    _candidates.reserve(static_cast<std::size_t>(EnemiesManager::ResultCapacity));
}

void WeaponLaser::SetFireRate(float fireRate) {
    _fireRate = fireRate;
    if (SpriteFillController* fill = _fireRateImage.Get()) {
        fill->SetFillAmount(1.0f);
        if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(true);
    }
}

float WeaponLaser::GetTickDamage() const {
    const float rival = _isAiTower ? LevelManager::GetAIDamageFactor() : 1.0f;
    return _tickDamage * rival * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetTickDamageStat(_isAiTower);
}

// The value is a length of time, so the modifiers divide: a cooldown of 3 seconds with a combined
// factor of 1.5 lasts 2 seconds.
float WeaponLaser::GetFireRate() const {
    return _fireRate / (RateModifier * StatsManager::GetFireRateStat(_isAiTower));
}

float WeaponLaser::GetHangTime() const { return _hangTime * StatsManager::GetHangTimeStat(_isAiTower); }

void WeaponLaser::PlayFireAudio() const {
    if (_fireAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip), _isAiTower ? AiAudioSource : std::string_view());
}

std::vector<int> WeaponLaser::_GetShotOrder(int totalIterations) {
    std::vector<int> order;
    BeamFan::ShotOrder(totalIterations, order);
    return order;
}

// ---- the beams of a physics step ----

void WeaponLaser::_GetTargets(std::vector<Health*>& targets) {
    // Appends without clearing; FindTarget empties the list beforehand. Enemies whose health is
    // not a Health are passed over.
    for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(GetBasePosition(), GetRange(), true, _isAiTower)) {
        if (auto* health = enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr) targets.push_back(health);
    }
}

// Picks the candidates, then traces, draws and assigns every beam, and returns the target of beam
// 0, the centre or first beam of the fan. Fire later works from the targets stored in the fan, not
// from this return value.
Health* WeaponLaser::FindTarget() {
    if (_isPaused) return nullptr;
    _candidates.clear();
    // During the cooldown the list is left empty on purpose, which leads to the branch that turns
    // the beams off.
    if (!_onCooldown) {
        Health* focus = OverrideTarget();
        // The focus target applies to towers that are not AI ones, and only while it is alive and
        // within range. It then becomes the sole candidate, so every beam goes to it.
        const bool focusUsable = !_isAiTower && IsLive(focus) &&
                                 engine::Distance(GetBasePosition(), focus->GetTransform()->Position()) <= GetRange();
        if (focusUsable) {
            _candidates.push_back(focus);
        } else {
            _GetTargets(_candidates);
        }
    }
    if (_candidates.empty()) {
        // TurnOffAll reports true only if an effect was still playing, so _onFireEnd is raised
        // once when firing stops and not again on each idle step.
        if (_beams.TurnOffAll()) _onFireEnd.Raise();
        return RangedWeapon::FindTarget();
    }

    const engine::Transform* barrel = _barrel.Get();
    const engine::Vector3 origin = barrel ? barrel->Position() : GetBasePosition();
    const engine::Vector3 side = BeamFan::SideAxis(barrel);
    const int n = _beams.Count();
    const int count = static_cast<int>(_candidates.size());
    bool started = false;
    Health* first = nullptr;
    for (int i = 0; i < n; ++i) {
        // The list is not empty here and CandidateOf clamps to it, so the index is valid even with
        // fewer candidates than beams.
        Health* target = _candidates[static_cast<std::size_t>(_beams.CandidateOf(i, count))];
        const BeamFan::Trace trace = BeamFan::TraceBeam(origin, target, _isAiTower);
        if (i == 0) first = trace.target;
        // With three beams and a _rayOffset of 0.2 the shifts are 0, -0.2 and 0.2 along the side
        // axis. The trace itself runs from the unshifted origin, so the fan spreads only what is
        // drawn.
        const engine::Vector3 shift = side * (BeamFan::Offset(i, n) * _rayOffset);
        started = _beams.Draw(i, origin, trace.end, shift) || started;
        // A beam burns what its last ray hit (a blocker without health: nothing), else its target.
        Health* actual = trace.lastHit ? BeamFan::HealthOf(trace.lastHit, _isAiTower) : trace.target;
        if (actual != _beams.ActualTarget(i)) _beams.SetActualTarget(i, actual);
    }
    if (started) _onFireStart.Raise();
    return first;
}

// The result is dropped, so a pause does not raise _onFireEnd.
void WeaponLaser::OnWeaponPaused() { _beams.TurnOffAll(); }

void WeaponLaser::OnDestroy() {
    // The copies hang at the root and would outlive the tower if they were not destroyed here.
    _beams.DestroyAll();
    RangedWeapon::OnDestroy();
}

// ---- heat and ticks ----

bool WeaponLaser::_AnyValidBeam() const {
    for (int i = 0; i < _beams.Count(); ++i) {
        if (IsLive(_beams.ActualTarget(i))) return true;
    }
    return false;
}

// Advances the heat as well as answering, so an extra call in a frame would heat or cool the tower
// twice. _heatTimer has two roles: heat rising toward the hang time while beams burn, and the time
// left once _onCooldown is set. With a hang time of 1 and a cooldown of 2, it climbs to 1, jumps
// to 2 and falls to 0.
bool WeaponLaser::CanFire() {
    const float dt = BetterTimer::DeltaTime();
    if (!_onCooldown && HasTarget() && _AnyValidBeam()) {
        _heatTimer += dt;
        if (_heatTimer < GetHangTime()) return _shotTimer < 0.0f;
        _onCooldown = true;
        _heatTimer = GetFireRate();
        // The beams go out for the cooldown at the next physics step.
        return false;
    }
    // This also runs without a cooldown: when no beam holds a live target, the heat built up so
    // far drains at the speed it rose.
    if (_heatTimer > 0.0f) {
        _heatTimer -= dt;
        if (_heatTimer < 0.0f) {
            _heatTimer = 0.0f;
            _onCooldown = false;
        }
    } else if (_onCooldown) {
        // A cooldown that ran out exactly at 0 ends too, or the beams would never come back.
        _onCooldown = false;
    }
    return false;
}

void WeaponLaser::Fire() {
    // Adding the rate instead of assigning it carries the overshoot into the next tick: at -0.02
    // with a rate of 0.1 the timer becomes 0.08, which keeps the average pace.
    _shotTimer += _tickRate;
    for (int i = 0; i < _beams.Count(); ++i) {
        Health* target = _beams.ActualTarget(i);
        // A target held by several beams is hit once per beam.
        if (IsLive(target) && target->IsAiTarget() == _isAiTower) {
            target->Damage(GetTickDamage(), std::string_view(_sourceId), DamageType::None);
        }
    }
    PlayFireAudio();
}

void WeaponLaser::AfterUpdate() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    // The countdown stops once it is below zero, so an idle tower does not save up ticks to
    // release in a burst.
    if (_shotTimer >= 0.0f) _shotTimer -= BetterTimer::DeltaTime();
    SpriteFillController* fill = _fireRateImage.Get();
    if (!fill) return;
    if (_beams.Count() == 0) {
        fill->SetFillAmount(1.0f);
    } else if (_onCooldown) {
        const float rate = GetFireRate();
        // The bar refills during the cooldown and empties while heating: 1.5 of 2 seconds left
        // shows 0.25, and a heat of 0.25 with a hang time of 1 shows 0.75. A zero length shows a
        // full bar instead of dividing by zero.
        fill->SetFillAmount(rate > 0.0f ? 1.0f - _heatTimer / rate : 1.0f);
    } else {
        const float hang = GetHangTime();
        fill->SetFillAmount(hang > 0.0f ? 1.0f - _heatTimer / hang : 1.0f);
    }
}

// ---- status ----

void WeaponLaser_Status::RefreshData() {
    WeaponLaser::RefreshData();
    if (!_HasStatsRow()) return;
    const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
    _statusTime = row.TickTime;
    _statusApplyRate = row.TickApplyRate;
}

// The rate acts as a percentage and must exceed the roll: 30 passes on a roll of 29 and fails on
// 30, and 0 never passes.
bool WeaponLaser_Status::_ApplyStatus() const {
    return _statusApplyRate > static_cast<float>(BetterRandom::Range(0, 100));
}

void WeaponLaser_Status::_GetTargets(std::vector<Health*>& targets) {
    for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(GetBasePosition(), GetRange(), true, _isAiTower)) {
        auto* health = enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr;
        if (!health) continue;
        // Spread the status over targets that do not burn yet, or soon will not.
        const auto* solver = dynamic_cast<const StatusEffectsSolver*>(enemy->GetStatusEffectsSolver());
        // The status time counts up from when it was given: with a _statusTime of 3, an enemy at
        // 2.9 qualifies and one at 1 is left out. If every enemy in range is left out, the list
        // stays empty and FindTarget turns the beams off. A focus target bypasses this choice.
        if (!solver || solver->CanAddStatus(this) || solver->GetStatusTime(this) + StatusRenewMargin >= _statusTime) {
            targets.push_back(health);
        }
    }
}

void WeaponLaser_Status::Fire() {
    // The fixed interval paces the attempts to give the status; _tickRate is handed to the effect
    // and paces its damage.
    _shotTimer += StatusTickInterval;
    for (int i = 0; i < _beams.Count(); ++i) {
        Health* health = _beams.ActualTarget(i);
        // Each beam rolls for itself, so two beams on one body give it two chances. Unlike
        // WeaponLaser::Fire, the side is not compared here.
        if (!IsLive(health) || !_ApplyStatus()) continue;
        // Passing this weapon as the source is what lets _GetTargets ask the solver about its own
        // status later.
        BeamTarget::Of(health, _isAiTower)
            .GiveTickDamage(*this, _isAiTower, GetTickDamage(), _tickRate, _sourceId, _damageType, _statusTime);
    }
    PlayFireAudio();
}

// Values such as _tickRate, _fireRate and _hangTime are not listed, because RefreshData takes them
// from the stats row.
ENGINE_TEMPLATE_FIELDS(WeaponLaser, fields) {
    fields.Inherit<RangedWeapon>()
        .Add("_lineRenderer", &WeaponLaser::_lineRenderer)
        .Add("_muzzleEffect", &WeaponLaser::_muzzleEffect)
        .Add("_pointerEffect", &WeaponLaser::_pointerEffect)
        .Add("_barrel", &WeaponLaser::_barrel)
        .Add("_rayOffset", &WeaponLaser::_rayOffset)
        .Add("_fireAudioClip", &WeaponLaser::_fireAudioClip)
        .Add("_fireRateImage", &WeaponLaser::_fireRateImage)
        .AddEvent("_onFireStart", &WeaponLaser::_onFireStart)
        .AddEvent("_onFireEnd", &WeaponLaser::_onFireEnd);
}
// The status time and apply rate also come from the row, so there is nothing to add to the
// inherited fields.
ENGINE_TEMPLATE_FIELDS(WeaponLaser_Status, fields) { fields.Inherit<WeaponLaser>(); }
