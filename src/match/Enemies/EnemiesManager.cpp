// EnemiesManager: the side lists, the per-side grids of the physics steps and the shared-result
// queries. The queries refill one result list, so the hottest query of a match allocates
// nothing once the list has grown to the largest field.
#include "src/match/Enemies/EnemiesManager.h"

#include <algorithm>
#include <bit>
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

// A scratch list with its room made once, so that the queries filling it never allocate.
template <class T>
std::vector<T> ReservedList(std::size_t capacity) {
    std::vector<T> list;
    list.reserve(capacity);
    return list;
}

}  // namespace

std::vector<EnemyBase*>& EnemiesManager::_Results() {
    static std::vector<EnemyBase*> results = ReservedList<EnemyBase*>(ResultCapacity);
    return results;
}

std::vector<EnemiesManager::Candidate>& EnemiesManager::_Candidates() {
    static std::vector<Candidate> candidates = ReservedList<Candidate>(ResultCapacity);
    return candidates;
}

std::vector<EnemiesManager::Ranked>& EnemiesManager::_Ranking() {
    static std::vector<Ranked> ranking = ReservedList<Ranked>(ResultCapacity);
    return ranking;
}

void EnemiesManager::OnWake() {
    _enemies.reserve(ResultCapacity);
    _aiEnemies.reserve(ResultCapacity);
    for (auto& objects : _objects) objects.reserve(ResultCapacity);
}

void EnemiesManager::OnDestroy() {
    _enemies.clear();
    _aiEnemies.clear();
    for (auto& objects : _objects) objects.clear();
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
    grid.loose = NoEntry;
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
    grid.heads.assign(static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.nz), NoEntry);
    grid.entries.resize(side.size());
    for (std::size_t i = 0; i < side.size(); ++i) {
        EnemyBase* enemy = side[i];
        enemy->_gridAi = ai;
        enemy->_gridIndex = i;
        _Link(grid, *enemy);
    }
    _RankAll(grid);
}

void EnemiesManager::_RankAll(SideGrid& grid) {
    const auto count = static_cast<std::int32_t>(grid.entries.size());
    grid.byRank.resize(grid.entries.size());
    grid.rankOf.resize(grid.entries.size());
    grid.ranked = std::none_of(grid.entries.begin(), grid.entries.end(),
                               [](const Entry& entry) { return std::isnan(entry.shareBound); });
    if (!grid.ranked) return;
    for (std::int32_t i = 0; i < count; ++i) grid.byRank[static_cast<std::size_t>(i)] = i;
    auto before = [&grid](std::int32_t a, std::int32_t b) {
        return _RanksBefore(grid.entries[static_cast<std::size_t>(a)], grid.entries[static_cast<std::size_t>(b)]);
    };
    // The list's order is nearly the ranked one (the earlier registered came further): sorted by
    // insertion, unless that takes many moves.
    std::size_t moves = 0;
    const std::size_t budget = 8 * grid.entries.size();
    for (std::size_t i = 1; i < grid.byRank.size() && moves <= budget; ++i) {
        const std::int32_t index = grid.byRank[i];
        std::size_t at = i;
        for (; at > 0 && before(index, grid.byRank[at - 1]); --at, ++moves) grid.byRank[at] = grid.byRank[at - 1];
        grid.byRank[at] = index;
    }
    if (moves > budget) std::sort(grid.byRank.begin(), grid.byRank.end(), before);
    for (std::int32_t rank = 0; rank < count; ++rank)
        grid.rankOf[static_cast<std::size_t>(grid.byRank[static_cast<std::size_t>(rank)])] = rank;
}

