// EnemiesManager: the per-match registry of live enemies, one list per side, and the queries
// everything in the match uses to find enemies. The range and distance queries fill one shared
// result list: read it completely before the next query (copy it to keep two results at once).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "src/core/PrivateSingleton.h"

class EnemyBase;
class EnemyHealthPort;
class Path;
namespace engine {
class SceneObject;
}

class EnemiesManager : public PrivateSingleton<EnemiesManager> {
public:
    // The result list starts with room for this many enemies and keeps what it grew to.
    static constexpr std::size_t ResultCapacity = 100;

    // Appends the enemy to the list of its side (its side flag now).
    static void RegisterEnemy(EnemyBase* enemy);
    // Nothing when the enemy is not registered.
    static void UnregisterEnemy(EnemyBase* enemy);

    // The live lists, in registration order (not copies); empty without a registry.
    static const std::vector<EnemyBase*>& GetPlayerEnemies();
    static const std::vector<EnemyBase*>& GetAiPlayerEnemies();
    static int Count();
    static int AICount();
    // A new list: the player's side first, then the rival's.
    static std::vector<EnemyBase*> GetAllEnemies();
    // The enemy of the side whose own object is the given one; none when no enemy matches.
    static EnemyBase* GetEnemyBySceneObject(const engine::SceneObject* object, bool aiTargets);
    // That enemy's health: how a collider's object becomes a target; none when no enemy matches.
    static EnemyHealthPort* GetHealthBySceneObject(const engine::SceneObject* object, bool aiTargets);

    // Living, active, targetable enemies of the side within range (inclusive) of the point,
    // optionally only visible ones, the largest share of their own path covered first; equal
    // shares keep registration order.
    static const std::vector<EnemyBase*>& GetEnemiesInRange(const engine::Vector3& from, float range,
                                                            bool checkVisibility, bool aiTarget);
    // The first enemy of GetEnemiesInRange(from, range, false, aiTarget) other than self that has
    // covered more of its path than self (ahead) or less (behind), found without building and
    // sorting the list: every enemy asks this of its neighbours each physics step.
    static EnemyBase* GetFirstNeighbourInRange(const engine::Vector3& from, float range, bool aiTarget,
                                               const EnemyBase& self, bool ahead);
    // Enemies of the path whose covered distance lies within range of from, unsorted and
    // unfiltered (dying and untargetable ones too).
    static const std::vector<EnemyBase*>& GetEnemiesInDistance(float from, float range, const Path* path);
    // The rearmost enemy of the path; the earlier registered one on equal distances.
    static EnemyBase* GetLastEnemy(const Path* path);

    void OnWake() override;
    void OnDestroy() override;

private:
    struct Ranked {
        float progress;
        std::uint64_t order;
        EnemyBase* enemy;
    };

    static std::vector<EnemyBase*>& _SideOf(EnemiesManager& registry, bool ai) {
        return ai ? registry._aiEnemies : registry._enemies;
    }
    static std::vector<EnemyBase*>& _Results();
    static std::vector<Ranked>& _Ranking();

    std::vector<EnemyBase*> _enemies;
    std::vector<EnemyBase*> _aiEnemies;
    std::uint64_t _nextOrder = 0;
};
