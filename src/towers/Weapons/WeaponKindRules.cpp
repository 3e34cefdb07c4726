// The shared firing rules and value sets of the weapon kinds.
#include "src/towers/Weapons/WeaponKindRules.h"

#include "engine/math/Quaternion.h"
#include "src/core/BetterRandom.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Weapons/ProjectileWeapon.h"

namespace WeaponKindRules {

// Works out where a shot goes and what a projectile carries, on behalf of several weapons.
// RandomAngleTarget only draws the angle and leaves the geometry to TurnedTarget, which also
// accepts fixed angles. The enemy search reads the weapon's range, base point and side, while the
// two writers change the projectile they are given. No state is kept between calls.
engine::Vector3 TurnedTarget(const engine::Vector3& source, const engine::Vector3& target, float angle) {
    const engine::Vector3 dir = engine::Normalized(target - source);
    const float distance = engine::Distance(source, target);
    const engine::Vector3 turned = engine::AngleAxis(angle, engine::Vector3Up) * dir;
    return {source.x + distance * turned.x, source.y, source.z + distance * turned.z};
}

engine::Vector3 RandomAngleTarget(const engine::Vector3& source, const engine::Vector3& target, float spread) {
    return TurnedTarget(source, target, BetterRandom::Range(-spread * 0.5f, spread * 0.5f));
}

Health* RandomEnemyInRange(const ProjectileWeapon& weapon) {
    const float range = weapon.GetRange();
    // Both early returns come before the draw, because an empty list has no index to pick.
    if (range <= 0.0f) return nullptr;
    const auto& enemies = EnemiesManager::GetEnemiesInRange(weapon.GetBasePosition(), range, true, weapon.IsAiTower());
    if (enemies.empty()) return nullptr;
    // The draw is used directly as an index, so its upper bound must be exclusive: three enemies
    // need 0, 1 or 2.
    EnemyBase* enemy = enemies[static_cast<std::size_t>(BetterRandom::Range(0, static_cast<int>(enemies.size())))];
    return enemy ? dynamic_cast<Health*>(enemy->GetHealth()) : nullptr;
}

void ClearPierce(Projectile& projectile) {
    projectile.SetPiercingTargets(0);
    projectile.SetPiercingDamageReduction(1.0f);
}

Projectile* WriteBlast(Projectile* projectile, float radius, float damage) {
    // The cast of a null projectile is null too, so an empty take passes through unchanged.
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile)) {
        ball->SetBlastRadius(radius);
        ball->SetBlastDamage(damage);
    }
    return projectile;
}

}  // namespace WeaponKindRules
