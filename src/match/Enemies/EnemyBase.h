// EnemyBase: the pooled enemy of a match. Set up by its enemy pool for a wave and put on a
// path; each physics step it advances at its own speed, at the speed of the enemy just ahead,
// or, in a pushing queue, pushed on by the enemy behind and drifting back when nobody pushes.
// It pays its coins when its health runs out and hands itself to the controller at the end of
// its path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "src/match/Bodies/EnemyVisibilityObject.h"
#include "src/match/Enemies/EnemyParts.h"
#include "src/match/Pooling/ObjectPool.h"
#include "src/match/Paths/Path.h"
#include "src/match/Pooling/PoolObject.h"


struct SortingQueue;

class EnemyBase : public PoolObject {
public:
    EnemyBase() = default;
    // A pool's copy takes the template values; its parts are found on its own first set-up.
    EnemyBase(const EnemyBase& other);
    // Radius of the search for the enemy ahead.
    static constexpr float HEX_DISTANCE = 1.2f;
    // The smallest push spacing.
    static constexpr float HEX_PUSH_DISTANCE = 1.25f;
    // The gap along the path at which a follower lets go of its leader.
    static constexpr float LeaderReleaseGap = 2.0f * HEX_DISTANCE;
    static constexpr float DefaultHexPushDistance = 1.95f;
    // The audio output of the rival's sounds; the player's play on the default one.
    static constexpr const char* AiAudioSource = "AIEffects";

    virtual float GetBaseSpeed();
    virtual void PlayHitAudio();
    virtual void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                       float visibilityOverrideTime);
    // Every visibility object's view changes reach _CheckVisibility.
    virtual void SetupVisibilityObjects();
    virtual void ResetVisibilityObjects();
    // Seen while any visibility object is; the enemy kinds with parts of their own decide
    // from those.
    virtual void _CheckVisibility();
    // Subscribed to the health's changes: 0 or less kills, below the maximum is a hit.
    virtual void OnHealthChanged(float currentHealth, float maxHealth);
    virtual void _OnDeath();
    virtual void PlayDeathEffect() {}
    // The pool calls it when it hands the enemy out and when it takes it back.
    virtual void Clear();
    // Reaching the end of the path costs the player a life; not so for the diamond and
    // interactable kinds.
    virtual bool CostsLifeAtEnd() const { return true; }

    void SetPath(Path* path, const engine::Vector3& pathOffset, float speed);
    void SetSortingSettings(const SortingQueue& sortingQueue, float push);
    void SetAiMode(bool mode) { _aiEnemy = mode; }
    bool IsAiTarget() const { return _aiEnemy; }
    void SetAsBoss() { _isBoss = true; }
    bool IsBoss() const { return _isBoss; }
    void SetPushing(bool push) { _waitForPush = push; }
    void SetEnemyWon(bool won) { _enemyWon = won; }
    bool EnemyWon() const { return _enemyWon; }
    void SetIgnoreTarget(bool ignore) { _ignoreTarget = ignore; }
    bool IgnoreTarget() const { return _ignoreTarget; }

    // The borrowed speed x slow multiplier while following, else the base speed.
    float GetSpeed();
    Path* GetPath() const { return _path.Get(); }
    int GetWave() const { return _wave; }
    float GetCoveredDistance() const { return _coveredDistance; }
    // 0 at the start of its path, 1 at the end; 0 without a path or for a path of no length.
    float GetNormalizedCoverDistance() const;
    const engine::Vector3& GetPathOffset() const { return PathOffset; }
    int GetCoins() const { return _coins; }
    // Coin-bomb hits: coins x multiplier, rounded half to even.
    void SetCoinsValue(float multiplier);
    void PlayDeathAudio();
    void OnVisible() { IsVisible = true; }
    void OnInvisible() { IsVisible = false; }

    // The slow multiplier: the solver's speed modifier, 1 without a solver.
    float GetSlowMultiplier() const;
    EnemyHealthPort* GetHealth() const { return _health; }
    EnemyStatusPort* GetStatusEffectsSolver() const { return _statusEffectsSolver; }
    // Set by the parts themselves when they are not found through EnemyParts (and by tests).
    void SetHealth(EnemyHealthPort* health) { _health = health; }
    void SetStatusEffectsSolver(EnemyStatusPort* solver) { _statusEffectsSolver = solver; }
    // Living: a health component with health above 0.
    bool IsAlive() const { return _health && _health->GetCurrentHealth() > 0.0f; }

    void Update() override;
    void PhysicsUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- Template values ----
    // Speed factor on a borrowed speed while closing in on a leader, read for 0 to 1.
    engine::Curve slowDownCurve = engine::Curve::Constant(0.0f, 1.0f, 1.0f);
    std::string _hitAudioClip;
    std::string _deathAudioClip;

    bool IsVisible = false;
    engine::Vector3 PathOffset{0.0f};
    // The renderers of the body whose view decides IsVisible (besides the enemy's own).
    std::vector<engine::Ref<EnemyVisibilityObject>> _visibilityObjects;

protected:
    // One movement step along the path; the caller has checked that the match plays.
    void _Move();

    float _visibilityOverrideTime = 0.0f;
    float _visibilityOverrideTimer = -1.0f;
    engine::Ref<Path> _path;
    int _wave = 0;
    float _coveredDistance = 0.0f;
    // Where the last step left the enemy on its path: the next step starts from that point, so
    // it is not looked up again (the waypoints stay put during a match).
    engine::Vector3 _pathPoint{0.0f};
    float _pathPointDistance = 0.0f;
    bool _pathPointKept = false;
    float _baseSpeed = 0.0f;
    float _tmpSpeed = -1.0f;
    engine::Curve _pushBackSpeedCurve;
    float _pushBackMaxSpeed = 0.0f;
    float _pushBackSpeedUpTime = 0.0f;
    float _pushBackBasicSpeed = 0.0f;
    float _pushBackMod = 0.0f;
    float _pushBackTimer = 0.0f;
    bool _aiEnemy = false;
    float _hexPushDistance = DefaultHexPushDistance;
    engine::Ref<EnemyBase> _lastFrontHit;
    bool _waitForPush = false;
    bool _wasPushed = false;
    bool _enemyWon = false;
    bool _isBoss = false;
    bool _ignoreTarget = false;
    int _coins = 0;

private:
    friend class EnemiesManager;

    EnemyHealthPort* _health = nullptr;
    EnemyStatusPort* _statusEffectsSolver = nullptr;
    void _DropVisibilityHandlers();
    struct VisibilityHandlers {
        EnemyVisibilityObject::Event::SubscriptionId visible = 0;
        EnemyVisibilityObject::Event::SubscriptionId invisible = 0;
    };
    std::vector<VisibilityHandlers> _visibilityHandlers;  // in the order of _visibilityObjects
    bool _partsLookedUp = false;
    bool _subscribed = false;
    // Registration order, for ties of the registry's ordering.
    std::uint64_t _registryOrder = 0;
    // Held by a grid of the registry, at its place in the side list there.
    bool _inGrid = false;
    bool _gridAi = false;  // the side whose grid holds it
    std::uint64_t _gridBuild = 0;  // the build of that grid; a later build does not hold it
    std::size_t _gridIndex = 0;    // its place in the side list, kept while the grid holds it
};
