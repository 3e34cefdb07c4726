// EnemyBase: set-up, movement along the path with following and pushing queues, visibility,
// hits, death and the end of the path.
#include "src/match/Enemies/EnemyBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/CurveJson.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Levels/WaveData.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/Haptics/HapticsManager.h"

// Runs one pooled enemy from set-up to its return to the pool. Setup prepares a life and hooks up
// health and visibility, SetPath places the enemy at the start of a path, and each physics step
// _Move turns speed, the enemy ahead and the push from behind into one new covered distance, from
// which the position follows. EnemiesManager answers the neighbour queries and must hear of each
// change through EnemyMoved. A life ends in _OnDeath or at the end of the path. A copy takes only
// the configured fields; path, subscriptions and movement state are not carried over.
EnemyBase::EnemyBase(const EnemyBase& other)
    : PoolObject(other),
      slowDownCurve(other.slowDownCurve),
      _hitAudioClip(other._hitAudioClip),
      _deathAudioClip(other._deathAudioClip),
      _visibilityObjects(other._visibilityObjects),
      _visibilityOverrideTime(other._visibilityOverrideTime),
      _isBoss(other._isBoss),
      _coins(other._coins) {}

// ---- Set-up ----

void EnemyBase::Setup(int wave, float health, const engine::Color& /*color*/, int coinsWorth, bool waitForPush,
                      float visibilityOverrideTime) {
    _coins = coinsWorth;
    _wasPushed = _enemyWon = _ignoreTarget = false;
    _wave = wave;
    _visibilityOverrideTime = visibilityOverrideTime;
    // Zero arms the timed reveal in Update; a negative value means it is spent or switched off.
    _visibilityOverrideTimer = 0.0f;
    // A reused enemy starts unseen, also when it left through the end of its path.
    IsVisible = false;
    _waitForPush = waitForPush;
    SetupVisibilityObjects();

    // Looked up once per object, not per life. The flag is set even when nothing is found, so a
    // failed search is not repeated. Health goes first because the status lookup receives it.
    if (!_partsLookedUp) {
        _partsLookedUp = true;
        if (!_health && EnemyParts::FindHealth) _health = EnemyParts::FindHealth(*GetSceneObject());
        if (!_statusEffectsSolver && EnemyParts::FindStatus)
            _statusEffectsSolver = EnemyParts::FindStatus(*GetSceneObject(), _health);
    }
    if (_health) {
        if (_statusEffectsSolver) _statusEffectsSolver->ClearStatusEffects();
        _health->SetMaxHealth(health);
        _health->SetAiTarget(_aiEnemy);
        // Setup can run again while still subscribed; without this step one health change could be
        // reported twice.
        if (_subscribed) _health->UnsubscribeChanged(this);
        _subscribed = true;
        _health->SubscribeChanged(this);
    }
}

void EnemyBase::SetPath(Path* path, const engine::Vector3& pathOffset, float speed) {
    _path = path;
    PathOffset = pathOffset;
    _baseSpeed = speed;
    _coveredDistance = 0.0f;
    // The kept point belongs to the former path, and its distance could match by chance.
    _pathPointKept = false;
    if (path) GetTransform()->SetPosition(path->GetPointByDistance(0.0f));
    // Comes last, since the registry reads both the position and the covered distance.
    EnemiesManager::EnemyMoved(*this);
}

void EnemyBase::SetSortingSettings(const SortingQueue& sortingQueue, float push) {
    // The given push can only widen the gap, never take it below HEX_PUSH_DISTANCE.
    _hexPushDistance = std::max(push, HEX_PUSH_DISTANCE);
    _pushBackSpeedCurve = sortingQueue.SpeedCurve;
    _pushBackMaxSpeed = sortingQueue.PushBackMaxSpeed;
    _pushBackSpeedUpTime = sortingQueue.PushBackSpeedUpTime;
    _pushBackBasicSpeed = sortingQueue.PushBackBasicSpeed;
    _pushBackMod = _pushBackTimer = 0.0f;
}

void EnemyBase::Clear() {
    _path = nullptr;
    _coveredDistance = 0.0f;
    _pathPointKept = false;
    // Drops the speed taken over from a leader; SetPath does not reset it, so it would otherwise
    // carry into the next path.
    _tmpSpeed = -1.0f;
    EnemiesManager::EnemyMoved(*this);
}

