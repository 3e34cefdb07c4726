// EnemiesManager: the side lists and the shared-result queries. The queries walk the side
// lists directly and refill one result list, so the hottest query of a match allocates
// nothing once the list has grown to the largest field.
#include "src/match/Enemies/EnemiesManager.h"

#include <algorithm>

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
}

void EnemiesManager::UnregisterEnemy(EnemyBase* enemy) {
    if (!enemy || !HasInstance()) return;
    EnemiesManager* registry = Instance();
    // Its own side first; the other one covers a side flag changed while registered.
    for (bool ai : {enemy->IsAiTarget(), !enemy->IsAiTarget()}) {
        auto& side = _SideOf(*registry, ai);
        const auto it = std::find(side.begin(), side.end(), enemy);
        if (it != side.end()) {
            side.erase(it);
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
    for (EnemyBase* enemy : _SideOf(*registry, aiTarget)) {
        if (checkVisibility && !enemy->IsVisible) continue;
        if (engine::Distance(from, enemy->GetTransform()->Position()) > range) continue;
        if (!enemy->IsAlive()) continue;
        if (!enemy->GetSceneObject()->ActiveInHierarchy()) continue;
        if (enemy->_ignoreTarget || enemy->_aiEnemy != aiTarget) continue;
        ranking.push_back({enemy->GetNormalizedCoverDistance(), enemy->_registryOrder, enemy});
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
    const float own = self.GetCoveredDistance();
    EnemyBase* best = nullptr;
    Ranked bestRank{0.0f, 0, nullptr};
    for (EnemyBase* enemy : _SideOf(*registry, aiTarget)) {
        if (enemy == &self) continue;
        const float covered = enemy->GetCoveredDistance();
        if (ahead ? !(covered > own) : !(covered < own)) continue;
        // The same filters as the range query, in its order.
        if (engine::Distance(from, enemy->GetTransform()->Position()) > range) continue;
        if (!enemy->IsAlive()) continue;
        if (!enemy->GetSceneObject()->ActiveInHierarchy()) continue;
        if (enemy->_ignoreTarget || enemy->_aiEnemy != aiTarget) continue;
        // The range query's order: the most advanced first, then the earlier registered.
        const Ranked rank{enemy->GetNormalizedCoverDistance(), enemy->_registryOrder, enemy};
        if (!best || rank.progress > bestRank.progress ||
            (rank.progress == bestRank.progress && rank.order < bestRank.order)) {
            best = enemy;
            bestRank = rank;
        }
    }
    return best;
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
