// EnemiesManager: the side lists, the per-side grids of the physics steps and the shared-result
// queries. The queries refill one result list, so the hottest query of a match allocates
// nothing once the list has grown to the largest field.
#include "src/match/Enemies/EnemiesManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Clock.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Paths/Path.h"

namespace {

const std::vector<EnemyBase*>& NoEnemies() {
    static const std::vector<EnemyBase*> none;
    return none;
}

// About a neighbour search's reach, so that a step's query looks at a few cells of a few enemies.
constexpr float GridCellEdge = 1.25f;
// A grid spread wider (enemies far apart) takes larger cells rather than more of them.
constexpr std::size_t MaxGridCells = 4096;
// Widens a query's cell range past rounding, so that an enemy exactly at the range is looked at.
constexpr float GridSlack = 1e-3f;

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int CellOf(float coordinate, float origin, float inverse, int count) {
    // Clamped as a float first: a coordinate far off the grid is no overflow, just the border cell.
    const float cell = std::floor((coordinate - origin) * inverse);
    return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(count - 1)));
}

std::uint64_t g_gridBuilds = 0;

}  // namespace

std::vector<EnemyBase*>& EnemiesManager::_Results() {
    static std::vector<EnemyBase*> results = [] {
        std::vector<EnemyBase*> list;
        list.reserve(ResultCapacity);
        return list;
    }();
    return results;
}

std::vector<EnemiesManager::Ranked>& EnemiesManager::_Ranking() {
    static std::vector<Ranked> ranking = [] {
        std::vector<Ranked> list;
        list.reserve(ResultCapacity);
        return list;
    }();
    return ranking;
}

void EnemiesManager::OnWake() {
    _enemies.reserve(ResultCapacity);
    _aiEnemies.reserve(ResultCapacity);
}

void EnemiesManager::OnDestroy() {
    _enemies.clear();
    _aiEnemies.clear();
    _Results().clear();
    for (SideGrid& grid : _grids) grid.valid = false;
}

// ---- the grids of a physics step ----

bool EnemiesManager::_IsCurrent(const SideGrid& grid) const {
    return grid.valid && engine::Clock::InPhysicsStep() && grid.frame == engine::Clock::FrameCount() &&
           grid.fixedTime == engine::Clock::FixedTime();
}

EnemiesManager::SideGrid* EnemiesManager::_GridFor(bool ai, const engine::Vector3& from, float range) {
    if (!engine::Clock::InPhysicsStep()) return nullptr;
    // A point or range that is not finite bounds no cells (and a NaN distance passes a range test).
    if (!Finite(from) || !std::isfinite(range)) return nullptr;
    SideGrid& grid = _grids[ai ? 1 : 0];
    if (!_IsCurrent(grid)) _Build(grid, ai);
    return &grid;
}

bool EnemiesManager::_Wide(const SideGrid& grid, const engine::Vector3& from, float range) {
    // A query over a good part of the grid walks the list: about as many enemies, read from the
    // step's arrays, in an order (registration, which follows how far they came) that keeps the
    // picks and the sort short.
    const float reach = std::max(range, 0.0f) * 1.0001f + GridSlack;
    const long across = static_cast<long>(CellOf(from.x + reach, grid.originX, grid.inverse, grid.nx) -
                                          CellOf(from.x - reach, grid.originX, grid.inverse, grid.nx) + 1) *
                        (CellOf(from.z + reach, grid.originZ, grid.inverse, grid.nz) -
                         CellOf(from.z - reach, grid.originZ, grid.inverse, grid.nz) + 1);
    return 4 * across >= static_cast<long>(grid.nx) * grid.nz;
}

