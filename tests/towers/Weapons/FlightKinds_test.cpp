// Every out-and-back and rocket kind on a test piece with an enemy in range: it fires its kind's
// projectiles from its own pool, they hurt the enemy, and once the enemy is gone every projectile
// (and what it spawned) is back in its pool.
#include <gtest/gtest.h>

#include <functional>

#include "src/towers/Weapons/WeaponBoomerang.h"
#include "src/towers/Weapons/WeaponDisc.h"
#include "src/towers/Weapons/WeaponRocket.h"
#include "src/towers/Weapons/WeaponYoyo.h"
#include "tests/towers/Weapons/FlightKindWorld.h"

namespace {

using namespace flightkinds;

class FlightKindsTest : public FlightKindWorld {};

TEST_F(FlightKindsTest, EachKindHurtsAnEnemyInRangeFromItsOwnPoolAndReturnsItsProjectiles) {
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*(std::shared_ptr<GamePieceData>, engine::Vector3)> place;
        ProjectilePool* (*pool)();
        float damage;  // what its projectiles carry
    };
    auto with = [this]<class TKind>() {
        return [this](std::shared_ptr<GamePieceData> data, engine::Vector3 at) -> ProjectileWeapon* {
            return Place<TKind>(std::move(data), at);
        };
    };
    const Case cases[] = {
        {"WeaponBoomerang", with.operator()<WeaponBoomerang>(), &PoolsManager::BoomerangProjectilePool, 10.0f},
        {"WeaponBoomerang_Big", with.operator()<WeaponBoomerang_Big>(), &PoolsManager::BigBoomerangProjectilePool, 10.0f},
        {"WeaponBoomerang_Sacred", with.operator()<WeaponBoomerang_Sacred>(),
         &PoolsManager::SacredBoomerangProjectilePool, 10.0f},
        {"WeaponBoomerang_Status", with.operator()<WeaponBoomerang_Status>(),
         &PoolsManager::StatusBoomerangProjectilePool, 10.0f},
        {"WeaponDisc", with.operator()<WeaponDisc>(), &PoolsManager::DiscProjectilePool, 2.0f},
        {"WeaponDisc_Drone", with.operator()<WeaponDisc_Drone>(), &PoolsManager::DiscDroneProjectilePool, 2.0f},
        {"WeaponDisc_Hyper", with.operator()<WeaponDisc_Hyper>(), &PoolsManager::DiscHyperProjectilePool, 2.0f},
        {"WeaponDisc_Sustained", with.operator()<WeaponDisc_Sustained>(), &PoolsManager::DiscSustainedProjectilePool,
         2.0f},
        {"WeaponSaw", with.operator()<WeaponSaw>(), &PoolsManager::SawProjectilePool, 2.0f},
        {"WeaponSaw_Big", with.operator()<WeaponSaw_Big>(), &PoolsManager::SawBigProjectilePool, 2.0f},
        {"WeaponSaw_Cluster", with.operator()<WeaponSaw_Cluster>(), &PoolsManager::SawSwarmProjectilePool, 2.0f},
        {"WeaponSaw_Frenzy", with.operator()<WeaponSaw_Frenzy>(), &PoolsManager::SawFrenzyProjectilePool, 2.0f},
        {"WeaponYoyo", with.operator()<WeaponYoyo>(), &PoolsManager::YoyoProjectilePool, 10.0f},
        {"WeaponYoyo_Elephant", with.operator()<WeaponYoyo_Elephant>(), &PoolsManager::YoyoElephantProjectilePool,
         10.0f},
        {"WeaponYoyo_Punch", with.operator()<WeaponYoyo_Punch>(), &PoolsManager::YoyoPunchProjectilePool, 10.0f},
        {"WeaponYoyo_RandomTarget", with.operator()<WeaponYoyo_RandomTarget>(), &PoolsManager::YoyoProjectilePool,
         10.0f},
        {"WeaponMortar", with.operator()<WeaponMortar>(), &PoolsManager::RocketProjectilePool, 10.0f},
        {"WeaponRocket", with.operator()<WeaponRocket>(), &PoolsManager::RocketProjectilePool, 4.0f},
        {"WeaponRocket_AirStrike", with.operator()<WeaponRocket_AirStrike>(), &PoolsManager::RocketProjectilePool,
         4.0f},
        {"WeaponRocket_Nuclear", with.operator()<WeaponRocket_Nuclear>(), &PoolsManager::NuclearRocketProjectilePool,
         4.0f},
        {"WeaponRocket_Rad", with.operator()<WeaponRocket_Rad>(), &PoolsManager::RadRocketProjectilePool, 4.0f},
        {"WeaponRocket_Fireworks", with.operator()<WeaponRocket_Fireworks>(), &PoolsManager::FireworksProjectilePool,
         4.0f},
        {"WeaponRocket_Fireworks_NewYear", with.operator()<WeaponRocket_Fireworks_NewYear>(),
         &PoolsManager::FireworksProjectilePool, 4.0f},
        {"WeaponRocketBarrage", with.operator()<WeaponRocketBarrage>(), &PoolsManager::RocketBarrageProjectilePool,
         10.0f},
    };
    const auto data = KindDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place(data, {10.0f, 0.0f, 2.0f});
        const TestEnemy enemy = Spawn(11.0f, 1.0e6f);
        // The first projectile, as it leaves the pool, carries the kind's damage value.
        Projectile* first = nullptr;
        for (int frame = 0; frame < 120 && !first; ++frame) {
            Steps(1);
            for (Projectile* projectile : InPlay())
                if (projectile->GetPool() == c.pool()) first = projectile;
        }
        ASSERT_NE(first, nullptr) << "the kind fired from its own pool";
        EXPECT_FLOAT_EQ(first->Damage, c.damage);
        EXPECT_EQ(first->GetSourceId(), std::optional<std::string_view>("weapons.test"));

        Steps(150);  // three seconds in range
        EXPECT_LT(enemy.Hp(), 1.0e6f) << "its projectiles hurt the enemy";

        // The enemy and the tower leave; every flight ends and every projectile goes back.
        enemy.enemy->GetSceneObject()->SetActive(false);
        weapon->GetSceneObject()->SetActive(false);
        Steps(300);
        EXPECT_TRUE(InPlay().empty()) << InPlay().size() << " projectiles still in play";
    }
}

}  // namespace
