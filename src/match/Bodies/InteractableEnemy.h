// InteractableEnemy: the abstract base of the enemies that explode when they die (the bomb
// kinds). It marks them for two rules outside them: reaching the end of the player's path costs
// no life, and the player can tap one to make it the focus target of every tower.
#pragma once

#include "src/match/Enemies/EnemyBase.h"

class InteractableEnemy : public EnemyBase {
public:
    bool CostsLifeAtEnd() const override { return false; }
};