void EnemiesManager::_Rerank(SideGrid& grid, std::int32_t index) {
    if (!grid.ranked) return;
    const Entry& entry = grid.entries[static_cast<std::size_t>(index)];
    if (std::isnan(entry.shareBound)) {
        grid.ranked = false;
        return;
    }
    auto& byRank = grid.byRank;
    auto at = static_cast<std::size_t>(grid.rankOf[static_cast<std::size_t>(index)]);
    auto place = [&grid](std::size_t rank) {
        grid.rankOf[static_cast<std::size_t>(grid.byRank[rank])] = static_cast<std::int32_t>(rank);
    };
    while (at > 0 && _RanksBefore(entry, grid.entries[static_cast<std::size_t>(byRank[at - 1])])) {
        byRank[at] = byRank[at - 1];
        place(at--);
    }
    while (at + 1 < byRank.size() && _RanksBefore(grid.entries[static_cast<std::size_t>(byRank[at + 1])], entry)) {
        byRank[at] = byRank[at + 1];
        place(at++);
    }
    byRank[at] = index;
    place(at);
}

std::int32_t EnemiesManager::_CellOf(const SideGrid& grid, const engine::Vector3& at) {
    if (!Finite(at)) return LooseCell;
    return CellOf(at.z, grid.originZ, grid.inverse, grid.nz) * grid.nx + CellOf(at.x, grid.originX, grid.inverse, grid.nx);
}

void EnemiesManager::_Link(SideGrid& grid, EnemyBase& enemy) {
    const auto index = static_cast<std::int32_t>(enemy._gridIndex);
    Entry& entry = grid.entries[enemy._gridIndex];
    entry.at = enemy.GetTransform()->Position();
    entry.covered = enemy._coveredDistance;
    entry.shareBound = _ShareBound(enemy);
    entry.order = enemy._registryOrder;
    entry.cell = _CellOf(grid, entry.at);
    std::int32_t& head = entry.cell == LooseCell ? grid.loose : grid.heads[static_cast<std::size_t>(entry.cell)];
    entry.previous = NoEntry;
    entry.next = head;
    if (head != NoEntry) grid.entries[static_cast<std::size_t>(head)].previous = index;
    head = index;
    enemy._inGrid = true;
    enemy._gridBuild = grid.build;
}

void EnemiesManager::_Unlink(SideGrid& grid, std::int32_t index) {
    Entry& entry = grid.entries[static_cast<std::size_t>(index)];
    if (entry.previous != NoEntry)
        grid.entries[static_cast<std::size_t>(entry.previous)].next = entry.next;
    else if (entry.cell == LooseCell)
        grid.loose = entry.next;
    else
        grid.heads[static_cast<std::size_t>(entry.cell)] = entry.next;
    if (entry.next != NoEntry) grid.entries[static_cast<std::size_t>(entry.next)].previous = entry.previous;
    entry.previous = entry.next = NoEntry;
}

void EnemiesManager::_Erase(SideGrid& grid, std::int32_t index) {
    _Unlink(grid, index);
    grid.entries.erase(grid.entries.begin() + index);
    // The entries after it move down one place, and so do the links to them.
    auto shift = [index](std::int32_t& link) {
        if (link > index) --link;
    };
    for (Entry& entry : grid.entries) {
        shift(entry.previous);
        shift(entry.next);
    }
    for (std::int32_t& head : grid.heads) shift(head);
    shift(grid.loose);
    if (!grid.ranked) return;
    grid.byRank.erase(grid.byRank.begin() + grid.rankOf[static_cast<std::size_t>(index)]);
    grid.rankOf.pop_back();
    for (std::size_t rank = 0; rank < grid.byRank.size(); ++rank) {
        shift(grid.byRank[rank]);
        grid.rankOf[static_cast<std::size_t>(grid.byRank[rank])] = static_cast<std::int32_t>(rank);
    }
}

template <class Visit>
void EnemiesManager::_ForEachNear(const SideGrid& grid, const engine::Vector3& from, float range, Visit&& visit) {
    const float reach = std::max(range, 0.0f) * 1.0001f + GridSlack;
    const int x0 = CellOf(from.x - reach, grid.originX, grid.inverse, grid.nx);
    const int x1 = CellOf(from.x + reach, grid.originX, grid.inverse, grid.nx);
    const int z0 = CellOf(from.z - reach, grid.originZ, grid.inverse, grid.nz);
    const int z1 = CellOf(from.z + reach, grid.originZ, grid.inverse, grid.nz);
    const Entry* entries = grid.entries.data();
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (std::int32_t i = grid.heads[static_cast<std::size_t>(z * grid.nx + x)]; i != NoEntry; i = entries[i].next)
                visit(static_cast<std::size_t>(i));
        }
    }
    for (std::int32_t i = grid.loose; i != NoEntry; i = entries[i].next) visit(static_cast<std::size_t>(i));
}