// ---- Speed and progress ----

float EnemyBase::GetSlowMultiplier() const {
    return _statusEffectsSolver ? _statusEffectsSolver->GetSpeedModifier() : 1.0f;
}

float EnemyBase::GetBaseSpeed() { return _baseSpeed * LevelManager::SpeedMultiplier() * GetSlowMultiplier(); }

// Zero counts as a followed speed, so an enemy behind a stopped leader stands still; only a
// negative _tmpSpeed falls back to the base speed.
float EnemyBase::GetSpeed() { return _tmpSpeed >= 0.0f ? _tmpSpeed * GetSlowMultiplier() : GetBaseSpeed(); }

// Covering 3 of 12 gives 0.25. No path or a path without length gives 0, which avoids the
// division. The share can exceed 1, as the last step may overshoot the end.
float EnemyBase::GetNormalizedCoverDistance() const {
    Path* path = _path.Get();
    if (!path) return 0.0f;
    const float total = path->GetTotalDistance();
    return total > 0.0f ? _coveredDistance / total : 0.0f;
}

void EnemyBase::SetCoinsValue(float multiplier) {
    // rint rounds half to even in the default rounding mode.
    _coins = static_cast<int>(std::rint(static_cast<double>(_coins) * static_cast<double>(multiplier)));
}

// ---- Movement ----

void EnemyBase::PhysicsUpdate() {
    if (!_path || !LevelManager::IsPlaying()) return;
    _Move();
}

