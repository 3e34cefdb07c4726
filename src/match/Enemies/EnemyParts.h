// What an enemy needs of the components and match operations that are built beside it: its
// health, its status-effect solver and the controller's cash, lives and spawn values. Each is
// reached through a narrow interface or a call set once by the library that provides it, so
// the enemy works (and is tested) before and without them.
#pragma once

#include "engine/math/Vector.h"

class EnemyBase;
namespace engine {
class SceneObject;
}

// The enemy's view of its health component. The health calls EnemyBase::OnHealthChanged
// (current, max) on every change once subscribed, and once at once when subscribing.
class EnemyHealthPort {
public:
    virtual ~EnemyHealthPort() = default;
    virtual float GetCurrentHealth() const = 0;
    virtual void SetMaxHealth(float health) = 0;
    virtual void SetAiTarget(bool aiTarget) = 0;
    virtual void SubscribeChanged(EnemyBase* enemy) = 0;
    virtual void UnsubscribeChanged(EnemyBase* enemy) = 0;
};

// The enemy's view of its status-effect solver: its speed modifier is the enemy's slow
// multiplier (1 = not slowed).
class EnemyStatusPort {
public:
    virtual ~EnemyStatusPort() = default;
    virtual float GetSpeedModifier() const = 0;
    virtual void ClearStatusEffects() = 0;
};

// Set once by the libraries that provide them; unset parts leave an enemy without health (it
// is never a target), without status effects (never slowed), and without the match reactions.
struct EnemyParts {
    // The match's own: the Health component of the object.
    static EnemyHealthPort* FindHealthComponent(engine::SceneObject& object);
    // The match's own: the object's StatusEffectsSolver (added when missing), set up with the health.
    static EnemyStatusPort* FindStatusSolver(engine::SceneObject& object, EnemyHealthPort* health);

    // Finds the health component on the enemy's object, none when it has none.
    static inline EnemyHealthPort* (*FindHealth)(engine::SceneObject& object) = &FindHealthComponent;
    // Finds the solver on the object, adding one when it has none, and sets it up with the
    // health (which may be none).
    static inline EnemyStatusPort* (*FindStatus)(engine::SceneObject& object, EnemyHealthPort* health) = &FindStatusSolver;
};

// The controller's operations an enemy calls (cash, lives, kills, the wave speed). Unset, the
// end of the path returns the enemy to its pool and no cash is paid.
struct EnemyMatchCalls {
    // The enemy reached the end of its path: the controller takes lives and returns it.
    static inline void (*EnemyWon)(EnemyBase& enemy) = nullptr;
    // Cash for a player-side kill; the coin flight starts at the position.
    static inline void (*ChangeCash)(int cash, const engine::Vector3& position) = nullptr;
    // Cash for a rival-side kill (PvP).
    static inline void (*ChangeAICash)(int cash) = nullptr;
    static inline void (*UpdateEnemyKilled)() = nullptr;
    // The wave's enemy speed a new enemy walks its path at; unset, the level's movement speed.
    static inline float (*GetEnemySpeed)() = nullptr;
};
