// The content pack's projectile kinds: each takes from its own pool, carries its damage value
// and writes its own values on the projectile; the fireworks cycle their colours.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Renderers.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/PoisonBombProjectile.h"
#include "src/towers/Weapons/WeaponBomb.h"
#include "src/towers/Weapons/WeaponKunai.h"
#include "src/towers/Weapons/WeaponPoisonClouds.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

using namespace towertest;

// Fires the bomb, kunai and poison cloud kinds once each and checks the pool, damage and other
// values on the projectile. The fixture creates the pools named here and gives each a template of
// the projectile class its kinds expect. Shoot fires without an enemy and picks out the projectile
// that became live, which the tests inspect and usually return. The names must agree with the
// PoolsManager getters used in SetUp, since Fill works on the pointer a getter returns.
const char* const PoolNames[] = {"BombProjectilePool", "BasicBombProjectilePool", "FreezeBombProjectilePool",
                                 "KunaiProjectilePool", "PoisonBombProjectilePool", "GasPoisonBombProjectilePool"};

class WeaponKindsTest : public TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        StartMatch();
        MakePools({std::begin(PoolNames), std::end(PoolNames)});
        Fill<BombProjectile>(PoolsManager::BombProjectilePool());
        Fill<BombProjectile>(PoolsManager::BasicBombProjectilePool());
        Fill<BombProjectile>(PoolsManager::FreezeBombProjectilePool());
        Fill<BallProjectile>(PoolsManager::KunaiProjectilePool());
        Fill<PoisonBombProjectile>(PoolsManager::PoisonBombProjectilePool());
        Fill<PoisonBombProjectile>(PoolsManager::GasPoisonBombProjectilePool());
    }

    // The pool's objects copy a prototype of that class with a sprite to tint.
    template <class TProjectile>
    static void Fill(ProjectilePool* pool) {
        auto* proto = engine::SceneObject::Create("Prototype");
        // Kept inactive so that the prototype is not itself a projectile in play that Live would
        // list.
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::SpriteRenderer>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
    }

    // Damage 10, blast 4, tick 2, and every field a kind reads.
    static std::shared_ptr<GamePieceData> KindDesign() {
        // The three damages are all different, so the Damage of a projectile shows which of them
        // its kind used.
        auto data = Design({Row{.damage = 10.0f, .range = 5.0f, .blastDamage = 4.0f, .tickDamage = 2.0f}});
        auto& row = data->Stats[0];
        row.BlastRadius = 1.2f;
        row.ArcSize = 1.5f;
        row.StunTime = 0.8f;
        row.StunModifier = 0.4f;
        row.HangTime = 2.5f;
        row.TickRate = 0.5f;
        row.TickTime = 2.0f;
        row.Spread = 1.0f;
        row.PiercingTargets = 2;
        row.PiercingDamageReduction = 0.3f;
        row.ProjectileSpeed = 9.0f;
        // Two colours are the fewest that let a test see a cycle advance and wrap.
        data->ProjectileColors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
        data->TrailColors = data->ProjectileColors;
        return data;
    }

    // One shot of the weapon; the projectile it took, now flying.
    static Projectile* Shoot(ProjectileWeapon* weapon) {
        // Recording pointers beforehand also works for reused objects: one resting in its pool is
        // not live yet, so it counts as new once fired.
        const std::vector<Projectile*> before = Live();
        weapon->FireTowards(weapon->GetSourcePosition(), {2.0f, 0.0f, 0.0f});
        for (Projectile* projectile : Live()) {
            // Returns the first new projectile and ignores further ones, so it suits a design that
            // fires one at a time.
            if (std::find(before.begin(), before.end(), projectile) == before.end()) return projectile;
        }
        // Null when the shot took nothing; callers assert on it before reading the projectile.
        return nullptr;
    }
    static std::vector<Projectile*> Live() {
        std::vector<Projectile*> live;
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) live.push_back(projectile);
        return live;
    }
};

