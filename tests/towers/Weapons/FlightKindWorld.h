// A playing match for the out-and-back and rocket kinds: the tower world with every pool those
// kinds take from, each filled with copies of a prototype of the pool's projectile class that
// carries a collider (contacts and the disc's tick radius) and a sprite to tint.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/BoomerangProjectile.h"
#include "src/towers/Projectiles/DiscProjectile.h"
#include "src/towers/Projectiles/ExplosionOnSpawn.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Projectiles/RocketBarrageProjectile.h"
#include "src/towers/Projectiles/RocketProjectile.h"
#include "src/towers/Projectiles/YoyoProjectile.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace flightkinds {

using namespace towertest;

// A projectile's collider radius, and the tick radius of a disc.
constexpr float ProjectileRadius = 0.3f;

// Shared by the suites that test these weapon kinds. SetUp starts a match and fills the pools,
// KindDesign gives the numbers the weapons copy onto their projectiles, and InPlay tells a test
// what is flying at the moment. Pools are filled before any weapon is placed, so a weapon can fire
// as soon as a test puts it down.
class FlightKindWorld : public TowerWorld {
protected:
    // The order matters: the match first, then the pools by name, then their templates, since Fill
    // refuses a pool that does not exist yet.
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
        // Each name here has its Fill below. A new kind needs both entries, and the class given to
        // Fill must be the one its weapon and its tests expect to take from that pool.
        MakePools({"BoomerangProjectilePool", "BigBoomerangProjectilePool", "SacredBoomerangProjectilePool",
                   "StatusBoomerangProjectilePool", "DiscProjectilePool", "DiscDroneProjectilePool",
                   "DiscHyperProjectilePool", "DiscSustainedProjectilePool", "SawProjectilePool",
                   "SawBigProjectilePool", "SawSwarmProjectilePool", "SawFrenzyProjectilePool",
                   "SawFragmentsSpawnPool", "YoyoProjectilePool", "YoyoElephantProjectilePool",
                   "YoyoPunchProjectilePool", "RocketProjectilePool", "NuclearRocketProjectilePool",
                   "RadRocketProjectilePool", "FireworksProjectilePool", "RocketBarrageProjectilePool",
                   "ExplosionOnSpawnPool", "FireBombProjectilePool"});
        Fill<BoomerangProjectile>(PoolsManager::BoomerangProjectilePool());
        Fill<BoomerangProjectile>(PoolsManager::BigBoomerangProjectilePool());
        Fill<BoomerangProjectile>(PoolsManager::SacredBoomerangProjectilePool());
        Fill<BoomerangProjectile>(PoolsManager::StatusBoomerangProjectilePool());
        Fill<DiscProjectile>(PoolsManager::DiscProjectilePool());
        // The drone, like the frenzy saw and the rad rocket, has a projectile class of its own
        // with extra values. The plain class in this pool would fail the casts in the value tests.
        Fill<DiscProjectile_Drone>(PoolsManager::DiscDroneProjectilePool());
        Fill<DiscProjectile>(PoolsManager::DiscHyperProjectilePool());
        Fill<DiscProjectile>(PoolsManager::DiscSustainedProjectilePool());
        Fill<DiscProjectile>(PoolsManager::SawProjectilePool());
        Fill<DiscProjectile>(PoolsManager::SawBigProjectilePool());
        Fill<DiscProjectile>(PoolsManager::SawSwarmProjectilePool());
        Fill<DiscProjectile_Saw_Frenzy>(PoolsManager::SawFrenzyProjectilePool());
        // Filled with plain balls: these are the fragments of a saw, not the saw itself, so the
        // out-and-back class is not used.
        Fill<BallProjectile>(PoolsManager::SawFragmentsSpawnPool());
        Fill<YoyoProjectile>(PoolsManager::YoyoProjectilePool());
        Fill<YoyoProjectile>(PoolsManager::YoyoElephantProjectilePool());
        Fill<YoyoProjectile>(PoolsManager::YoyoPunchProjectilePool());
        Fill<RocketProjectile>(PoolsManager::RocketProjectilePool());
        Fill<RocketProjectile>(PoolsManager::NuclearRocketProjectilePool());
        Fill<RocketProjectile_Rad>(PoolsManager::RadRocketProjectilePool());
        Fill<FireworksProjectile>(PoolsManager::FireworksProjectilePool());
        Fill<RocketBarrageProjectile>(PoolsManager::RocketBarrageProjectilePool());
        // This pool and the next are not the firing pool of any weapon in the test tables. They
        // are filled so that whatever a projectile spawns from them is available and also counts
        // in InPlay.
        Fill<ExplosionOnSpawn>(PoolsManager::ExplosionOnSpawnPool());
        Fill<TickDamageSkill>(PoolsManager::FireBombProjectilePool());
    }

    template <class TProjectile>
    static void Fill(ProjectilePool* pool) {
        // A fatal assertion can only be used in a function that returns void, so Fill hands
        // nothing back. On a null pool it leaves before touching it.
        ASSERT_NE(pool, nullptr);
        auto* proto = engine::SceneObject::Create("Prototype");
        // Switched off before the components go on, so the prototype does not take part in the
        // match as a live projectile with a collider.
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::Collider>()->SetSphere({}, ProjectileRadius);
        proto->AddComponent<engine::SpriteRenderer>();
        // The pool's template refers to the projectile component, not to the scene object, so
        // TProjectile has to be a PoolObject.
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
    }

    // Damage 10, blast 4, tick 2, and every field these kinds read.
    static std::shared_ptr<GamePieceData> KindDesign() {
        // One level only. The three damage values differ on purpose of the checks: a projectile
        // carrying 10, 4 or 2 shows at once whether its weapon took the shot, blast or tick
        // damage.
        auto data = Design({Row{.damage = 10.0f, .range = 5.0f, .fireRate = 0.5f, .blastDamage = 4.0f,
                                .tickDamage = 2.0f}});
        // A reference into the list of levels, so the writes below change the design itself.
        // Adding a level while it is in use could leave it dangling.
        auto& row = data->Stats[0];
        row.ArcSize = 0.5f;
        row.RotationSpeed = 90.0f;
        row.TickRate = 0.25f;
        row.TickTime = 1.0f;
        row.TickApplyRate = 100.0f;
        row.ProjectileSize = 1.0f;
        row.BlastRadius = 1.2f;
        row.HangTime = 0.5f;
        row.NumberOfRicochets = 2;
        row.ProjectileSpeed = 8.0f;
        data->ProjectileColors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        data->TrailColors = data->ProjectileColors;
        return data;
    }

    // Projectiles out of their pools right now.
    static std::vector<Projectile*> InPlay() {
        // A snapshot: steps taken afterwards can return or launch projectiles, so callers ask
        // again instead of keeping the list.
        std::vector<Projectile*> live;
        // The search also visits inactive objects, the prototypes among them, so IsInUse decides
        // and not mere existence.
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true))
            if (projectile->IsInUse()) live.push_back(projectile);
        return live;
    }
};

}  // namespace flightkinds
