// EnemiesManager: the per-match registry of live enemies, one list per side, and the queries
// everything in the match uses to find enemies. The range and distance queries fill one shared
// result list: read it completely before the next query (copy it to keep two results at once).
//
// During a physics step the range and neighbour queries look only at the enemies of a per-side
// grid over the board plane, built at the step's first query and kept up as the enemies move
// themselves (SetPath, their own step), so that their answers are those of a walk over the whole
// side list. Outside physics steps they walk the list.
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
    // The first enemy of GetEnemiesInRange (none when it is empty), for a caller that takes only
    // the most advanced one; leaves the shared result list alone.
    static EnemyBase* GetFirstEnemyInRange(const engine::Vector3& from, float range, bool checkVisibility,
                                           bool aiTarget);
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

    // Called by an enemy that has just moved its own transform or changed its covered distance.
    static void EnemyMoved(EnemyBase& enemy);

    void OnWake() override;
    void OnDestroy() override;

private:
    // What the grid keeps of one enemy of the side list, at the enemy's place in that list: read
    // by the queries' first filters instead of the enemy, so that an enemy they pass by is not
    // read at all.
    struct Entry {
        // Where it stood when it last moved; only narrows the look, the range test reads the enemy.
        engine::Vector3 at;
        float covered;
        // Its share of its path, or 0 when larger: never less than what its share reads (that is
        // 0 once its path is gone), so an entry that ranks below the pick is passed by unread.
        float shareBound;
        std::uint64_t order;  // its registration order
        std::int32_t cell;  // LooseCell when its position is not finite
        // The neighbours in that cell's list, by place in the side list; NoEntry at an end.
        std::int32_t previous;
        std::int32_t next;
    };
    static constexpr std::int32_t NoEntry = -1;
    static constexpr std::int32_t LooseCell = -1;

    // The enemies of one side by cell of the board plane, each cell a list linked through the
    // entries. Valid for the physics step it was built in.
    struct SideGrid {
        bool valid = false;
        std::uint64_t build = 0;  // never reused, so an enemy of an earlier build is told apart
        std::uint64_t frame = 0;
        double fixedTime = 0.0;
        float originX = 0.0f;
        float originZ = 0.0f;
        float inverse = 1.0f;
        int nx = 0;
        int nz = 0;
        std::vector<std::int32_t> heads;  // by cell, nx * nz of them
        std::int32_t loose = NoEntry;     // positions no cell holds (not finite): seen by every query
        std::vector<Entry> entries;       // by place in the side list
        // The entries' places ranked as the queries rank, by share bound (the largest first), then
        // registration order, kept as they move; a wide query walks them in that order and stops
        // once none left can take its pick's place. Not kept once a bound is NaN (no rank).
        bool ranked = false;
        std::vector<std::int32_t> byRank;
        std::vector<std::int32_t> rankOf;  // by place in the side list: its place in byRank
    };
    static float _ShareBound(const EnemyBase& enemy);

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
    // An entry that may take a neighbour query's pick, by place in the side list.
    struct Candidate {
        float bound;  // its share bound
        std::uint32_t index;
        std::uint64_t order;
    };
    static std::vector<Candidate>& _Candidates();
    // The grid of the side for the current physics step, built when it is not; none outside steps
    // and for a query no cell range can bound (a range or point that is not finite).
    SideGrid* _GridFor(bool ai, const engine::Vector3& from, float range);
    // A query over a good part of the grid, which a walk of the list answers for less.
    static bool _Wide(const SideGrid& grid, const engine::Vector3& from, float range);
    bool _IsCurrent(const SideGrid& grid) const;
    void _Build(SideGrid& grid, bool ai);
    // The enemy's entry (at its place in the side list) filled from it and put in its cell's list.
    static void _Link(SideGrid& grid, EnemyBase& enemy);
    static void _Unlink(SideGrid& grid, std::int32_t index);
    // Takes the entry out of the grid, the later ones (and the links to them) one place down.
    static void _Erase(SideGrid& grid, std::int32_t index);
    // Ranks every entry anew; the ranking is dropped when a bound is NaN.
    static void _RankAll(SideGrid& grid);
    // Moves the entry, whose bound has just changed (or which was just appended), to its rank.
    static void _Rerank(SideGrid& grid, std::int32_t index);
    static bool _RanksBefore(const Entry& a, const Entry& b) {
        return a.shareBound > b.shareBound || (a.shareBound == b.shareBound && a.order < b.order);
    }
    static std::int32_t _CellOf(const SideGrid& grid, const engine::Vector3& at);
    // The place in the side list of every entry of the grid that may lie within range of from,
    // each once, in no set order.
    template <class Visit>
    static void _ForEachNear(const SideGrid& grid, const engine::Vector3& from, float range, Visit&& visit);
    // False when the entry's position lies surely beyond range of from.
    static bool _MayReach(const Entry& entry, const engine::Vector3& from, float range);
    // The running pick of one neighbour query.
    struct Neighbour {
        const engine::Vector3& from;
        float range;
        bool aiTarget;
        const EnemyBase& self;
        bool ahead;
        float own;  // self's covered distance
        EnemyBase* best = nullptr;
        Ranked bestRank{0.0f, 0, nullptr};
        Path* _lastPath = nullptr;  // the path whose length _lastTotal holds
        float _lastTotal = 0.0f;
        // False when the grid's entry shows that its enemy cannot take the pick's place; every
        // enemy that could (or whose share is NaN) passes.
        bool Passes(const Entry& entry) const;
        // Before any pick: the entry's place appended to out (room for every entry) when its
        // enemy is ahead of (or behind) self and may lie within range; nan set when its share
        // bound is NaN.
        void Offer(const Entry& entry, std::size_t index, Candidate* out, std::size_t& count, bool& nan) const;
        bool Consider(EnemyBase& enemy);
    };
    // Offers the candidates to the pick, the largest share bound first, until none left can take
    // its place; true when an enemy's share was NaN (then only the list's order gives the pick).
    static bool _ConsiderByBound(Neighbour& pick, Candidate* candidates, std::size_t count,
                                 const std::vector<EnemyBase*>& side);
    // The neighbour pick by a walk of the ranked entries, given up (unsettled) after limit of them.
    enum class RankWalk { Picked, Unordered, Unsettled };
    static constexpr std::size_t RankedWalkLimit = 64;
    static RankWalk _ConsiderByRank(Neighbour& pick, const SideGrid& grid, const std::vector<EnemyBase*>& side,
                                    std::size_t limit);
    static bool _Beats(const Ranked& rank, const Ranked& best) {
        return rank.progress > best.progress || (rank.progress == best.progress && rank.order < best.order);
    }
    // With the step's grid, its entries stand in for the enemies in the first filters.
    EnemyBase* _FirstNeighbourByWalk(const engine::Vector3& from, float range, bool aiTarget, const EnemyBase& self,
                                     bool ahead, const SideGrid* grid = nullptr);

    std::vector<EnemyBase*> _enemies;
    std::vector<EnemyBase*> _aiEnemies;
    // Each side's enemies' own objects, at their places in the side list: the search by object
    // (every hit on an enemy's collider asks it) reads these rather than every enemy.
    std::vector<const engine::SceneObject*> _objects[2];  // the player's, the rival's
    std::uint64_t _nextOrder = 0;
    SideGrid _grids[2];  // the player's, the rival's
};