bool EnemiesManager::_MayReach(const Entry& entry, const engine::Vector3& from, float range) {
    // Wider than the range by the cells' slack, so that the enemy's own position decides near the
    // edge; a position that is not finite is near every point (its distance passes a range test).
    const float reach = std::max(range, 0.0f) * 1.0001f + GridSlack;
    const engine::Vector3 d = entry.at - from;
    return !(d.x * d.x + d.y * d.y + d.z * d.z > reach * reach);
}

void EnemiesManager::Neighbour::Offer(const Entry& entry, std::size_t index, Candidate* out, std::size_t& count,
                                      bool& nan) const {
    // Without branches: about half of the entries pass, in no order a branch could learn.
    const bool side = ahead ? entry.covered > own : entry.covered < own;
    const float reach = std::max(range, 0.0f) * 1.0001f + GridSlack;
    const engine::Vector3 d = entry.at - from;
    const bool near = !(d.x * d.x + d.y * d.y + d.z * d.z > reach * reach);
    const bool keep = side & near;
    out[count] = {entry.shareBound, static_cast<std::uint32_t>(index), entry.order};
    count += keep ? 1u : 0u;
    nan |= keep & std::isnan(entry.shareBound);
}

float EnemiesManager::_ShareBound(const EnemyBase& enemy) {
    return std::max(enemy.GetNormalizedCoverDistance(), 0.0f);  // NaN stays NaN: never passed by
}

