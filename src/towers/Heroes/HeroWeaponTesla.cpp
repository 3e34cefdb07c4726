// The chain-lightning hero's beams, their targets, their cadence and the special weapon's lock
// and hold on the base weapon.
#include "src/towers/Heroes/HeroWeaponTesla.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"

namespace {

constexpr const char* AiAudioSource = "AIEffects";

float AiFactor(bool isAi) { return isAi ? LevelManager::GetAIDamageFactor() : 1.0f; }

// Besides death this rules out an enemy whose object is switched off in the scene, which a held
// reference may still point to.
bool Targetable(const Health* health) {
    return health && !health->IsDead() && health->GetSceneObject()->ActiveInHierarchy();
}

void StopEffect(engine::ParticleSystem* effect) {
    if (effect && effect->IsPlaying()) effect->StopAndClear();
}

// The enemies in range as healths, most advanced first.
void EnemiesInRange(const engine::Vector3& from, float range, bool ai, std::vector<Health*>& out) {
    out.clear();
    for (EnemyBase* enemy : EnemiesManager::GetEnemiesInRange(from, range, true, ai)) {
        // Empty entries and enemies whose health is not a Health are dropped, so out can be
        // shorter than the list from the manager, or empty.
        if (auto* health = enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr) out.push_back(health);
    }
}

}  // namespace

// ---- shared ----

const CharacterData* HeroWeaponTeslaBeams::_Hero() const { return HeroWeapons::AsHero(Data.get()); }

// Also shows the cooldown bar as full and switches its parent object on, so a call undoes an
// earlier ToggleCooldownDisplay(false).
void HeroWeaponTeslaBeams::SetFireRate(float fireRate) {
    _fireRate = fireRate;
    if (SpriteFillController* fill = _fireRateImage.Get()) {
        fill->SetFillAmount(1.0f);
        if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(true);
    }
}

void HeroWeaponTeslaBeams::PlayFireAudio() const {
    if (_fireAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_fireAudioClip), std::string_view(_isAiTower ? AiAudioSource : ""));
}