void EnemyBase::_Move() {
    Path* path = _path.Get();
    const float dt = BetterTimer::FixedDeltaTime();
    // Reuses the point of the last step while the covered distance is unchanged, saving a path
    // evaluation.
    const engine::Vector3 current = _pathPointKept && _pathPointDistance == _coveredDistance
                                        ? _pathPoint
                                        : path->GetPointByDistance(_coveredDistance);
    // Only a proposal: pushing and following below may replace it, and it is stored once they are
    // done.
    float distance = _coveredDistance + dt * GetBaseSpeed();
    engine::Vector3 point = path->GetPointByDistance(distance);

    // Each query replaces the previous result, so each is read before the next one.
    EnemyBase* leader = EnemiesManager::GetFirstNeighbourInRange(current, HEX_DISTANCE, _aiEnemy, *this, true);

    // A waiting enemy advances normally until another comes up behind within 1.2 times the push
    // distance. From then on it drifts back whenever nobody is close behind, unless it is the
    // rearmost on its path.
    if (_waitForPush) {
        if (!_wasPushed) {
            if (EnemiesManager::GetFirstNeighbourInRange(current, _hexPushDistance * 1.2f, _aiEnemy, *this, false)) {
                _wasPushed = true;
                _pushBackMod = _pushBackTimer = 0.0f;
            }
        } else {
            if (EnemiesManager::GetFirstNeighbourInRange(current, _hexPushDistance, _aiEnemy, *this, false)) {
                _pushBackMod = _pushBackTimer = 0.0f;
            } else if (EnemiesManager::GetLastEnemy(path) != this) {
                // The push-back is a distance per physics step; after the ramp it keeps its value.
                if (_pushBackTimer < _pushBackSpeedUpTime) {
                    // With basic speed 0.01, maximum 0.05 and a curve value of 0.5, the step back
                    // is 0.01 + 0.04 * 0.5 = 0.03.
                    _pushBackTimer += dt;
                    _pushBackMod = _pushBackBasicSpeed + (_pushBackMaxSpeed - _pushBackBasicSpeed) *
                                                             _pushBackSpeedCurve.Evaluate(_pushBackTimer / _pushBackSpeedUpTime);
                }
                distance = _coveredDistance - _pushBackMod;
            }
            // Asks again at the proposed place, because the move itself may have brought a
            // neighbour into reach. With that one at 4.0 and a push distance of 0.5, this enemy is
            // set to 4.5.
            const engine::Vector3 at = path->GetPointByDistance(distance);
            EnemyBase* behind = EnemiesManager::GetFirstNeighbourInRange(at, _hexPushDistance, _aiEnemy, *this, false);
            // A slowed enemy is not snapped ahead of the one behind it.
            if (behind && GetSlowMultiplier() >= 1.0f) distance = behind->GetCoveredDistance() + _hexPushDistance;
            point = path->GetPointByDistance(distance);
        }
    }

    // Following applies only while no push-back is in force. Taking the leader's GetSpeed, which
    // may itself be a followed speed, passes a slowdown down the whole queue.
    if (leader && _pushBackMod == 0.0f) {
        _lastFrontHit = leader;
        _tmpSpeed = leader->GetSpeed() * GetSlowMultiplier();
        const engine::Vector3 leaderPosition = leader->GetTransform()->Position();
        const float fromCurrent = engine::Distance(current, leaderPosition);
        const float fromNext = engine::Distance(point, leaderPosition);
        // Both cases brake only when the proposed step brings the enemy closer to the leader. On
        // different paths a gap of 0.6 evaluates the curve at 0.5; on the same path, with the
        // leader far off along it, a gap of 0.3 already does.
        if (leader->GetPath() != path && fromCurrent > fromNext && leader->GetCoveredDistance() > _coveredDistance) {
            _tmpSpeed *= slowDownCurve.Evaluate(std::min(fromCurrent / 1.2f, 1.0f));
        } else if (leader->GetPath() == path && fromCurrent > fromNext &&
                   std::abs(leader->GetCoveredDistance() - _coveredDistance) > LeaderReleaseGap) {
            // A loop of the path passes close by.
            _tmpSpeed *= slowDownCurve.Evaluate(std::min(2.0f * fromCurrent / 1.2f, 1.0f));
        }
        // Starts again from the stored distance, discarding the base-speed proposal.
        distance = _coveredDistance + dt * GetSpeed();
        point = path->GetPointByDistance(distance);
    } else {
        EnemyBase* last = _lastFrontHit.Get();
        // The last leader is remembered after it leaves the query range, and the followed speed
        // stays until it is gone or far enough ahead. Here that speed affects only what GetSpeed
        // tells others; this step's distance is already settled.
        if (!last || !last->IsAlive() || !last->GetSceneObject()->ActiveInHierarchy()) {
            _lastFrontHit = nullptr;
            _tmpSpeed = -1.0f;
        } else if (path->GetDistanceByPoint(last->GetTransform()->Position()) - distance > LeaderReleaseGap) {
            _tmpSpeed = -1.0f;
        }
    }

    _coveredDistance = distance;
    if (distance >= path->GetTotalDistance()) {
        EnemiesManager::EnemyMoved(*this);
        // The controller takes the lives and returns the enemy; the enemy is not moved.
        if (EnemyMatchCalls::EnemyWon)
            EnemyMatchCalls::EnemyWon(*this);
        else
            ReturnToPool();
        // The enemy may already be back in the pool, so nothing after the call may touch it.
        return;
    }
    GetTransform()->SetPosition(point);
    _pathPoint = point;
    _pathPointDistance = distance;
    _pathPointKept = true;
    // Sent after both the transform and the distance are final, so that later queries in the same
    // step see the new place.
    EnemiesManager::EnemyMoved(*this);
}

// ---- Visibility ----

void EnemyBase::Update() {
    // The timer runs only while the enemy is unseen and the match is playing. It fires once per
    // Setup: if a hidden event later clears IsVisible, the time limit does not reveal the enemy
    // again.
    if (IsVisible || _visibilityOverrideTimer < 0.0f || !LevelManager::IsPlaying()) return;
    _visibilityOverrideTimer += BetterTimer::DeltaTime();
    if (_visibilityOverrideTimer >= _visibilityOverrideTime) {
        IsVisible = true;
        _visibilityOverrideTimer = -1.0f;
    }
}

void EnemyBase::SetupVisibilityObjects() {
    // A reused enemy would otherwise collect a second set of handlers.
    _DropVisibilityHandlers();
    engine::Ref<EnemyBase> self(this);
    // Holds a reference that is checked on each event, rather than a bare pointer to an enemy that
    // may be gone.
    auto check = [self] {
        if (EnemyBase* enemy = self.Get()) enemy->_CheckVisibility();
    };
    for (const auto& ref : _visibilityObjects) {
        VisibilityHandlers handlers;
        if (EnemyVisibilityObject* object = ref.Get()) {
            handlers.visible = object->VisibleEvent().Add(check);
            handlers.invisible = object->HiddenEvent().Add(check);
        }
        // Added even for a missing object, because _DropVisibilityHandlers pairs handlers and
        // objects by index.
        _visibilityHandlers.push_back(handlers);
    }
}