void EnemiesManager::_Build(SideGrid& grid, bool ai) {
    grid.valid = true;
    grid.build = ++g_gridBuilds;
    grid.frame = engine::Clock::FrameCount();
    grid.fixedTime = engine::Clock::FixedTime();
    grid.loose = nullptr;
    const auto& side = _SideOf(*this, ai);
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (EnemyBase* enemy : side) {
        const engine::Vector3 at = enemy->GetTransform()->Position();
        if (!Finite(at)) continue;
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        minZ = std::min(minZ, at.z);
        maxZ = std::max(maxZ, at.z);
    }
    if (minX > maxX) minX = maxX = minZ = maxZ = 0.0f;
    // Spans in double: the difference of two far-apart finite floats may not fit a float.
    const double spanX = static_cast<double>(maxX) - minX, spanZ = static_cast<double>(maxZ) - minZ;
    double cell = GridCellEdge;
    while ((spanX / cell + 1.0) * (spanZ / cell + 1.0) > static_cast<double>(MaxGridCells)) cell *= 2.0;
    grid.originX = minX;
    grid.originZ = minZ;
    grid.inverse = static_cast<float>(1.0 / cell);
    grid.nx = static_cast<int>(spanX / cell) + 1;
    grid.nz = static_cast<int>(spanZ / cell) + 1;
    grid.heads.assign(static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.nz), nullptr);
    grid.covered.clear();
    grid.shareBound.clear();
    for (std::size_t i = 0; i < side.size(); ++i) {
        EnemyBase* enemy = side[i];
        enemy->_gridAi = ai;
        enemy->_gridIndex = i;
        grid.covered.push_back(enemy->_coveredDistance);
        grid.shareBound.push_back(_ShareBound(*enemy));
        _Link(grid, *enemy);
    }
}

void EnemiesManager::_Link(SideGrid& grid, EnemyBase& enemy) {
    const engine::Vector3 at = enemy.GetTransform()->Position();
    EnemyBase** head = &grid.loose;
    enemy._gridCell = EnemyBase::LooseGridCell;
    if (Finite(at)) {
        const int x = CellOf(at.x, grid.originX, grid.inverse, grid.nx);
        const int z = CellOf(at.z, grid.originZ, grid.inverse, grid.nz);
        enemy._gridCell = z * grid.nx + x;
        head = &grid.heads[static_cast<std::size_t>(enemy._gridCell)];
    }
    enemy._gridBuild = grid.build;
    enemy._gridPrevious = nullptr;
    enemy._gridNext = *head;
    if (*head) (*head)->_gridPrevious = &enemy;
    *head = &enemy;
}

void EnemiesManager::_Unlink(SideGrid& grid, EnemyBase& enemy) {
    if (enemy._gridPrevious) {
        enemy._gridPrevious->_gridNext = enemy._gridNext;
    } else if (enemy._gridCell == EnemyBase::LooseGridCell) {
        grid.loose = enemy._gridNext;
    } else {
        grid.heads[static_cast<std::size_t>(enemy._gridCell)] = enemy._gridNext;
    }
    if (enemy._gridNext) enemy._gridNext->_gridPrevious = enemy._gridPrevious;
    enemy._gridPrevious = enemy._gridNext = nullptr;
    enemy._gridCell = EnemyBase::NoGridCell;
}

template <class Visit>
void EnemiesManager::_ForEachNear(const SideGrid& grid, const engine::Vector3& from, float range, Visit&& visit) {
    const float reach = std::max(range, 0.0f) * 1.0001f + GridSlack;
    const int x0 = CellOf(from.x - reach, grid.originX, grid.inverse, grid.nx);
    const int x1 = CellOf(from.x + reach, grid.originX, grid.inverse, grid.nx);
    const int z0 = CellOf(from.z - reach, grid.originZ, grid.inverse, grid.nz);
    const int z1 = CellOf(from.z + reach, grid.originZ, grid.inverse, grid.nz);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (EnemyBase* enemy = grid.heads[static_cast<std::size_t>(z * grid.nx + x)]; enemy; enemy = enemy->_gridNext)
                visit(enemy);
        }
    }
    for (EnemyBase* enemy = grid.loose; enemy; enemy = enemy->_gridNext) visit(enemy);
}

float EnemiesManager::_ShareBound(const EnemyBase& enemy) {
    return std::max(enemy.GetNormalizedCoverDistance(), 0.0f);  // NaN stays NaN: never passed by
}