void EnemiesManager::EnemyMoved(EnemyBase& enemy) {
    if (!enemy._inGrid || !HasInstance()) return;
    EnemiesManager* registry = Instance();
    SideGrid& grid = registry->_grids[enemy._gridAi ? 1 : 0];
    if (enemy._gridBuild != grid.build || !registry->_IsCurrent(grid)) return;
    const auto& side = _SideOf(*registry, enemy._gridAi);
    if (enemy._gridIndex >= side.size() || side[enemy._gridIndex] != &enemy || grid.entries.size() != side.size()) {
        // Out of step with the list (it cannot be, but a wrong answer would be silent): built anew.
        grid.valid = false;
        return;
    }
    Entry& entry = grid.entries[enemy._gridIndex];
    const engine::Vector3 at = enemy.GetTransform()->Position();
    const auto index = static_cast<std::int32_t>(enemy._gridIndex);
    if (_CellOf(grid, at) == entry.cell) {
        entry.at = at;
        entry.covered = enemy._coveredDistance;
        entry.shareBound = _ShareBound(enemy);
    } else {
        _Unlink(grid, index);
        _Link(grid, enemy);
    }
    _Rerank(grid, index);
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
    registry->_objects[enemy->IsAiTarget() ? 1 : 0].push_back(enemy->GetSceneObject());
    enemy->_inGrid = false;
    SideGrid& grid = registry->_grids[enemy->IsAiTarget() ? 1 : 0];
    if (registry->_IsCurrent(grid)) {
        if (grid.entries.size() + 1 != side.size()) {
            grid.valid = false;
            return;
        }
        enemy->_gridAi = enemy->IsAiTarget();
        enemy->_gridIndex = side.size() - 1;
        grid.entries.emplace_back();
        _Link(grid, *enemy);
        const auto index = static_cast<std::int32_t>(enemy->_gridIndex);
        grid.byRank.push_back(index);
        grid.rankOf.push_back(index);
        _Rerank(grid, index);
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
            auto& objects = registry->_objects[ai ? 1 : 0];
            if (index < objects.size()) objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(index));
            if (enemy->_inGrid) {
                SideGrid& grid = registry->_grids[enemy->_gridAi ? 1 : 0];
                if (enemy->_gridBuild == grid.build && registry->_IsCurrent(grid)) {
                    if (enemy->_gridAi == ai && enemy->_gridIndex == index && index < grid.entries.size() &&
                        grid.entries.size() == side.size() + 1) {
                        _Erase(grid, static_cast<std::int32_t>(index));
                        for (std::size_t i = index; i < side.size(); ++i) side[i]->_gridIndex = i;
                    } else {
                        grid.valid = false;
                    }
                }
                enemy->_inGrid = false;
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
    EnemiesManager* registry = Instance();
    if (!registry) return nullptr;
    const auto& side = _SideOf(*registry, aiTargets);
    const auto& objects = registry->_objects[aiTargets ? 1 : 0];
    if (objects.size() == side.size()) {
        const auto it = std::find(objects.begin(), objects.end(), object);
        return it == objects.end() ? nullptr : side[static_cast<std::size_t>(it - objects.begin())];
    }
    for (EnemyBase* enemy : side)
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
    const auto& side = _SideOf(*registry, aiTarget);
    const SideGrid* grid = registry->_GridFor(aiTarget, from, range);
    if (grid && grid->entries.size() != side.size()) grid = nullptr;
    if (grid && !_Wide(*grid, from, range)) {
        _ForEachNear(*grid, from, range, [&](std::size_t i) {
            if (_MayReach(grid->entries[i], from, range)) consider(side[i]);
        });
        // Without a NaN share the order below is total, whatever order the cells gave; with one,
        // the sort is to meet the list's order, as a walk of the list would give it.
        if (unordered)
            std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) { return a.order < b.order; });
    } else if (grid && grid->ranked) {
        // In rank order, which is the order below unless a share is negative or NaN.
        for (const std::int32_t index : grid->byRank) {
            const auto i = static_cast<std::size_t>(index);
            if (_MayReach(grid->entries[i], from, range)) consider(side[i]);
        }
        if (unordered)
            std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) { return a.order < b.order; });
    } else if (grid) {
        for (std::size_t i = 0; i < side.size(); ++i)
            if (_MayReach(grid->entries[i], from, range)) consider(side[i]);
    } else {
        for (EnemyBase* enemy : side) consider(enemy);
    }
    // Most advanced first; registration order settles equal shares so that a match replays.
    auto before = [](const Ranked& a, const Ranked& b) {
        if (a.progress != b.progress) return a.progress > b.progress;
        return a.order < b.order;
    };
    // Without a NaN share the order is total, so a list already in it (a walk of the list meets
    // the enemies about in it: the earlier registered came further) is the sorted one.
    if (unordered || !std::is_sorted(ranking.begin(), ranking.end(), before)) std::sort(ranking.begin(), ranking.end(), before);
    for (const Ranked& entry : ranking) results.push_back(entry.enemy);
    return results;
}

EnemyBase* EnemiesManager::GetFirstEnemyInRange(const engine::Vector3& from, float range, bool checkVisibility,
                                                bool aiTarget) {
    EnemiesManager* registry = Instance();
    if (!registry) return nullptr;
    const auto& side = _SideOf(*registry, aiTarget);
    const SideGrid* grid = registry->_GridFor(aiTarget, from, range);
    if (grid && grid->ranked && grid->entries.size() == side.size()) {
        // The ranked walk stops once none left can rank before the pick; the first enemy that
        // passes the filters nearly always is the pick.
        EnemyBase* best = nullptr;
        Ranked bestRank{0.0f, 0, nullptr};
        bool unordered = false;
        for (const std::int32_t index : grid->byRank) {
            const Entry& entry = grid->entries[static_cast<std::size_t>(index)];
            if (best && !_Beats(Ranked{entry.shareBound, entry.order, nullptr}, bestRank)) break;
            if (!_MayReach(entry, from, range)) continue;
            EnemyBase* enemy = side[static_cast<std::size_t>(index)];
            if (checkVisibility && !enemy->IsVisible) continue;
            if (engine::Distance(from, enemy->GetTransform()->Position()) > range) continue;
            if (!enemy->IsAlive() || !enemy->GetSceneObject()->ActiveInHierarchy()) continue;
            if (enemy->_ignoreTarget || enemy->_aiEnemy != aiTarget) continue;
            const Ranked rank{enemy->GetNormalizedCoverDistance(), enemy->_registryOrder, enemy};
            if (std::isnan(rank.progress)) {
                unordered = true;
                break;
            }
            if (!best || _Beats(rank, bestRank)) {
                best = enemy;
                bestRank = rank;
            }
        }
        if (!unordered) return best;
    }
    // A NaN share leaves only the sorted list's answer.
    const auto& enemies = GetEnemiesInRange(from, range, checkVisibility, aiTarget);
    return enemies.empty() ? nullptr : enemies.front();
}

