// LevelManager: the match controller's state and static queries.
#include "src/match/Level/LevelManager.h"

#include "src/match/Analytics/GameplayQuestsUpdater.h"

float LevelManager::EnemyHealthModifier() {
    const LevelManager* level = Instance();
    return level ? level->_enemyHealthModifier : 1.0f;
}

void LevelManager::AddEnemyHealthModifier(float modifier) {
    if (LevelManager* level = Instance()) level->_enemyHealthModifier += modifier;
}

GameplayQuestsUpdater* LevelManager::GetGameplayQuestsUpdater() {
    LevelManager* level = Instance();
    return level ? level->GetSceneObject()->GetComponent<GameplayQuestsUpdater>() : nullptr;
}
