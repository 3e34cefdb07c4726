// BeamTarget: what a body reached by a beam, a flame sweep or a rail shot stands for (the enemy
// of the weapon's side that the registry knows by the object, else the object's own health),
// and the damage-over-time status such a weapon gives it with itself as the source.
#pragma once

#include <string_view>

#include "src/gamedata/Design/Pieces/DamageType.h"

class EnemyBase;
class Health;
class StatusEffectsSolver;
namespace engine {
class Component;
class SceneObject;
}  // namespace engine

struct BeamTarget {
    Health* health = nullptr;
    EnemyBase* enemy = nullptr;  // set for an enemy, none for a cell object
    StatusEffectsSolver* solver = nullptr;
    // The health's side flag equals the weapon's.
    bool sameSide = false;

    explicit operator bool() const { return health != nullptr; }
    // Not dead and on an active object.
    bool IsLive() const;

    static BeamTarget Of(const engine::SceneObject* object, bool aiWeapon);
    static BeamTarget Of(Health* health, bool aiWeapon);

    // A new tick-damage effect from source, or a restart of the one source gave before.
    // Nothing for a target without a status solver.
    void GiveTickDamage(engine::Component& source, bool aiWeapon, float tickDamage, float tickRate,
                        std::string_view statusId, DamageType damageType, float statusTime) const;
};