TEST_F(WeaponKindsTest, EachKindFillsItsProjectileFromItsOwnPool) {
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*()> place;
        ProjectilePool* (*pool)();
        // Which design value the kind carries as its Damage: blast 4 for the bombs, shot 10 for
        // the kunai, tick 2 for the clouds.
        float damage;
        std::function<void(Projectile&)> check;
    };
    // Returns a checker for a thrown projectile. Radius and arc are captured by copy because they
    // are parameters of a call that has ended when the checker runs.
    auto bomb = [](float radius, float arc) {
        return [radius, arc](Projectile& projectile) {
            // The cast goes to BallisticProjectile, so the same checker serves bombs and poison
            // bombs.
            auto* bomb = dynamic_cast<BallisticProjectile*>(&projectile);
            ASSERT_NE(bomb, nullptr);
            EXPECT_FLOAT_EQ(bomb->GetBlastRadius(), radius);
            EXPECT_FLOAT_EQ(bomb->GetArcHeight(), arc);
        };
    };
    // Runs the bomb checks first, then those of the cloud. The bomb checker is copied in, which
    // keeps this lambda independent of the local it came from.
    auto cloud = [bomb](Projectile& projectile) {
        bomb(1.2f, 1.5f)(projectile);
        auto* cloud = dynamic_cast<PoisonBombProjectile*>(&projectile);
        // A fatal failure inside the bomb checker ends only that call, so the cloud's own cast
        // needs its own guard before it is used.
        ASSERT_NE(cloud, nullptr);
        EXPECT_FLOAT_EQ(cloud->GetHangTime(), 2.5f);
        EXPECT_FLOAT_EQ(cloud->StunTime, 0.8f);
        EXPECT_FLOAT_EQ(cloud->StunMod, 0.4f);
    };
    const auto data = KindDesign();
    const Case cases[] = {
        {"WeaponBomb", [&] { return Place<WeaponBomb>(data, {}); }, &PoolsManager::BombProjectilePool,
         4.0f, bomb(1.2f, 1.5f)},
        {"WeaponBomb_Barrage", [&] { return Place<WeaponBomb_Barrage>(data, {}); },
         &PoolsManager::BombProjectilePool, 4.0f, bomb(1.2f, 1.5f)},
        {"WeaponBomb_Fireworks", [&] { return Place<WeaponBomb_Fireworks>(data, {}); },
         &PoolsManager::BasicBombProjectilePool, 4.0f, bomb(1.2f, 1.5f)},
        {"WeaponBomb_Freeze", [&] { return Place<WeaponBomb_Freeze>(data, {}); },
         &PoolsManager::FreezeBombProjectilePool, 4.0f,
         [bomb](Projectile& projectile) {
             bomb(1.2f, 1.5f)(projectile);
             // The design's StunTime and StunModifier; the two differ, so swapping them would
             // fail.
             EXPECT_FLOAT_EQ(projectile.StunTime, 0.8f);
             EXPECT_FLOAT_EQ(projectile.StunMod, 0.4f);
         }},
        {"WeaponKunai", [&] { return Place<WeaponKunai>(data, {}); }, &PoolsManager::KunaiProjectilePool,
         10.0f, [](Projectile& projectile) { EXPECT_EQ(projectile.GetPiercingTargets(), 0); }},
        {"WeaponKunai_Venom", [&] { return Place<WeaponKunai_Venom>(data, {}); },
         &PoolsManager::KunaiProjectilePool, 10.0f,
         [](Projectile& projectile) {
             EXPECT_EQ(projectile.GetPiercingTargets(), 2);
             EXPECT_FLOAT_EQ(projectile.GetPiercingDamageReduction(), 0.3f);
         }},
        {"WeaponPoisonClouds", [&] { return Place<WeaponPoisonClouds>(data, {}); },
         &PoolsManager::PoisonBombProjectilePool, 2.0f, cloud},
        {"WeaponPoisonClouds_Gas", [&] { return Place<WeaponPoisonClouds_Gas>(data, {}); },
         &PoolsManager::GasPoisonBombProjectilePool, 2.0f, cloud},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place();
        Projectile* projectile = Shoot(weapon);
        ASSERT_NE(projectile, nullptr);
        // The pool is compared by pointer, which separates kinds whose projectiles share a class,
        // such as the freeze bomb and the plain bomb.
        EXPECT_EQ(projectile->GetPool(), c.pool());
        EXPECT_FLOAT_EQ(projectile->Damage, c.damage);
        EXPECT_FLOAT_EQ(projectile->Speed, 9.0f);
        EXPECT_EQ(projectile->GetSourceId(), std::optional<std::string_view>("weapons.test"));
        c.check(*projectile);
        // Returned before the next case because several kinds here share a pool, for example the
        // first two bombs.
        projectile->ReturnToPool();
        weapon->GetSceneObject()->SetActive(false);
    }
}

// The colour index moves by one for each projectile taken, and a single weapon has to fire all the
// shots for it to advance.
TEST_F(WeaponKindsTest, FireworksCycleTheirColoursProjectileAfterProjectileAcrossMerges) {
    auto data = KindDesign();
    // The copied row is what SetLevel(1) switches to; its values equal the first row's.
    data->Stats.push_back(data->Stats[0]);
    auto* fireworks = Place<WeaponBomb_Fireworks>(data, {});
    std::vector<engine::Color> colours;
    for (int shot = 0; shot < 3; ++shot) {
        if (shot == 2) fireworks->SetLevel(1);
        Projectile* projectile = Shoot(fireworks);
        ASSERT_NE(projectile, nullptr);
        colours.push_back(projectile->GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true)->color);
        // The colour has been copied into the list by now, so returning the projectile cannot
        // change what is compared later.
        projectile->ReturnToPool();
    }
    EXPECT_EQ(colours[0], data->ProjectileColors[0]);
    EXPECT_EQ(colours[1], data->ProjectileColors[1]);
    // Index 2 wraps to 0 with two colours, so the third projectile is red like the first.
    EXPECT_EQ(colours[2], data->ProjectileColors[0]);
}

TEST_F(WeaponKindsTest, AColouredKindWithoutDesignColoursFiresWhiteInsteadOfReadingPastTheList) {
    auto data = KindDesign();
    // Projectile and trail colours are emptied together, so neither list offers an element to
    // index.
    data->ProjectileColors.clear();
    data->TrailColors.clear();
    auto* fireworks = Place<WeaponBomb_Fireworks>(data, {});
    Projectile* projectile = Shoot(fireworks);
    ASSERT_NE(projectile, nullptr);
    // White has every channel at 1, the same colour the untinted kinds show.
    EXPECT_EQ(projectile->GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true)->color,
              (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
