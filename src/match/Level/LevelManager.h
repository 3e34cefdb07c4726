// LevelManager: the match controller of the gameplay scene, one per match, a per-scene
// singleton whose static interface acts on the current instance.
#pragma once

#include "src/core/PrivateSingleton.h"

class GameplayQuestsUpdater;

class LevelManager : public PrivateSingleton<LevelManager> {
public:
    // The smallest enemy spacing.
    static constexpr float HEX_DISTANCE = 1.225f;

    // The multiplier of every enemy health spawned from now on; run-upgrade cards add to it.
    static float EnemyHealthModifier();
    static void AddEnemyHealthModifier(float modifier);

    // The per-match quest counters on the controller's own scene object.
    static GameplayQuestsUpdater* GetGameplayQuestsUpdater();

private:
    float _enemyHealthModifier = 1.0f;
};