void EnemiesManager::EnemyMoved(EnemyBase& enemy) {
    if (enemy._gridCell == EnemyBase::NoGridCell || !HasInstance()) return;
    EnemiesManager* registry = Instance();
    SideGrid& grid = registry->_grids[enemy._gridAi ? 1 : 0];
    if (enemy._gridBuild != grid.build || !registry->_IsCurrent(grid)) return;
    const auto& side = _SideOf(*registry, enemy._gridAi);
    if (enemy._gridIndex >= side.size() || side[enemy._gridIndex] != &enemy) {
        // Out of step with the list (it cannot be, but a wrong answer would be silent): built anew.
        grid.valid = false;
        return;
    }
    grid.covered[enemy._gridIndex] = enemy._coveredDistance;
    grid.shareBound[enemy._gridIndex] = _ShareBound(enemy);
    _Unlink(grid, enemy);
    _Link(grid, enemy);
}

void EnemiesManager::RegisterEnemy(EnemyBase* enemy) {
    if (!enemy) return;
    EnemiesManager* registry = Instance();
    if (!registry) {
        engine::Console::Error("[EnemiesManager] There is no enemy registry in the scene; the enemy is not registered.");
        return;
    }
    auto& side = _SideOf(*registry, enemy->IsAiTarget());
    // Registering twice would make one enemy two targets.
    if (std::find(side.begin(), side.end(), enemy) != side.end()) return;
    enemy->_registryOrder = registry->_nextOrder++;
    side.push_back(enemy);
    enemy->_gridCell = EnemyBase::NoGridCell;
    SideGrid& grid = registry->_grids[enemy->IsAiTarget() ? 1 : 0];
    if (registry->_IsCurrent(grid)) {
        enemy->_gridAi = enemy->IsAiTarget();
        enemy->_gridIndex = side.size() - 1;
        grid.covered.push_back(enemy->_coveredDistance);
        grid.shareBound.push_back(_ShareBound(*enemy));
        _Link(grid, *enemy);
    }
}

void EnemiesManager::UnregisterEnemy(EnemyBase* enemy) {
    if (!enemy || !HasInstance()) return;
    EnemiesManager* registry = Instance();
    // Its own side first; the other one covers a side flag changed while registered.
    for (bool ai : {enemy->IsAiTarget(), !enemy->IsAiTarget()}) {
        auto& side = _SideOf(*registry, ai);
        const auto it = std::find(side.begin(), side.end(), enemy);
        if (it != side.end()) {
            const auto index = static_cast<std::size_t>(it - side.begin());
            side.erase(it);
            if (enemy->_gridCell != EnemyBase::NoGridCell) {
                SideGrid& grid = registry->_grids[enemy->_gridAi ? 1 : 0];
                if (enemy->_gridBuild == grid.build && registry->_IsCurrent(grid)) {
                    _Unlink(grid, *enemy);
                    if (enemy->_gridAi == ai && index < grid.covered.size()) {
                        grid.covered.erase(grid.covered.begin() + static_cast<std::ptrdiff_t>(index));
                        grid.shareBound.erase(grid.shareBound.begin() + static_cast<std::ptrdiff_t>(index));
                        for (std::size_t i = index; i < side.size(); ++i) side[i]->_gridIndex = i;
                    } else {
                        grid.valid = false;
                    }
                }
                enemy->_gridCell = EnemyBase::NoGridCell;
            }
            return;
        }
    }
}

const std::vector<EnemyBase*>& EnemiesManager::GetPlayerEnemies() {
    EnemiesManager* registry = Instance();
    return registry ? registry->_enemies : NoEnemies();
}

const std::vector<EnemyBase*>& EnemiesManager::GetAiPlayerEnemies() {
    EnemiesManager* registry = Instance();
    return registry ? registry->_aiEnemies : NoEnemies();
}

int EnemiesManager::Count() { return static_cast<int>(GetPlayerEnemies().size()); }
int EnemiesManager::AICount() { return static_cast<int>(GetAiPlayerEnemies().size()); }

