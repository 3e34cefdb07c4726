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

// Two suites check the same weapons from two sides. This one lets each kind aim and fire by itself
// at an enemy, following its projectiles from the pool to the hit and back. The suite further down
// fires single shots by hand and reads the values written on the projectile before any step runs.
// Both go through a table of cases in one match, so each case has to clear away its projectile and
// weapon before the next begins.
class FlightKindsTest : public FlightKindWorld {};

TEST_F(FlightKindsTest, EachKindHurtsAnEnemyInRangeFromItsOwnPoolAndReturnsItsProjectiles) {
    // One weapon kind with what is expected of it. The weapon and the pool are stored as
    // functions, not as results, so that nothing is placed or looked up until the case has its
    // turn.
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*(std::shared_ptr<GamePieceData>, engine::Vector3)> place;
        ProjectilePool* (*pool)();
        float damage;  // what its projectiles carry
    };
    // Builds the placing function for one weapon class. The class appears in no parameter and
    // cannot be deduced, hence the explicit operator() calls in the table. The result is typed as
    // ProjectileWeapon, which lets all classes share one table.
    auto with = [this]<class TKind>() {
        return [this](std::shared_ptr<GamePieceData> data, engine::Vector3 at) -> ProjectileWeapon* {
            return Place<TKind>(std::move(data), at);
        };
    };
    // The expected damage tells which field of KindDesign a kind passes on: 10 is the shot damage,
    // 4 the blast, 2 the tick. The mortar and the plain rocket share a pool but carry 10 and 4, so
    // the value belongs to the weapon and not to the pool.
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
    // One design serves all cases, so a weapon that changed it would disturb the kinds after it.
    const auto data = KindDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place(data, {10.0f, 0.0f, 2.0f});
        // Health of a million against hits of at most 10 keeps the enemy alive through the whole
        // case, so the weapon does not lose its target early.
        const TestEnemy enemy = Spawn(11.0f, 1.0e6f);
        // The first projectile, as it leaves the pool, carries the kind's damage value.
        Projectile* first = nullptr;
        // One step at a time, to catch the projectile soon after launch, before its flight ends.
        // At 0.02 s a frame the limit is 2.4 s, several times the 0.5 s fire rate of the design.
        for (int frame = 0; frame < 120 && !first; ++frame) {
            Steps(1);
            // Projectiles from other pools are ignored, so a kind that fires from the wrong pool
            // leaves first null and fails below. If several start in the same frame the last one
            // found is kept, which makes no difference to the values checked.
            for (Projectile* projectile : InPlay())
                if (projectile->GetPool() == c.pool()) first = projectile;
        }
        ASSERT_NE(first, nullptr) << "the kind fired from its own pool";
        EXPECT_FLOAT_EQ(first->Damage, c.damage);
        // An empty optional fails this as well: the projectile must know which piece it came from.
        EXPECT_EQ(first->GetSourceId(), std::optional<std::string_view>("weapons.test"));

        Steps(150);  // three seconds in range
        EXPECT_LT(enemy.Hp(), 1.0e6f) << "its projectiles hurt the enemy";

        // The enemy and the tower leave; every flight ends and every projectile goes back.
        enemy.enemy->GetSceneObject()->SetActive(false);
        // The weapon goes together with the enemy and before the steps, so the projectiles in
        // flight have to end without a target and without an active owner.
        weapon->GetSceneObject()->SetActive(false);
        // Six seconds, enough for a flight out, the hang and the way back, and for what was
        // spawned on the way to run out.
        Steps(300);
        // Looks at every pool, not just the kind's own. The next case relies on it too: WeaponYoyo
        // and WeaponYoyo_RandomTarget share a pool, so a yoyo left over from the first would be
        // taken for the first shot of the second.
        EXPECT_TRUE(InPlay().empty()) << InPlay().size() << " projectiles still in play";
    }
}

}  // namespace