EnemyBase* EnemiesManager::GetFirstNeighbourInRange(const engine::Vector3& from, float range, bool aiTarget,
                                                    const EnemyBase& self, bool ahead) {
    EnemiesManager* registry = Instance();
    if (!registry) return nullptr;
    const auto& side = _SideOf(*registry, aiTarget);
    const SideGrid* grid = registry->_GridFor(aiTarget, from, range);
    if (grid && grid->entries.size() != side.size()) grid = nullptr;
    if (!grid) return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead);
    const bool wide = _Wide(*grid, from, range);
    if (grid->ranked && !wide) {
        // In a long, sparse field a narrow query would walk far down the ranks past enemies out
        // of its reach: after a few it takes the cells instead.
        Neighbour ranked{from, range, aiTarget, self, ahead, self.GetCoveredDistance()};
        switch (_ConsiderByRank(ranked, *grid, side, RankedWalkLimit)) {
            case RankWalk::Picked: return ranked.best;
            case RankWalk::Unordered: return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead);
            case RankWalk::Unsettled: break;
        }
    }
    if (wide) return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead, grid);
    Neighbour pick{from, range, aiTarget, self, ahead, self.GetCoveredDistance()};
    auto& candidates = _Candidates();
    candidates.resize(side.size());
    std::size_t count = 0;
    bool unordered = false;
    _ForEachNear(*grid, from, range, [&](std::size_t i) { pick.Offer(grid->entries[i], i, candidates.data(), count, unordered); });
    if (!unordered) unordered = _ConsiderByBound(pick, candidates.data(), count, side);
    // Without a NaN share the pick is the greatest of a total order, whatever the visiting order;
    // with one it depends on the list's order, which only the walk follows.
    if (unordered) return registry->_FirstNeighbourByWalk(from, range, aiTarget, self, ahead);
    return pick.best;
}

EnemyBase* EnemiesManager::_FirstNeighbourByWalk(const engine::Vector3& from, float range, bool aiTarget,
                                                 const EnemyBase& self, bool ahead, const SideGrid* grid) {
    Neighbour pick{from, range, aiTarget, self, ahead, self.GetCoveredDistance()};
    const auto& side = _SideOf(*this, aiTarget);
    if (!grid || grid->entries.size() != side.size()) {
        for (EnemyBase* enemy : side) pick.Consider(*enemy);
        return pick.best;
    }
    if (grid->ranked) {
        if (_ConsiderByRank(pick, *grid, side, side.size()) == RankWalk::Picked) return pick.best;
    } else {
        auto& candidates = _Candidates();
        candidates.resize(side.size());
        std::size_t count = 0;
        bool unordered = false;
        for (std::size_t i = 0; i < side.size(); ++i) pick.Offer(grid->entries[i], i, candidates.data(), count, unordered);
        if (!unordered && !_ConsiderByBound(pick, candidates.data(), count, side)) return pick.best;
    }
    // A NaN share: the pick follows the list's order.
    Neighbour inOrder{from, range, aiTarget, self, ahead, pick.own};
    for (std::size_t i = 0; i < side.size(); ++i)
        if (inOrder.Passes(grid->entries[i])) inOrder.Consider(*side[i]);
    return inOrder.best;
}

