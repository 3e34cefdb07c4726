// EnemiesPool: the pool of one enemy type: Get sets an enemy up for its wave, registers it and
// puts it on the side's next path; the hooks clear the enemy and drop it from the registry.
#include "src/match/Pooling/EnemiesPool.h"

#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/PathManager.h"

EnemiesPool::~EnemiesPool() = default;

namespace {

// The wave's speed through the controller's call; without it the level's movement speed.
float EnemySpeed() {
    if (EnemyMatchCalls::GetEnemySpeed) return EnemyMatchCalls::GetEnemySpeed();
    const auto level = LevelManager::GetLevelData();
    return level ? level->MovementSpeed : 1.0f;
}

}  // namespace

EnemyBase* EnemiesPool::Get(int wave, float health, const engine::Color& color, const engine::Vector3& pathOffset,
                            int coinsWorth, bool waitForPush, int currentEnemyLine, float visibilityOverrideTime,
                            bool isAi) {
    // No path on the side: no enemy, and the pool stays untouched.
    Path* path = PathManager::GetNextPath(currentEnemyLine, isAi);
    if (!path) return nullptr;
    PoolObject* taken = ObjectPool::Get();
    auto* enemy = dynamic_cast<EnemyBase*>(taken);
    if (!enemy) {
        // A template without an enemy on it: hand the object straight back.
        if (taken) taken->ReturnToPool();
        return nullptr;
    }
    enemy->SetAiMode(isAi);
    enemy->Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
    EnemiesManager::RegisterEnemy(enemy);
    enemy->SetPath(path, pathOffset, EnemySpeed());
    return enemy;
}

void EnemiesPool::OnTakeFromPool(PoolObject* obj) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(obj)) enemy->Clear();
}

void EnemiesPool::OnReturnedToPool(PoolObject* obj) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(obj)) {
        enemy->Clear();
        EnemiesManager::UnregisterEnemy(enemy);
    }
}

void EnemiesPool::OnDestroyPoolObject(PoolObject* obj) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(obj)) {
        enemy->Clear();
        EnemiesManager::UnregisterEnemy(enemy);
    }
}
