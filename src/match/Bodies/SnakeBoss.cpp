// SnakeBoss: the watch over its body, its death, and the end of its wave's stream.
#include "src/match/Bodies/SnakeBoss.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Level/LevelManager.h"

void SnakeBoss::Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
                      float visibilityOverrideTime) {
    SetAsBoss();
    _init = _isDead = false;
    EnemyBase::Setup(wave, health, color, coinsWorth, waitForPush, visibilityOverrideTime);
    SetIgnoreTarget(true);
}

bool SnakeBoss::_HasBody() const {
    const auto& enemies = _aiEnemy ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
    for (const EnemyBase* enemy : enemies)
        if (enemy != this && enemy->GetWave() == _wave) return true;
    return false;
}

void SnakeBoss::Update() {
    EnemyBase::Update();
    // The watch runs whether or not the match plays.
    if (_isDead || !IsInUse()) return;
    const bool body = _HasBody();
    if (!_init) {
        if (body) _init = true;
        return;
    }
    if (!body) {
        _isDead = true;
        _OnDeath();
    }
}

void SnakeBoss::ReturnToPool() {
    if (!IsInUse()) {
        EnemyBase::ReturnToPool();
        return;
    }
    const int wave = _wave;
    const bool ai = _aiEnemy;
    EnemyBase::ReturnToPool();
    if (EnemyWon()) {
        // The snake got through: its body no longer waits to be pushed on.
        const auto& enemies = ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies();
        for (EnemyBase* enemy : enemies)
            if (enemy->GetWave() == wave) enemy->SetPushing(false);
    }
    if (!LevelManager::HasInstance() && !engine::FindAnyOf<LevelManager>(true)) return;
    if (ai)
        LevelManager::SetNextAIWave(wave);
    else
        LevelManager::SetNextWave(wave);
}

ENGINE_TEMPLATE_FIELDS(SnakeBoss, fields) { fields.Inherit<EnemyBase>(); }
