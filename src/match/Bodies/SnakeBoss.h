// SnakeBoss: an untargetable boss whose body is the other enemies of its wave. It arms when
// the first of them exists and dies (paying its coins) in the first frame after the last one
// is gone; leaving the board, it ends its side's spawn stream for its wave.
#pragma once

#include "src/match/Enemies/EnemyBase.h"

class SnakeBoss : public EnemyBase {
public:
    SnakeBoss() = default;
    SnakeBoss(const SnakeBoss& other) : EnemyBase(other) {}

    void ReturnToPool() override;
    void Setup(int wave, float health, const engine::Color& color, int coinsWorth, bool waitForPush,
               float visibilityOverrideTime) override;
    // Its own health does nothing: only its body's end kills it.
    void OnHealthChanged(float /*currentHealth*/, float /*maxHealth*/) override {}

    bool IsArmed() const { return _init; }
    bool IsDead() const { return _isDead; }

    void Update() override;

private:
    // Another enemy of its side and wave is on the board.
    bool _HasBody() const;

    bool _init = false;
    bool _isDead = false;
};
