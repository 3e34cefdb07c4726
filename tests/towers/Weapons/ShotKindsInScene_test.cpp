// Every shot kind on a test piece, firing from the gameplay scene's own pools (their real
// projectile templates) at an enemy in range: it deals damage, and once the enemy is gone
// every projectile it fired goes back to its pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/Assets.h"
#include "src/towers/Projectiles/Projectile.h"
#include "src/towers/Weapons/WeaponBall.h"
#include "src/towers/Weapons/WeaponColt.h"
#include "src/towers/Weapons/WeaponScatterGun.h"
#include "src/towers/Weapons/WeaponShuriken.h"
#include "src/towers/Weapons/WeaponUzi.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// Fires the listed shot kinds through real frames at an enemy and checks damage and the return of
// projectiles. SetUp points the content root at the default one, parses the gameplay scene and
// clones the child that carries the PoolsManager component, after which the static pool getters
// hand out the authored pools. The test then works kind by kind in one world: place enemy and
// tower, step, compare health, switch both off, step again, count active projectiles. Since the
// world and its pools outlive a single kind, a projectile left flying by one would also be counted
// for the next.
class ShotKindsInScene : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
        // The content root is static state shared beyond this fixture, so the old value is kept
        // for TearDown to put back.
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
        // The scene's pool registry with every pool below it, as the gameplay scene authors it.
        std::ifstream file(engine::Assets::DefaultContentRoot() / "Templates/Gameplay/Gameplay.json");
        std::stringstream text;
        text << file.rdbuf();
        const engine::Json::Value scene = engine::Json::Parse(text.str());
        // The search covers just the direct children of the scene's root; a registry nested deeper
        // would leave the pools null.
        for (const auto& child : scene["data"]["Children"]) {
            // A child without a Components key yields an empty array here and is passed over.
            for (const auto& component : child.value("Components", engine::Json::Value::array())) {
                if (component.value("Type", "") == "PoolsManager") {
                    engine::SceneTemplate::Read(child, "Templates/Gameplay/Pools")->Clone();
                }
            }
        }
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no tower fires
        // without pools.
        ASSERT_NE(PoolsManager::BasicBallProjectilePool(), nullptr);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so the root is restored in that
    // case too.
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        TowerWorld::TearDown();
    }

    static std::shared_ptr<GamePieceData> KindDesign() {
        auto data = Design({Row{.damage = 10.0f, .range = 2.0f, .fireRate = 0.5f, .blastDamage = 4.0f}});
        auto& row = data->Stats[0];
        row.BlastRadius = 1.0f;
        row.ArcSize = 1.0f;
        row.Spread = 20.0f;
        row.ShotsPerSpread = 2;
        row.ProjectileSpeed = 8.0f;
        row.NumberOfRicochets = 2;
        row.RotationSpeed = 360.0f;
        data->ProjectileColors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        data->TrailColors = data->ProjectileColors;
        return data;
    }

    std::filesystem::path previousRoot;
};

TEST_F(ShotKindsInScene, EachKindHurtsAnEnemyInRangeAndReturnsItsProjectiles) {
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*(engine::Vector3)> place;
    };
    // Spread is degrees for the guns and world units for the stars' offset about the target.
    const auto data = KindDesign();
    // A design of its own: towers are placed with the shared pointer, so changing the spread on
    // data would change it for the guns as well.
    auto stars = KindDesign();
    stars->Stats[0].Spread = 0.5f;
    // The inner lambda copies star because that parameter is gone once at returns, while data and
    // stars are locals of the test that outlive the cases and may be held by reference.
    auto at = [&]<class T>(bool star = false) {
        return [&, star](engine::Vector3 position) {
            return static_cast<ProjectileWeapon*>(Place<T>(star ? stars : data, position));
        };
    };
    const Case cases[] = {
        {"WeaponBall", at.operator()<WeaponBall>()},
        {"WeaponBallPeirce", at.operator()<WeaponBallPeirce>()},
        {"WeaponBallPeirce_Homing", at.operator()<WeaponBallPeirce_Homing>()},
        {"WeaponBall_Cannon", at.operator()<WeaponBall_Cannon>()},
        {"WeaponBall_Pierce", at.operator()<WeaponBall_Pierce>()},
        {"WeaponBall_Spike", at.operator()<WeaponBall_Spike>()},
        {"WeaponColt", at.operator()<WeaponColt>()},
        {"WeaponColt_Explosive", at.operator()<WeaponColt_Explosive>()},
        {"WeaponColt_Homing", at.operator()<WeaponColt_Homing>()},
        {"WeaponUzi", at.operator()<WeaponUzi>()},
        {"WeaponUzi_Incendiary", at.operator()<WeaponUzi_Incendiary>()},
        {"WeaponUzi_OverDrive", at.operator()<WeaponUzi_OverDrive>()},
        {"WeaponUzi_Pierce", at.operator()<WeaponUzi_Pierce>()},
        {"WeaponExplosiveBall", at.operator()<WeaponExplosiveBall>()},
        {"WeaponExplosiveBall_Ricochet", at.operator()<WeaponExplosiveBall_Ricochet>()},
        {"WeaponLine_Zebra", at.operator()<WeaponLine_Zebra>()},
        {"WeaponScatterGun", at.operator()<WeaponScatterGun>()},
        {"WeaponScatterGun_Big", at.operator()<WeaponScatterGun_Big>()},
        {"WeaponScatterGun_Explosive", at.operator()<WeaponScatterGun_Explosive>()},
        {"WeaponShuriken", at.operator()<WeaponShuriken>(true)},
        {"WeaponShuriken_Barrage", at.operator()<WeaponShuriken_Barrage>(true)},
        {"WeaponShurikenBarrageRandom", at.operator()<WeaponShurikenBarrageRandom>(true)},
        {"WeaponSuriken_Fuma", at.operator()<WeaponSuriken_Fuma>(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each tower beside its own enemy in the middle of the path, alone in its range.
        const TestEnemy enemy = Spawn(PathLength / 2.0f, 1.0e6f);
        // The enemy has a million health against a shot damage of 10, and floats of that size are
        // 0.0625 apart, so a single hit already shows in Hp.
        ProjectileWeapon* weapon = c.place({PathLength / 2.0f, 0.0f, 1.0f});
        Steps(200);
        EXPECT_LT(enemy.Hp(), 1.0e6f) << "the tower hurt its target";

        // With tower and target both switched off, the 400 steps that follow are left for
        // projectiles already in the air to finish without a target.
        weapon->GetSceneObject()->SetActive(false);
        enemy.enemy->GetSceneObject()->SetActive(false);
        Steps(400);
        int live = 0;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(true)) {
            if (projectile->GetSceneObject()->ActiveSelf()) ++live;
        }
        EXPECT_EQ(live, 0) << "every projectile is back in its pool";
    }
}

}  // namespace
