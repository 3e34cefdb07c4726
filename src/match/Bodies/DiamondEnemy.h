// DiamondEnemy: the gold-rush enemy. It walks and pays like any enemy but costs no life when
// it reaches the end of the player's path.
#pragma once

#include "src/match/Enemies/EnemyBase.h"

class DiamondEnemy : public EnemyBase {
public:
    DiamondEnemy() = default;
    DiamondEnemy(const DiamondEnemy& other) : EnemyBase(other) {}

    bool CostsLifeAtEnd() const override { return false; }
};