std::vector<EnemyBase*> EnemiesManager::GetAllEnemies() {
    const auto& player = GetPlayerEnemies();
    const auto& rival = GetAiPlayerEnemies();
    std::vector<EnemyBase*> all;
    all.reserve(player.size() + rival.size());
    all.insert(all.end(), player.begin(), player.end());
    all.insert(all.end(), rival.begin(), rival.end());
    return all;
}

EnemyBase* EnemiesManager::GetEnemyBySceneObject(const engine::SceneObject* object, bool aiTargets) {
    if (!object) return nullptr;
    for (EnemyBase* enemy : aiTargets ? GetAiPlayerEnemies() : GetPlayerEnemies())
        if (enemy->GetSceneObject() == object) return enemy;
    return nullptr;
}

EnemyHealthPort* EnemiesManager::GetHealthBySceneObject(const engine::SceneObject* object, bool aiTargets) {
    EnemyBase* enemy = GetEnemyBySceneObject(object, aiTargets);
    return enemy ? enemy->GetHealth() : nullptr;
}

const std::vector<EnemyBase*>& EnemiesManager::GetEnemiesInRange(const engine::Vector3& from, float range,
                                                                 bool checkVisibility, bool aiTarget) {
    auto& results = _Results();
    auto& ranking = _Ranking();
    results.clear();
    ranking.clear();
    EnemiesManager* registry = Instance();
    if (!registry) return results;
    bool unordered = false;
    Path* lastPath = nullptr;
    float lastTotal = 0.0f;
    auto consider = [&](EnemyBase* enemy) {
        if (checkVisibility && !enemy->IsVisible) return;
        if (engine::Distance(from, enemy->GetTransform()->Position()) > range) return;
        if (!enemy->IsAlive()) return;
        if (!enemy->GetSceneObject()->ActiveInHierarchy()) return;
        if (enemy->_ignoreTarget || enemy->_aiEnemy != aiTarget) return;
        // The share as GetNormalizedCoverDistance has it, the path's length asked once per path.
        float progress = 0.0f;
        if (Path* path = enemy->_path.Get()) {
            if (path != lastPath) {
                lastPath = path;
                lastTotal = path->GetTotalDistance();
            }
            progress = lastTotal > 0.0f ? enemy->_coveredDistance / lastTotal : 0.0f;
        }
        if (std::isnan(progress)) unordered = true;
        ranking.push_back({progress, enemy->_registryOrder, enemy});
    };
    if (const SideGrid* grid = registry->_GridFor(aiTarget, from, range); grid && !_Wide(*grid, from, range)) {
        _ForEachNear(*grid, from, range, consider);
        // Without a NaN share the order below is total, whatever order the cells gave; with one,
        // the sort is to meet the list's order, as a walk of the list would give it.
        if (unordered)
            std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) { return a.order < b.order; });
    } else {
        for (EnemyBase* enemy : _SideOf(*registry, aiTarget)) consider(enemy);
    }
    // Most advanced first; registration order settles equal shares so that a match replays.
    std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) {
        if (a.progress != b.progress) return a.progress > b.progress;
        return a.order < b.order;
    });
    for (const Ranked& entry : ranking) results.push_back(entry.enemy);
    return results;
}

EnemyBase* EnemiesManager::GetFirstNeighbourInRange(const engine::Vector3& from, float range, bool aiTarget,
                                                    const EnemyBase& self, bool ahead) {
    EnemiesManager* registry = Instance();
    if (!registry) return nullptr;
    const SideGrid* grid = registry->_GridFor(aiTarget, from, range);
    if (!grid || _Wide(*grid, from, range)) return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead, grid);
    const float own = self.GetCoveredDistance();
    Neighbour pick{from, range, aiTarget, self, ahead, own};
    bool unordered = false;
    _ForEachNear(*grid, from, range, [&](EnemyBase* enemy) {
        if (pick.Consider(*enemy)) unordered = true;
    });
    // Without a NaN share the pick is the greatest of a total order, whatever the visiting order;
    // with one it depends on the list's order, which only the walk follows.
    if (unordered) return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead);
    return pick.best;
}