namespace {

using namespace flightkinds;

// Needs no enemy: the shots are fired by hand, and no frame passes between firing and checking.
class FlightKindValuesTest : public FlightKindWorld {
protected:
    // One shot of the weapon: the projectile it took from that pool, now flying.
    static Projectile* Shoot(ProjectileWeapon* weapon, ProjectilePool* pool) {
        // Calls FireTowards directly, past targeting and cooldown, with a target three units along
        // +x from the muzzle. The projectile is then found by its pool; null means the weapon took
        // none from there. An older projectile of the same pool still in play could be returned
        // instead, so callers hand theirs back first.
        weapon->FireTowards(weapon->GetSourcePosition(), weapon->GetSourcePosition() + engine::Vector3(3, 0, 0));
        for (Projectile* projectile : InPlay())
            if (projectile->GetPool() == pool) return projectile;
        return nullptr;
    }
};

TEST_F(FlightKindValuesTest, EachKindWritesItsOwnValuesOnItsProjectile) {
    // KindDesign: arc 0.5, spin 90, tick every 0.25 s for 1 s at 100 percent, hang 0.5, blast
    // 4 over 1.2, tick damage 2, shot damage 10, NumberOfRicochets 2 (ShotsPerSpread 1).
    struct Case {
        // As in the table above, but with a check function in place of a single damage value,
        // since the kinds differ in which fields they write.
        const char* kind;
        std::function<ProjectileWeapon*()> place;
        ProjectilePool* (*pool)();
        std::function<void(Projectile&)> check;
    };
    const auto data = KindDesign();
    // The placing functions capture this by reference, so each weapon is placed at the value it
    // has when its case runs, not when the table is built.
    auto at = engine::Vector3(30.0f, 0.0f, 30.0f);
    // Makes a check for the three flight values. They are captured by value, because the check is
    // called long after this function has returned.
    auto outAndBack = [](float arc, float spin, float hang) {
        return [=](Projectile& projectile) {
            // The cast comes first: a projectile of another class ends this check with a readable
            // failure and not with a null access.
            auto* flight = dynamic_cast<OutAndBackProjectile*>(&projectile);
            ASSERT_NE(flight, nullptr);
            EXPECT_FLOAT_EQ(flight->GetArcSize(), arc);
            EXPECT_FLOAT_EQ(flight->GetRotationSpeed(), spin);
            EXPECT_FLOAT_EQ(flight->GetHangTime(), hang);
        };
    };
    // Checks that the four tick values of the design arrived together; a kind that applies a
    // status needs all of them.
    auto tickStatus = [](Projectile& projectile) {
        auto* flight = dynamic_cast<OutAndBackProjectile*>(&projectile);
        ASSERT_NE(flight, nullptr);
        EXPECT_FLOAT_EQ(flight->GetTickRate(), 0.25f);
        EXPECT_FLOAT_EQ(flight->GetTickDamage(), 2.0f);
        EXPECT_FLOAT_EQ(flight->GetTickTime(), 1.0f);
        EXPECT_FLOAT_EQ(flight->GetStatusApplyRate(), 100.0f);
    };
    // Runs two checks on the same projectile. A fatal assertion leaves only the check it stands
    // in, so the second still runs and reports after the first has failed.
    auto both = [](auto first, auto second) {
        return [=](Projectile& projectile) {
            first(projectile);
            second(projectile);
        };
    };
    // A hang time of 0 is a real expectation: the design says 0.5, so 0 shows that the weapon did
    // not pass it on. In the same way the plain boomerang must have a status apply rate of 0
    // although the design says 100.
    const Case cases[] = {
        {"WeaponBoomerang", [&] { return Place<WeaponBoomerang>(data, at); }, &PoolsManager::BoomerangProjectilePool,
         both(outAndBack(0.5f, 90.0f, 0.0f),
              [](Projectile& p) { EXPECT_FLOAT_EQ(dynamic_cast<OutAndBackProjectile&>(p).GetStatusApplyRate(), 0.0f); })},
        {"WeaponBoomerang_Sacred", [&] { return Place<WeaponBoomerang_Sacred>(data, at); },
         &PoolsManager::SacredBoomerangProjectilePool, both(outAndBack(0.5f, 90.0f, 0.0f), tickStatus)},
        // The status boomerang keeps its own spin.
        {"WeaponBoomerang_Status", [&] { return Place<WeaponBoomerang_Status>(data, at); },
         &PoolsManager::StatusBoomerangProjectilePool,
         both(outAndBack(0.5f, OutAndBackProjectile::DefaultRotationSpeed, 0.0f), tickStatus)},
        // Discs write the hang time, saws leave it to their template.
        {"WeaponDisc", [&] { return Place<WeaponDisc>(data, at); }, &PoolsManager::DiscProjectilePool,
         both(outAndBack(0.5f, 90.0f, 0.5f),
              [](Projectile& p) { EXPECT_FLOAT_EQ(dynamic_cast<OutAndBackProjectile&>(p).GetTickRate(), 0.25f); })},
        {"WeaponSaw", [&] { return Place<WeaponSaw>(data, at); }, &PoolsManager::SawProjectilePool,
         outAndBack(0.5f, 90.0f, 0.0f)},
        {"WeaponDisc_Drone", [&] { return Place<WeaponDisc_Drone>(data, at); }, &PoolsManager::DiscDroneProjectilePool,
         [](Projectile& p) {
             // A cast to a reference throws std::bad_cast on the wrong class, so the checks in
             // this style need no null test.
             auto& drone = dynamic_cast<DiscProjectile_Drone&>(p);
             EXPECT_FLOAT_EQ(drone.GetBlastRadius(), 1.2f);
             EXPECT_FLOAT_EQ(drone.GetBlastDamage(), 4.0f);
         }},
        // As many fragments as NumberOfRicochets, whatever ShotsPerSpread says, with the shot damage.
        {"WeaponSaw_Frenzy", [&] { return Place<WeaponSaw_Frenzy>(data, at); }, &PoolsManager::SawFrenzyProjectilePool,
         [](Projectile& p) {
             auto& saw = dynamic_cast<DiscProjectile_Saw_Frenzy&>(p);
             EXPECT_EQ(saw.GetShotPerSpread(), 2);
             // The saw carries two damages: its own hits use the tick damage, 2 in the table of
             // the other suite, while this 10 is kept for the fragments.
             EXPECT_FLOAT_EQ(saw.GetShotDamage(), 10.0f);
         }},
        {"WeaponYoyo_Punch", [&] { return Place<WeaponYoyo_Punch>(data, at); }, &PoolsManager::YoyoPunchProjectilePool,
         both(outAndBack(0.5f, 90.0f, 0.0f),
              [](Projectile& p) { EXPECT_NE(dynamic_cast<YoyoProjectile&>(p).GetWeapon(), nullptr); })},
        {"WeaponRocket_Rad", [&] { return Place<WeaponRocket_Rad>(data, at); }, &PoolsManager::RadRocketProjectilePool,
         [](Projectile& p) {
             auto& rad = dynamic_cast<RocketProjectile_Rad&>(p);
             EXPECT_FLOAT_EQ(rad.GetBlastRadius(), 1.2f);
             // Separate from the rocket's own damage: that is the blast value 4 in the other
             // suite, while this 2 is the tick damage it takes along.
             EXPECT_FLOAT_EQ(rad.GetTickDamage(), 2.0f);
             EXPECT_FLOAT_EQ(rad.GetTickRate(), 0.25f);
             EXPECT_FLOAT_EQ(rad.GetHangTime(), 0.5f);
             EXPECT_FLOAT_EQ(rad.GetTickTime(), 1.0f);
         }},
        {"WeaponRocketBarrage", [&] { return Place<WeaponRocketBarrage>(data, at); },
         &PoolsManager::RocketBarrageProjectilePool,
         [](Projectile& p) { EXPECT_FLOAT_EQ(dynamic_cast<RocketBarrageProjectile&>(p).GetBlastRadius(), 1.2f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place();
        // No step has run since the shot, so the check sees the values as the weapon left them,
        // before the flight could change any.
        Projectile* projectile = Shoot(weapon, c.pool());
        ASSERT_NE(projectile, nullptr);
        c.check(*projectile);
        // Nothing here lets the flight end by itself, so the projectile is handed back by hand.
        projectile->ReturnToPool();
        weapon->GetSceneObject()->SetActive(false);
        // The weapons stand at x 30, 50, 70 and so on, so none is placed on top of an earlier one
        // that is merely switched off.
        at.x += 20.0f;
    }
}

}  // namespace