void EnemyBase::_DropVisibilityHandlers() {
    for (std::size_t i = 0; i < _visibilityHandlers.size() && i < _visibilityObjects.size(); ++i) {
        if (EnemyVisibilityObject* object = _visibilityObjects[i].Get()) {
            object->VisibleEvent().Remove(_visibilityHandlers[i].visible);
            object->HiddenEvent().Remove(_visibilityHandlers[i].invisible);
        }
    }
    _visibilityHandlers.clear();
}

// Asks every object instead of trusting the one that reported: if one of two is hidden, the enemy
// stays visible through the other.
void EnemyBase::_CheckVisibility() {
    bool visible = false;
    for (const auto& ref : _visibilityObjects)
        if (ref && ref->IsVisible()) visible = true;
    IsVisible = visible;
}

void EnemyBase::ResetVisibilityObjects() {
    for (const auto& ref : _visibilityObjects)
        if (ref) ref->SetVisibility(false);
    // Handlers go after the objects are hidden, so events may still reach _CheckVisibility; the
    // flag is therefore cleared last.
    _DropVisibilityHandlers();
    _visibilityOverrideTimer = -1.0f;
    IsVisible = false;
}

// ---- Health ----

void EnemyBase::OnHealthChanged(float currentHealth, float maxHealth) {
    // Reports at full health do nothing.
    if (currentHealth <= 0.0f)
        _OnDeath();
    else if (currentHealth < maxHealth)
        PlayHitAudio();
}

void EnemyBase::_OnDeath() {
    // One death per life in play: a second report would pay the coins twice.
    if (!IsInUse()) return;
    // The rival is paid the plain coin value, without the modifier, quests, haptics or death sound
    // of the player's branch.
    if (_aiEnemy) {
        if (EnemyMatchCalls::ChangeAICash) EnemyMatchCalls::ChangeAICash(_coins);
        ResetVisibilityObjects();
        PlayDeathEffect();
        ReturnToPool();
        return;
    }
    HapticsManager::LightImpact();
    PlayDeathEffect();
    if (GameplayQuestsUpdater* quests = LevelManager::GetGameplayQuestsUpdater()) {
        quests->AddQuestValue(GameplayQuestsUpdater::EnemyEliminated, 1);
        if (_isBoss) quests->AddQuestValue(GameplayQuestsUpdater::BossEliminated, 1);
    }
    // Multiplied and rounded up in single precision.
    const int cash = static_cast<int>(std::ceil(StatsManager::GetCoinsModifier(false) * static_cast<float>(_coins)));
    // Seven coins at a modifier of 1.25 make 8.75 and pay 9. The position is read before the enemy
    // returns to the pool.
    if (EnemyMatchCalls::ChangeCash) EnemyMatchCalls::ChangeCash(cash, GetTransform()->Position());
    if (EnemyMatchCalls::UpdateEnemyKilled) EnemyMatchCalls::UpdateEnemyKilled();
    PlayDeathAudio();
    ResetVisibilityObjects();
    ReturnToPool();
}

void EnemyBase::OnDisable() {
    // Clearing the flag lets the next Setup subscribe afresh.
    if (_subscribed && _health) _health->UnsubscribeChanged(this);
    _subscribed = false;
}

void EnemyBase::OnDestroy() {
    // A pool destroys its enemies through its hook; this covers any other way out.
    EnemiesManager::UnregisterEnemy(this);
}

// ---- Audio ----

void EnemyBase::PlayHitAudio() {
    if (_hitAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_hitAudioClip), std::string_view(_aiEnemy ? AiAudioSource : ""));
}

void EnemyBase::PlayDeathAudio() {
    if (_deathAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_deathAudioClip), std::string_view(_aiEnemy ? AiAudioSource : ""));
}

// The coin value and override time are not listed, as Setup supplies them for each life.
ENGINE_TEMPLATE_FIELDS(EnemyBase, fields) {
    fields.Inherit<PoolObject>()
        .Add("slowDownCurve", &EnemyBase::slowDownCurve)
        .Add("_hitAudioClip", &EnemyBase::_hitAudioClip)
        .Add("_deathAudioClip", &EnemyBase::_deathAudioClip)
        .Add("_visibilityObjects", &EnemyBase::_visibilityObjects);
}
