// Firing rules and value sets shared by several weapon kinds: the target turned by an angle
// about the world up axis, the random enemy search, and what the straight kinds write on a
// projectile they take.
#pragma once

#include "engine/math/Vector.h"

class Health;
class Projectile;
class ProjectileWeapon;

namespace WeaponKindRules {

// The target kept at its distance from the source, turned by that angle (degrees) about the
// world up axis, at the source's height.
engine::Vector3 TurnedTarget(const engine::Vector3& source, const engine::Vector3& target, float angle);

// The target turned by one uniform draw in [-spread/2, spread/2] degrees.
engine::Vector3 RandomAngleTarget(const engine::Vector3& source, const engine::Vector3& target, float spread);

// A uniform random visible enemy of the weapon's side within range of its base point; none
// when the range is 0 or less or holds no enemy.
Health* RandomEnemyInRange(const ProjectileWeapon& weapon);

// No pierce: a pooled projectile keeps the pierce values of its last flight, and kinds with and
// without pierce share pools.
void ClearPierce(Projectile& projectile);

// The blast values on an exploding ball; other classes are left as taken.
Projectile* WriteBlast(Projectile* projectile, float radius, float damage);

}  // namespace WeaponKindRules
