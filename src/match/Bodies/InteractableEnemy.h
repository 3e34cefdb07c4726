// InteractableEnemy: the abstract base of the enemies that explode when they die (the bomb
// kinds, built with their blasts by the towers). It marks them for two rules outside them:
// reaching the end of the player's path costs no life, and the player can tap one to make it
// the focus target of every tower.
#pragma once

#include "src/match/Enemies/EnemyBase.h"

class InteractableEnemy : public EnemyBase {
public:
    // Above this much health a spawn's blast grows with its health.
    static constexpr float DamageHealthStep = 1000.0f;
    // A spawn's damage factor: health / 1000 above 1000 health, else 1.
    static float DamageFactor(float health) { return health > DamageHealthStep ? health / DamageHealthStep : 1.0f; }

    bool CostsLifeAtEnd() const override { return false; }
    // Fires the death effect at the enemy's position.
    virtual void Fire() = 0;
    // The death effect first (once per life in play), then the base's rewards and return.
    void _OnDeath() override {
        // The base ignores a second report of the same death; so must the blast.
        if (!IsInUse()) return;
        Fire();
        EnemyBase::_OnDeath();
    }

protected:
    InteractableEnemy() = default;
    InteractableEnemy(const InteractableEnemy&) = default;
};