EnemiesManager::RankWalk EnemiesManager::_ConsiderByRank(Neighbour& pick, const SideGrid& grid,
                                                          const std::vector<EnemyBase*>& side, std::size_t limit) {
    const std::size_t count = std::min(limit, grid.byRank.size());
    const float reach = std::max(pick.range, 0.0f) * 1.0001f + GridSlack;
    for (std::size_t rank = 0; rank < count; ++rank) {
        if (!pick.best) {
            // Before any pick most entries (those far ahead) fail the first filters, in no order a
            // branch could learn: a block of them is tested without branches, as Offer does.
            constexpr std::size_t Block = 8;
            const std::size_t end = std::min(rank + Block, count);
            unsigned keep = 0;
            for (std::size_t at = rank; at < end; ++at) {
                const Entry& entry = grid.entries[static_cast<std::size_t>(grid.byRank[at])];
                const bool onSide = pick.ahead ? entry.covered > pick.own : entry.covered < pick.own;
                const engine::Vector3 d = entry.at - pick.from;
                const bool near = !(d.x * d.x + d.y * d.y + d.z * d.z > reach * reach);
                keep |= static_cast<unsigned>(onSide & near) << (at - rank);
            }
            if (keep == 0) {
                rank = end - 1;
                continue;
            }
            rank += static_cast<std::size_t>(std::countr_zero(keep));
        }
        const auto index = static_cast<std::size_t>(grid.byRank[rank]);
        const Entry& entry = grid.entries[index];
        // Those left rank after this one: none of them can take the pick's place either.
        if (pick.best && !_Beats(Ranked{entry.shareBound, entry.order, nullptr}, pick.bestRank)) return RankWalk::Picked;
        if (pick.ahead ? !(entry.covered > pick.own) : !(entry.covered < pick.own)) continue;
        if (!_MayReach(entry, pick.from, pick.range)) continue;
        if (pick.Consider(*side[index])) return RankWalk::Unordered;
    }
    return count == grid.byRank.size() ? RankWalk::Picked : RankWalk::Unsettled;
}

bool EnemiesManager::_ConsiderByBound(Neighbour& pick, Candidate* candidates, std::size_t count,
                                      const std::vector<EnemyBase*>& side) {
    if (count == 0) return false;
    // As the pick ranks, by bound in place of share: equal shares are common (enemies that came
    // together and keep one speed).
    auto before = [](const Candidate& a, const Candidate& b) {
        return a.bound > b.bound || (a.bound == b.bound && a.order < b.order);
    };
    // None left can take the pick's place once the first of them ranks after it.
    auto settled = [&pick](const Candidate& next) {
        return pick.best && !_Beats(Ranked{next.bound, next.order, nullptr}, pick.bestRank);
    };
    // The first in that order nearly always passes every filter and is the pick; then the
    // second tells that none left can take its place.
    std::size_t top = 0, second = count;
    for (std::size_t k = 1; k < count; ++k) {
        if (before(candidates[k], candidates[top])) {
            second = top;
            top = k;
        } else if (second == count || before(candidates[k], candidates[second])) {
            second = k;
        }
    }
    if (pick.Consider(*side[candidates[top].index])) return true;
    if (second == count || settled(candidates[second])) return false;
    // Otherwise one by one in that order.
    std::size_t left = count;
    candidates[top] = candidates[--left];
    while (left > 0) {
        top = 0;
        for (std::size_t k = 1; k < left; ++k)
            if (before(candidates[k], candidates[top])) top = k;
        const Candidate next = candidates[top];
        if (settled(next)) break;
        candidates[top] = candidates[--left];
        if (pick.Consider(*side[next.index])) return true;
    }
    return false;
}

bool EnemiesManager::Neighbour::Passes(const Entry& entry) const {
    if (ahead ? !(entry.covered > own) : !(entry.covered < own)) return false;
    // Below the pick's share it cannot take its place (false for a NaN on either side).
    if (best && entry.shareBound < bestRank.progress) return false;
    return _MayReach(entry, from, range);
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