// Gives a permutation of 0 to n - 1 that _LayBeams uses to spread the targets over the beams. Odd
// counts walk outwards from the middle: 5 gives 2, 1, 3, 0, 4. Zero or less gives an empty order.
std::vector<int> HeroWeaponTeslaBeams::_GetShotOrder(int totalIterations) {
    std::vector<int> order;
    const int n = totalIterations;
    if (n <= 0) return order;
    const int a = n / 2;
    if (n % 2 == 1) {
        order.push_back(a);
        for (int s = 1; s <= a; ++s) {
            order.push_back(a - s);
            order.push_back(a + s);
        }
        return order;
    }
    // Even counts start from the pair {a, 0}, add the indexes around a, and are then reversed. For
    // n = 4, a is 2, the list becomes 2, 0, 1, 3 and the result is 3, 1, 0, 2.
    order = {a, 0};
    if (n >= 4) {
        // Stops one short of a because a - a = 0 is already in the list. For n = 6, s runs to 2
        // and adds 2, 4, 1, 5 to 3, 0.
        const int last = a > 2 ? a - 1 : 1;
        for (int s = 1; s <= last; ++s) {
            order.push_back(a - s);
            order.push_back(a + s);
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// Sideways place of beam i, counted from 0, alternating between the two sides. With spacing 0.5,
// five beams lie at 0, -0.5, 0.5, -1, 1 and four at -0.25, 0.25, -0.75, 0.75, so the bundle stays
// centred for both parities.
float HeroWeaponTeslaBeams::_BeamOffset(int i, int n, float spacing) {
    if (n % 2 == 1) {
        if (i == 0) return 0.0f;
        return i % 2 == 1 ? -static_cast<float>((i + 1) / 2) * spacing : static_cast<float>(i / 2) * spacing;
    }
    const float step = static_cast<float>(i / 2) + 0.5f;
    return i % 2 == 0 ? -step * spacing : step * spacing;
}

// Copies the look and leaves out the points and the enabled state, which _BuildBeams carries over
// by itself.
void HeroWeaponTeslaBeams::_CopyLineRendererSettings(const engine::LineRenderer* source,
                                                     engine::LineRenderer* destination) {
    if (!source || !destination) return;
    destination->width = source->width;
    destination->endWidth = source->endWidth;
    destination->startColor = source->startColor;
    destination->endColor = source->endColor;
    destination->colorGradient = source->colorGradient;
    destination->loop = source->loop;
    destination->useWorldSpace = source->useWorldSpace;
    destination->SetSortingOrder(source->SortingOrder());
    destination->SetParameters(source->Parameters());
}

std::vector<engine::Vector3> HeroWeaponTeslaBeams::_BeamPoints(const engine::Vector3& start, const engine::Vector3& end) {
    std::vector<engine::Vector3> points;
    _BeamPoints(start, end, points);
    return points;
}

// Fills a caller's buffer, so that _LayBeams can reuse _points for beam after beam. The ends are
// exact apart from the lift at the start; the points between them are jittered at random, which
// gives a new bolt shape on each call.
void HeroWeaponTeslaBeams::_BeamPoints(const engine::Vector3& start, const engine::Vector3& end,
                                       std::vector<engine::Vector3>& out) {
    // At least two points, since front and back must be different elements. A short beam is
    // therefore a straight line: with m = 2 the loop below does not run.
    const int m = std::max(2, static_cast<int>(std::floor(PointsPerUnit * engine::Distance(start, end))));
    out.resize(static_cast<std::size_t>(m));
    out.front() = start + engine::Vector3Up * StartLift;
    for (int j = 1; j <= m - 2; ++j) {
        // Even steps along the beam: m = 5 puts the inner points at 0.25, 0.5 and 0.75 of the way.
        const float share = std::min(static_cast<float>(j) / static_cast<float>(m - 1), 1.0f);
        const float x = BetterRandom::Range(-Jitter, Jitter);
        const float y = BetterRandom::Range(-Jitter, Jitter);
        const float z = BetterRandom::Range(-Jitter, Jitter);
        out[static_cast<std::size_t>(j)] = start + (end - start) * share + engine::Vector3(x, y, z);
    }
    out.back() = end;
}

// Must run before _BuildBeams. On the first refresh it switches off the line and effects that
// serve as patterns for the copies and empties the lists, which makes _BuildBeams fill them for
// any count above zero. Later refreshes just silence the existing effect copies.
void HeroWeaponTeslaBeams::_PrepareBeams() {
    if (!_refreshedOnce) {
        _refreshedOnce = true;
        if (engine::LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
        for (engine::ParticleSystem* effect : {_muzzleEffect.Get(), _pointerEffect.Get()}) {
            if (!effect) continue;
            effect->StopAndClear();
            effect->GetSceneObject()->SetActive(false);
        }
        _lineRenderers.clear();
        _muzzleEffects.clear();
        _pointerEffects.clear();
    }
    for (const auto& list : {&_muzzleEffects, &_pointerEffects}) {
        for (const auto& effect : *list) {
            if (engine::ParticleSystem* copy = effect.Get()) copy->StopAndClear();
        }
    }
    // Fallback for when no image is set yet; the special weapon sets its own in Setup, and that
    // one is kept.
    if (!_fireRateImage) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _fireRateImage = piece->GetFireRateFillImage();
    }
}

// Brings the lines, effect copies, target slots and shot order to _shotPerSpread entries, so that
// one index means the same beam in all of them. Lists that already have the right size are left
// alone, which makes repeated refreshes cheap.
void HeroWeaponTeslaBeams::_BuildBeams() {
    const int n = std::max(0, _shotPerSpread);
    const auto count = static_cast<std::size_t>(n);
    if (_lineRenderers.size() != count) {
        struct Kept {
            bool shown;
            std::vector<engine::Vector3> points;
        };
        std::vector<Kept> kept;
        for (const auto& old : _lineRenderers) {
            engine::LineRenderer* line = old.Get();
            kept.push_back(line ? Kept{line->Enabled(), line->positions} : Kept{false, {}});
            if (line) engine::DestroyNow(line->GetSceneObject());
        }
        _lineRenderers.clear();
        if (!_beamsParent) {
            if (engine::SceneObject* tagged = engine::SceneObject::FindWithTag(BeamsTag)) _beamsParent = tagged->GetTransform();
        }
        for (int j = 0; j < n; ++j) {
            std::string name = RayNameFormat;
            // RayNameFormat has to contain {0}: without it find returns npos and replace throws.
            name.replace(name.find("{0}"), 3, std::to_string(j));
            engine::SceneObject* object = engine::SceneObject::Create(name);
            if (engine::Transform* parent = _beamsParent.Get()) object->GetTransform()->SetParent(parent);
            auto* line = object->AddComponent<engine::LineRenderer>();
            line->SetPositionCount(2);
            _CopyLineRendererSettings(_lineRenderer.Get(), line);
            const auto index = static_cast<std::size_t>(j);
            if (index < kept.size()) {
                line->SetEnabled(kept[index].shown);
                if (!kept[index].points.empty()) line->SetPositions(kept[index].points);
            } else {
                line->SetEnabled(false);
            }
            _lineRenderers.emplace_back(line);
        }
    }
    auto rebuild = [&](std::vector<engine::Ref<engine::ParticleSystem>>& copies, engine::ParticleSystem* original,
                       engine::Transform* parent) {
        if (copies.size() == count) return;
        for (const auto& copy : copies) {
            if (copy) engine::DestroyNow(copy->GetSceneObject());
        }
        copies.clear();
        if (!original) {
            // Without a pattern the list still gets its full length in empty references, so the
            // size check above holds at the next refresh.
            copies.resize(count);
            return;
        }
        for (std::size_t j = 0; j < count; ++j) {
            engine::ParticleSystem* copy = engine::Clone(original, parent, true);
            // The pattern was switched off in _PrepareBeams, so the copy is switched on here. It
            // is then stopped, to stay dark until _LayBeams plays it.
            copy->GetSceneObject()->SetActive(true);
            copy->StopAndClear();
            copies.emplace_back(copy);
        }
    };
    engine::ParticleSystem* muzzle = _muzzleEffect.Get();
    rebuild(_muzzleEffects, muzzle, muzzle ? muzzle->GetTransform()->Parent() : nullptr);
    rebuild(_pointerEffects, _pointerEffect.Get(), _beamsParent.Get());
    _actualTargets.resize(count);
    // Rebuilt along with the lists; _LayBeams indexes it by beam.
    _shotOrder = _GetShotOrder(n);
}

engine::Vector3 HeroWeaponTeslaBeams::_SearchPosition() const {
    if (const engine::Transform* node = _positionNode.Get()) return node->Position();
    return GetBasePosition();
}

// The chosen focus counts for player towers while it is targetable and in range. Null sends the
// caller on to its own search.
Health* HeroWeaponTeslaBeams::_FocusInRange() const {
    Health* focus = OverrideTarget();
    if (_isAiTower || !Targetable(focus)) return nullptr;
    return engine::Distance(_SearchPosition(), focus->GetTransform()->Position()) <= GetRange() ? focus : nullptr;
}

// Each list is checked by itself, so an index beyond one of them is harmless there. Clearing the
// target slot also takes the beam out of _AnyBeamOnTarget and _DealBeamDamage.
void HeroWeaponTeslaBeams::_TurnOffBeam(int i) {
    const auto index = static_cast<std::size_t>(i);
    if (index < _lineRenderers.size()) {
        if (engine::LineRenderer* line = _lineRenderers[index].Get()) line->SetEnabled(false);
    }
    if (index < _muzzleEffects.size()) StopEffect(_muzzleEffects[index].Get());
    if (index < _pointerEffects.size()) StopEffect(_pointerEffects[index].Get());
    if (index < _actualTargets.size()) _actualTargets[index] = nullptr;
}

void HeroWeaponTeslaBeams::_BeamsOff() {
    // Read before the beams go off, because afterwards no effect is playing. The end event is thus
    // raised when something was really showing, not on every call without targets.
    bool wasPlaying = false;
    for (const auto& list : {&_muzzleEffects, &_pointerEffects}) {
        for (const auto& effect : *list) wasPlaying = wasPlaying || (effect && effect->IsPlaying());
    }
    for (int i = 0; i < static_cast<int>(_lineRenderers.size()); ++i) _TurnOffBeam(i);
    if (wasPlaying) _onFireEnd.Raise();
}

// Assigns a target to every beam, draws the beams while _showLasers is set, and returns the target
// of beam 0. The targets list must not be empty, as index 0 is read even when last is -1; both
// callers check this first.
Health* HeroWeaponTeslaBeams::_LayBeams(const std::vector<engine::Ref<Health>>& targets) {
    const int n = static_cast<int>(_lineRenderers.size());
    const engine::Transform* barrel = _barrel.Get();
    const engine::Vector3 source = barrel ? barrel->Position() : _SearchPosition();
    const engine::Vector3 side =
        barrel ? engine::Normalized(glm::cross(barrel->Up(), engine::Vector3Up)) : engine::Vector3(0.0f);
    if (static_cast<int>(_shotOrder.size()) != n) _shotOrder = _GetShotOrder(n);
    const std::vector<int>& order = _shotOrder;
    // The geometry is laid anew when this timer runs out, and kept in between, so a bolt holds its
    // shape and place for up to _hangTime. _CountVolley sets the timer to zero to force a new
    // layout for each volley.
    if (_lasersTimer > 0.0f) _lasersTimer -= BetterTimer::DeltaTime();
    const bool lay = _lasersTimer <= 0.0f;
    bool started = false;
    Health* first = nullptr;
    const int last = static_cast<int>(targets.size()) - 1;
    for (int i = 0; i < n; ++i) {
        // Turns the shot order into a target index and clamps it to the list. Five beams with five
        // targets take 2, 3, 1, 4, 0; with a single target every index clamps to 0 and all beams
        // meet on it.
        const int k = std::clamp(n - 1 - order[static_cast<std::size_t>(i)], 0, std::max(last, 0));
        Health* target = targets[static_cast<std::size_t>(k)].Get();
        if (i == 0) first = target;
        if (!Targetable(target)) {
            _TurnOffBeam(i);
            continue;
        }
        // The same shift goes on both ends, so the beams of a spread run parallel. Without a
        // barrel side is zero and they coincide.
        const engine::Vector3 shift = side * _BeamOffset(i, n, _rayOffset);
        const engine::Vector3 start = source + shift;
        const engine::Vector3 end = target->GetTransform()->Position() + shift;
        const auto index = static_cast<std::size_t>(i);
        if (_showLasers) {
            engine::ParticleSystem* muzzle = index < _muzzleEffects.size() ? _muzzleEffects[index].Get() : nullptr;
            engine::ParticleSystem* pointer = index < _pointerEffects.size() ? _pointerEffects[index].Get() : nullptr;
            engine::LineRenderer* line = _lineRenderers[index].Get();
            if (lay) {
                if (muzzle) muzzle->GetTransform()->SetPosition(start);
                if (pointer) pointer->GetTransform()->SetPosition(end);
                if (line) {
                    _BeamPoints(start, end, _points);
                    line->positions.assign(_points.begin(), _points.end());
                }
            }
            if (line) line->SetEnabled(true);
            for (engine::ParticleSystem* effect : {muzzle, pointer}) {
                if (effect && !effect->IsPlaying()) {
                    effect->Play();
                    // Set when an effect goes from stopped to playing, so the start event is
                    // raised once per appearance instead of on every call.
                    started = true;
                }
            }
        }
        // Recorded even while the beams are hidden. CanFire needs a target here before the first
        // volley can make anything visible.
        _actualTargets[index] = target;
    }
    // Reset after the loop, so that all beams of one call are laid under the same decision.
    if (_lasersTimer <= 0.0f) _lasersTimer = _hangTime;
    if (started) _onFireStart.Raise();
    return first;
}

bool HeroWeaponTeslaBeams::_AnyBeamOnTarget() const {
    return std::any_of(_actualTargets.begin(), _actualTargets.end(),
                       [](const engine::Ref<Health>& target) { return Targetable(target.Get()); });
}

// Books one volley and starts its timers; the damage itself follows later, when _tickTimer runs
// out in Update. Returns true for the last volley of a burst. With _shotAmount 3 the counter goes
// 1, 2, then back to 0, and the third call returns true.
bool HeroWeaponTeslaBeams::_CountVolley() {
    _showLasers = true;
    _lasersTimer = 0.0f;
    _tickTimer = _tickRate;
    _hangTimer = _hangTime;
    ++_shotCounter;
    bool ended = false;
    if (_shotCounter < _shotAmount) {
        // Added rather than assigned, so the overshoot below zero carries over and the rhythm does
        // not drift: -0.02 plus 0.3 waits 0.28.
        _delayShotTimer += _shotRate;
    } else {
        _shotCounter = 0;
        _shotTimer += GetFireRate();
        // Takes the timer with its carried overshoot, so the cooldown bar starts at exactly 0.
        _currentFireRate = _shotTimer;
        _delayShotTimer = 0.0f;
        ended = true;
    }
    PlayFireAudio();
    return ended;
}

// Counts down the pause between volleys first and the cooldown after it, never both in one call.
// True means that the weapon is still waiting.
bool HeroWeaponTeslaBeams::_RunCadence() {
    const float dt = BetterTimer::DeltaTime();
    if (_delayShotTimer >= 0.0f) {
        _delayShotTimer -= dt;
        return true;
    }
    if (_shotTimer >= 0.0f) {
        _shotTimer -= dt;
        if (SpriteFillController* fill = _fireRateImage.Get()) {
            // Share of the cooldown that has passed: 0.5 left of 2 shows 0.75. A zero cooldown
            // shows a full bar and avoids the division.
            fill->SetFillAmount(_currentFireRate > 0.0f ? 1.0f - _shotTimer / _currentFireRate : 1.0f);
        }
        // Ready from this very frame on, so that what waits on readiness does not miss it.
        return _shotTimer >= 0.0f;
    }
    return false;
}

void HeroWeaponTeslaBeams::_DealBeamDamage() {
    if (!Data) return;
    // Goes by beam, not by enemy: a target under three beams takes GetDamage three times.
    for (const auto& beam : _actualTargets) {
        Health* target = beam.Get();
        if (Targetable(target)) target->Damage(GetDamage(), _sourceId, Data->DamageType);
    }
}

// Hides the beams until the next _CountVolley sets _showLasers again. FindTarget keeps assigning
// targets meanwhile, but _LayBeams draws nothing.
void HeroWeaponTeslaBeams::OnWeaponPaused() {
    _showLasers = false;
    for (int i = 0; i < static_cast<int>(_lineRenderers.size()); ++i) _TurnOffBeam(i);
}

// Deferred, since the weapon may go down with a whole scene whose list of objects holds them;
// while the application quits everything goes anyway.
void HeroWeaponTeslaBeams::OnDestroy() {
    if (!engine::App::IsQuitting()) {
        for (const auto& line : _lineRenderers) {
            if (line) engine::Destroy(line->GetSceneObject());
        }
        for (const auto& list : {&_muzzleEffects, &_pointerEffects}) {
            for (const auto& effect : *list) {
                if (effect) engine::Destroy(effect->GetSceneObject());
            }
        }
    }
    _lineRenderers.clear();
    _muzzleEffects.clear();
    _pointerEffects.clear();
}

// ---- base weapon ----

void HeroWeaponTeslaBaseWeapon::RefreshData() {
    RangedWeapon::RefreshData();
    _PrepareBeams();
    // The row is read only when _HasStatsRow confirms it, since Level indexes Stats directly.
    // Otherwise the earlier values stay and the beams are built from them.
    if (const CharacterData* hero = _Hero(); hero && _HasStatsRow()) {
        const auto& row = Data->Stats[static_cast<std::size_t>(Level)];
        SetFireRate(row.FireRate);
        _sourceId = Data->Id;
        _shotAmount = row.ShotsAmount;
        _shotPerSpread = row.ShotsPerSpread;
        _damage = Data->GetDamage(HeroWeapons::HeroLevel(*Data), Level);
        _hangTime = row.BeamTime;
        _tickRate = row.BeamRate;
        _shotRate = row.ShotsRate;
    }
    // Comes last because it reads the _shotPerSpread set above.
    _BuildBeams();
}

float HeroWeaponTeslaBaseWeapon::GetDamage() const {
    return _damage * AiFactor(_isAiTower) * DamageModifier * StatsManager::GetDamageStat(_isAiTower) *
           StatsManager::GetShotDamageStat(_isAiTower);
}

float HeroWeaponTeslaBaseWeapon::GetFireRate() const {
    if (!_Hero() || Data->Stats.empty()) return 0.0f;
    // The stat divides, so a larger one shortens the cooldown: 3 at a stat of 1.5 gives 2.
    return Data->Stats.front().FireRate / StatsManager::GetHeroCooldownStat(_isAiTower);
}

// Takes targets in order of preference: the focus in range, the picks already held, then a new
// search. Held picks keep the beams from jumping to other enemies while _picked stays set and the
// list is filled.
Health* HeroWeaponTeslaBaseWeapon::FindTarget() {
    if (!LevelManager::IsPlaying() || _isPaused) return nullptr;
    std::vector<engine::Ref<Health>>& targets = _targets;
    targets.clear();
    if (Health* focus = _FocusInRange()) {
        targets.assign(1, engine::Ref<Health>(focus));
    } else if (_picked && !_pickedTargets.empty()) {
        targets = _pickedTargets;
    } else {
        std::vector<Health*>& enemies = _inRange;
        EnemiesInRange(_SearchPosition(), GetRange(), _isAiTower, enemies);
        if (!enemies.empty()) {
            _picked = true;
            _pickedTargets.clear();
            // The most advanced enemy takes every spare beam.
            for (int i = 0; i < _shotPerSpread; ++i) {
                const auto index = static_cast<std::size_t>(i);
                // With four beams and enemies A and B the picks are A, B, A, A.
                _pickedTargets.emplace_back(index < enemies.size() ? enemies[index] : enemies.front());
            }
            targets = _pickedTargets;
        }
    }
    if (targets.empty()) {
        _BeamsOff();
        return RangedWeapon::FindTarget();
    }
    return _LayBeams(targets);
}

bool HeroWeaponTeslaBaseWeapon::CanFire() {
    // The shooting pause is tested before the burst, so it also holds back the remaining volleys
    // of a burst under way.
    if (!LevelManager::IsPlaying() || _isPaused || _pauseShooting) return false;
    // A burst runs to its end whether or not targets remain.
    if (_shotCounter > 0) return _delayShotTimer < 0.0f;
    // _AnyBeamOnTarget reads what the last _LayBeams recorded, so a new burst needs a search that
    // found something.
    return _AnyBeamOnTarget() && HasTarget() && _shotTimer < 0.0f;
}

void HeroWeaponTeslaBaseWeapon::Fire() {
    // Makes the next FindTarget pick again for this volley, unless a focus is in range. Those
    // picks then hold until _DamageTargets or a ready weapon releases them.
    _pickedTargets.clear();
    _CountVolley();
}

void HeroWeaponTeslaBaseWeapon::_DamageTargets() {
    _DealBeamDamage();
    _picked = false;
}

void HeroWeaponTeslaBaseWeapon::Update() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    RangedWeapon::Update();
    const float dt = BetterTimer::DeltaTime();
    // Set once per volley, so each volley deals its damage at most once. The tick stands before
    // the hang timer: when both run out in one frame, the damage lands before OnWeaponPaused
    // empties the target slots.
    if (_tickTimer > 0.0f) {
        _tickTimer -= dt;
        if (_tickTimer <= 0.0f) _DamageTargets();
    }
    if (_hangTimer > 0.0f) {
        _hangTimer -= dt;
        if (_hangTimer < 0.0f) OnWeaponPaused();
    }
}

void HeroWeaponTeslaBaseWeapon::AfterUpdate() {
    if (!LevelManager::IsPlaying() || _isPaused) return;
    if (!_RunCadence()) {
        // A ready weapon searches afresh at every physics step.
        _pickedTargets.clear();
        _picked = false;
    }
}

// ---- special weapon ----

void HeroWeaponTeslaSpecialWeapon::Setup(GamePieceObject& piece) {
    // Set before the parent's Setup, so that a _PrepareBeams running from here on finds an image
    // and does not fall back to the one of the base weapon's piece.
    if (auto* hero = dynamic_cast<HeroPieceObject*>(&piece)) _fireRateImage = hero->GetHeroFireRateFillImage();
    TowerBase::Setup(piece);
    // Starts the special on a full cooldown instead of ready.
    _shotTimer += GetFireRate();
    // Null when the piece's tower is of another type; the special then fires without waiting for a
    // base weapon.
    _baseTower = dynamic_cast<HeroWeaponTeslaBaseWeapon*>(piece.GetTower());
    _currentFireRate = _shotTimer;
}

void HeroWeaponTeslaSpecialWeapon::RefreshData() {
    RangedWeapon::RefreshData();
    _PrepareBeams();
    const CharacterData* hero = _Hero();
    if (!hero) {
        if (Data && !Data->Stats.empty()) _range = Data->Stats.front().Range;
        _superLocked = false;
        _BuildBeams();
        return;
    }
    const int level = HeroWeapons::HeroLevel(*Data);
    // An unlock level of 5 locks level 4 and opens level 5. A locked special hides its cooldown
    // and builds no beams; Update, AfterUpdate and CanFire all stop at this flag.
    _superLocked = level < hero->Ultimate._UnlockLevel;
    if (_superLocked) {
        ToggleCooldownDisplay(false);
        return;
    }
    const auto& special = hero->SpecialWeaponStats;
    // Switches the cooldown display back on, which a locked refresh may have hidden.
    SetFireRate(special.FireRate);
    _shotAmount = special.ShotsAmount;
    _shotPerSpread = special.ShotsPerSpread;
    _hangTime = special.BeamTime;
    _tickRate = special.BeamRate;
    _shotRate = special.ShotsRate;
    _sourceId = Data->Id;
    _damage = Data->GetDamage(level, Level);
    _BuildBeams();
}

void HeroWeaponTeslaSpecialWeapon::ToggleCooldownDisplay(bool display) {
    if (!_gamePieceObject) return;
    if (SpriteFillController* fill = _fireRateImage.Get()) {
        if (engine::Transform* parent = fill->GetTransform()->Parent()) parent->GetSceneObject()->SetActive(display);
    }
}

float HeroWeaponTeslaSpecialWeapon::GetRange() const {
    return _range * RangeModifier * StatsManager::GetHeroRangeStat(_isAiTower);
}

float HeroWeaponTeslaSpecialWeapon::GetDamage() const {
    if (!_Hero()) return 0.0f;
    // Scaled by the hero damage stat, where the base weapon uses the general and the shot damage
    // stats.
    return _damage * AiFactor(_isAiTower) * DamageModifier * StatsManager::GetHeroDamageStat(_isAiTower);
}

float HeroWeaponTeslaSpecialWeapon::GetFireRate() const {
    const CharacterData* hero = _Hero();
    if (!hero) return 0.0f;
    return hero->SpecialWeaponStats.FireRate / StatsManager::GetHeroCooldownStat(_isAiTower);
}

void HeroWeaponTeslaSpecialWeapon::TriggerOnFinishedFiring() { _finishedFiringTimer = _hangTime; }

// Counterpart of the hold placed in AfterUpdate: the base weapon may start bursts again.
void HeroWeaponTeslaSpecialWeapon::_FinishedFiring() {
    if (HeroWeaponTeslaBaseWeapon* base = _baseTower.Get()) base->SetPauseShooting(false);
}

Health* HeroWeaponTeslaSpecialWeapon::FindTarget() {
    if (_isPaused) return nullptr;
    std::vector<engine::Ref<Health>>& targets = _targets;
    targets.clear();
    if (Health* focus = _FocusInRange()) {
        targets.assign(1, engine::Ref<Health>(focus));
    } else if (_pickedTargets && !_randomTargets.empty()) {
        targets = _randomTargets;
    } else {
        std::vector<Health*>& enemies = _inRange;
        EnemiesInRange(_SearchPosition(), GetRange(), _isAiTower, enemies);
        if (!enemies.empty()) {
            _pickedTargets = true;
            const int count = static_cast<int>(enemies.size());
            std::vector<std::pair<int, Health*>> keyed;
            for (int i = 0; i < _shotPerSpread; ++i) {
                // The enemies come first in order, so each gets a beam before any gets a second
                // one, as far as the beams reach. The random index relies on the upper bound being
                // excluded.
                Health* pick = i < count ? enemies[static_cast<std::size_t>(i)]
                                         : enemies[static_cast<std::size_t>(BetterRandom::Range(0, count))];
                keyed.emplace_back(0, pick);
            }
            // Spare beams go to random enemies and the beam-to-target mapping is shuffled.
            for (auto& entry : keyed) entry.first = BetterRandom::Range(0, static_cast<int>(keyed.size()));
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            _randomTargets.clear();
            for (const auto& entry : keyed) _randomTargets.emplace_back(entry.second);
            targets = _randomTargets;
        }
    }
    if (targets.empty()) {
        _BeamsOff();
        return RangedWeapon::FindTarget();
    }
    return _LayBeams(targets);
}

bool HeroWeaponTeslaSpecialWeapon::CanFire() {
    if (_superLocked) return false;
    // A burst under way depends on its volley pause alone. The readiness of the base weapon
    // matters for starting one.
    if (_shotCounter > 0) return _delayShotTimer < 0.0f;
    const HeroWeaponTeslaBaseWeapon* base = _baseTower.Get();
    return _AnyBeamOnTarget() && HasTarget() && _shotTimer < 0.0f && (!base || base->IsReady());
}

void HeroWeaponTeslaSpecialWeapon::Fire() {
    _randomTargets.clear();
    // Set on the last volley to the same length as _hangTimer, so the base weapon is released in
    // the frame in which the final beams go out.
    if (_CountVolley()) _finishedFiringTimer = _hangTime;
}

void HeroWeaponTeslaSpecialWeapon::_DamageTargets() {
    _DealBeamDamage();
    _pickedTargets = false;
}

void HeroWeaponTeslaSpecialWeapon::Update() {
    if (_superLocked || !LevelManager::IsPlaying() || _isPaused) return;
    RangedWeapon::Update();
    const float dt = BetterTimer::DeltaTime();
    if (_tickTimer > 0.0f) {
        _tickTimer -= dt;
        // Damage before the hang timer here too, since OnWeaponPaused clears the slots that it
        // reads.
        if (_tickTimer <= 0.0f) _DamageTargets();
    }
    if (_hangTimer > 0.0f) {
        _hangTimer -= dt;
        if (_hangTimer <= 0.0f) OnWeaponPaused();
    }
    if (_finishedFiringTimer > 0.0f) {
        _finishedFiringTimer -= dt;
        if (_finishedFiringTimer <= 0.0f) _FinishedFiring();
    }
}

void HeroWeaponTeslaSpecialWeapon::AfterUpdate() {
    if (_superLocked || !LevelManager::IsPlaying() || _isPaused) return;
    if (_RunCadence()) return;
    HeroWeaponTeslaBaseWeapon* base = _baseTower.Get();
    // The PausedShooting test makes this run once per hold. Clearing the picks then lets the burst
    // start from a fresh search instead of enemies chosen during the cooldown.
    if (base && !base->PausedShooting() && base->IsReady()) {
        // The base weapon's last volley is done: it starts no new one until the special's
        // burst is over, though it keeps searching and cooling down.
        base->SetPauseShooting(true);
        _randomTargets.clear();
        _pickedTargets = false;
    }
}

// Lists the fields filled from a template. The beam lists, timers and targets are left out, as
// _BuildBeams and the cadence set them at run time.
ENGINE_TEMPLATE_FIELDS(HeroWeaponTeslaBeams, fields) {
    fields.Inherit<RangedWeapon>()
        .Add("_lineRenderer", &HeroWeaponTeslaBeams::_lineRenderer)
        .Add("_muzzleEffect", &HeroWeaponTeslaBeams::_muzzleEffect)
        .Add("_pointerEffect", &HeroWeaponTeslaBeams::_pointerEffect)
        .Add("_barrel", &HeroWeaponTeslaBeams::_barrel)
        .Add("_rayOffset", &HeroWeaponTeslaBeams::_rayOffset)
        .Add("_positionNode", &HeroWeaponTeslaBeams::_positionNode)
        .Add("_fireAudioClip", &HeroWeaponTeslaBeams::_fireAudioClip)
        .Add("_beamsParent", &HeroWeaponTeslaBeams::_beamsParent)
        .Add("_fireRateImage", &HeroWeaponTeslaBeams::_fireRateImage)
        .AddEvent("_onFireStart", &HeroWeaponTeslaBeams::_onFireStart)
        .AddEvent("_onFireEnd", &HeroWeaponTeslaBeams::_onFireEnd);
}
ENGINE_TEMPLATE_FIELDS(HeroWeaponTeslaBaseWeapon, fields) { fields.Inherit<HeroWeaponTeslaBeams>(); }
ENGINE_TEMPLATE_FIELDS(HeroWeaponTeslaSpecialWeapon, fields) { fields.Inherit<HeroWeaponTeslaBeams>(); }