EnemyBase* EnemiesManager::_FirstNeighbourByWalk(const engine::Vector3& from, float range, bool aiTarget,
                                                 const EnemyBase& self, bool ahead, const SideGrid* grid) {
    Neighbour pick{from, range, aiTarget, self, ahead, self.GetCoveredDistance()};
    const auto& side = _SideOf(*this, aiTarget);
    if (!grid || grid->covered.size() != side.size() || grid->shareBound.size() != side.size()) {
        for (EnemyBase* enemy : side) pick.Consider(*enemy);
        return pick.best;
    }
    const float own = pick.own;
    for (std::size_t i = 0; i < side.size(); ++i) {
        const float covered = grid->covered[i];
        if (ahead ? !(covered > own) : !(covered < own)) continue;
        // Below the pick's share it cannot take its place (false for a NaN on either side).
        if (pick.best && grid->shareBound[i] < pick.bestRank.progress) continue;
        pick.Consider(*side[i]);
    }
    return pick.best;
}

// One enemy for the neighbour query: kept when it passes the range query's filters and ranks
// before the pick so far in the range query's order (most advanced first, then the earlier
// registered). The filters are pure, so the costly ones are asked only of an enemy that would
// take the pick's place, which leaves the result as it would be with every filter asked first.
// True when the enemy's share is NaN (nothing ranks against it).
bool EnemiesManager::Neighbour::Consider(EnemyBase& enemy) {
    if (&enemy == &self) return false;
    const float covered = enemy.GetCoveredDistance();
    if (ahead ? !(covered > own) : !(covered < own)) return false;
    // The share as GetNormalizedCoverDistance has it, the path's length asked once per path.
    Path* path = enemy._path.Get();
    float progress = 0.0f;
    if (path) {
        if (path != _lastPath) {
            _lastPath = path;
            _lastTotal = path->GetTotalDistance();
        }
        progress = _lastTotal > 0.0f ? covered / _lastTotal : 0.0f;
    }
    const Ranked rank{progress, enemy._registryOrder, &enemy};
    if (best && !_Beats(rank, bestRank)) return std::isnan(progress);
    if (engine::Distance(from, enemy.GetTransform()->Position()) > range) return std::isnan(progress);
    if (!enemy.IsAlive() || !enemy.GetSceneObject()->ActiveInHierarchy()) return std::isnan(progress);
    if (enemy._ignoreTarget || enemy._aiEnemy != aiTarget) return std::isnan(progress);
    best = &enemy;
    bestRank = rank;
    return std::isnan(progress);
}

const std::vector<EnemyBase*>& EnemiesManager::GetEnemiesInDistance(float from, float range, const Path* path) {
    auto& results = _Results();
    results.clear();
    if (!path) {
        engine::Console::Error("[EnemiesManager] GetEnemiesInDistance needs a path.");
        return results;
    }
    EnemiesManager* registry = Instance();
    if (!registry) return results;
    for (EnemyBase* enemy : _SideOf(*registry, path->IsAiPath())) {
        if (enemy->GetPath() != path) continue;
        if (std::abs(from - enemy->GetCoveredDistance()) <= range) results.push_back(enemy);
    }
    return results;
}

EnemyBase* EnemiesManager::GetLastEnemy(const Path* path) {
    if (!path) {
        engine::Console::Error("[EnemiesManager] GetLastEnemy needs a path.");
        return nullptr;
    }
    EnemiesManager* registry = Instance();
    if (!registry) return nullptr;
    EnemyBase* last = nullptr;
    for (EnemyBase* enemy : _SideOf(*registry, path->IsAiPath())) {
        if (enemy->GetPath() != path) continue;
        // Strictly smaller: the earlier registered enemy keeps an equal distance.
        if (!last || enemy->GetCoveredDistance() < last->GetCoveredDistance()) last = enemy;
    }
    return last;
}

ENGINE_TEMPLATE_FIELDS(EnemiesManager, fields) {}
