// Each hero weapon kind takes its projectiles from its own pool with its damage value (the
// hero's shot damage or the tower chain's blast damage) and writes its own values on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Heroes/HeroWeaponHeroBarrage.h"
#include "src/towers/Heroes/HeroWeaponHeroBeam.h"
#include "src/towers/Heroes/HeroWeaponHeroBoomerang.h"
#include "src/towers/Heroes/HeroWeaponHeroCluster.h"
#include "src/towers/Heroes/HeroWeaponHeroInferno.h"
#include "src/towers/Heroes/HeroWeaponHeroMine.h"
#include "src/towers/Heroes/HeroWeaponHeroMinigun.h"
#include "src/towers/Heroes/HeroWeaponHeroSniper.h"
#include "src/towers/Heroes/HeroWeaponHeroSpread.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "src/towers/Projectiles/BombProjectile.h"
#include "src/towers/Projectiles/ExplodingBallProjectile.h"
#include "src/towers/Projectiles/SkillProjectile.h"
#include "tests/towers/Heroes/HeroWorld.h"

namespace {

using namespace herotest;

// Gives each pool a template of the projectile type its weapons expect, because the checks cast
// the taken projectile to that type. The run carries pierce 2 and the hero stands at level 1, so
// each expected number can be worked out from KindHero's rows.
class HeroTakesTest : public HeroWorld {
protected:
    void SetUp() override {
        // The base set-up writes the solver data that maps card.heropierce to its modifier, so it
        // has to come before the card is bought below.
        HeroWorld::SetUp();
        StartMatch();
        MakePools({"ArrowProjectilePool", "BeamBasicProjectilePool", "BeamSpecialProjectilePool",
                   "BoomerangHeroProjectilePool", "BombProjectilePool", "InfernoBasicProjectilePool",
                   "InfernoSpecialProjectilePool", "MineBasicProjectilePool", "MineSpecialProjectilePool",
                   "BasicBallProjectilePool", "BlasterBasicProjectilePool", "BlasterProjectilePool",
                   "ExplosiveBallProjectilePool"});
        // These seven kinds are judged by pool, damage, pierce count or scale alone, so a plain
        // ball projectile is enough as their template.
        for (auto* pool : {PoolsManager::ArrowProjectilePool(), PoolsManager::BeamBasicProjectilePool(),
                           PoolsManager::BeamSpecialProjectilePool(), PoolsManager::BoomerangHeroProjectilePool(),
                           PoolsManager::BasicBallProjectilePool(), PoolsManager::BlasterBasicProjectilePool(),
                           PoolsManager::BlasterProjectilePool()}) {
            Fill<BallProjectile>(pool);
        }
        Fill<BombProjectile>(PoolsManager::BombProjectilePool());
        // Inferno and mine projectiles have types of their own, yet the test reads both through
        // BallisticProjectile, so both templates must derive from it or the cast in the ballistic
        // check gives null.
        Fill<TickDamageBombProjectile>(PoolsManager::InfernoBasicProjectilePool());
        Fill<TickDamageBombProjectile>(PoolsManager::InfernoSpecialProjectilePool());
        Fill<SkillProjectile>(PoolsManager::MineBasicProjectilePool());
        Fill<SkillProjectile>(PoolsManager::MineSpecialProjectilePool());
        // The special spread weapon puts a blast radius and blast damage on its projectile as well
        // as the shot damage, so its template has to be the exploding ball.
        Fill<ExplodingBallProjectile>(PoolsManager::ExplosiveBallProjectilePool());
        // The 2 bought here shows up as the pierce of barrage and sniper, and on top of the row's
        // own pierce for beam: 3 + 2 = 5 for the base and 4 + 2 = 6 for the special.
        BuyCard("card.heropierce", 2);
        // Damage grows only after the first level, so level 1 keeps the rows' plain 10 and 40. The
        // ultimate unlocks at level 3, but Shoot calls FireTowards itself, so the special weapons
        // can be tried at this level too.
        SetHeroLevel(1);
    }

    // Shares its name with HeroWorld's Fill and hides it inside this class; PlaceHero still
    // reaches the other one because it is written in the base class. The pool must already exist
    // when this is called.
    template <class TProjectile>
    static void Fill(ProjectilePool* pool) {
        auto* proto = engine::SceneObject::Create("Prototype");
        // Switched off before the projectile component is added, so the prototype is not itself an
        // active projectile in the scene.
        proto->SetActive(false);
        auto* projectile = proto->AddComponent<TProjectile>();
        proto->AddComponent<engine::SpriteRenderer>();
        pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(projectile)));
    }

    // Shot damage 10 and blast damage 4 (ordinary), 40 and 16 (special), at hero level 1;
    // every field a kind reads set apart.
    static std::shared_ptr<CharacterData> KindHero() {
        // Starts from a fresh Hero() on each call, so the changes below touch no other hero.
        // Damage stays at Hero's 10 and 40.
        auto hero = Hero();
        for (GamePieceData::GamePieceStats* row : {&hero->Stats[0], &hero->SpecialWeaponStats}) {
            // The loop works on pointers into the hero, so comparing addresses tells which row is
            // being written and the writes land in the hero itself.
            const bool special = row == &hero->SpecialWeaponStats;
            row->BlastDamage = special ? 16.0f : 4.0f;
            row->TickDamage = special ? 3.0f : 2.0f;
            row->BlastRadius = special ? 1.4f : 1.2f;
            row->ArcSize = special ? 2.5f : 1.5f;
            row->RotationSpeed = special ? 900.0f : 720.0f;
            row->TickRate = special ? 0.25f : 0.5f;
            row->TickTime = special ? 4.0f : 3.0f;
            // Differs from the card's 2, so a pierce of 2, 5 or 6 shows whether a kind used the
            // card alone or added its row as well.
            row->PiercingTargets = special ? 4 : 3;
            row->ProjectileSize = special ? 1.6f : 0.5f;
        }
        return hero;
    }

    // One shot of the weapon; the first projectile it took, now flying.
    static Projectile* Shoot(ProjectileWeapon* weapon) {
        // Taken before the shot, so that a projectile already in flight is not mistaken for a new
        // one.
        const std::vector<Projectile*> before = engine::FindAllOf<Projectile>(false);
        // Fires directly at a point 3 units along z, with no enemy and no clock step, so the
        // projectile is examined just as the weapon filled it.
        weapon->FireTowards(weapon->GetSourcePosition(), weapon->GetSourcePosition() + engine::Vector3(0.0f, 0.0f, 3.0f));
        // Returns the first projectile absent from the earlier list, or null when the shot took
        // none; the caller asserts on that.
        for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
            if (std::find(before.begin(), before.end(), projectile) == before.end()) return projectile;
        }
        return nullptr;
    }

    // Returns a function instead of a weapon, so building the case table places no hero. Each hero
    // is made when its case runs and destroyed at the case's end. The function captures this and
    // must not outlive the test.
    template <class TBase, class TSpecial>
    std::function<ProjectileWeapon*()> Weapon(bool special) {
        return [this, special] {
            HeroPiece hero = PlaceHero<TBase, TSpecial>(KindHero(), {-50.0f, 0.0f, 30.0f});
            // The two weapon types differ, so both branches are cast to the common base to give
            // the conditional one type. A failed cast in Base or Special gives null, which the
            // loop asserts on.
            return special ? static_cast<ProjectileWeapon*>(Special<TSpecial>(hero))
                           : static_cast<ProjectileWeapon*>(Base<TBase>(hero));
        };
    }
};

TEST_F(HeroTakesTest, EachKindFillsItsProjectileFromItsOwnPool) {
    // Builds a check with its expected count captured by value, so it stays valid after this
    // factory has returned.
    auto pierce = [](int count) {
        return [count](Projectile& projectile) { EXPECT_EQ(projectile.GetPiercingTargets(), count); };
    };
    auto ballistic = [](float radius, float arc) {
        return [radius, arc](Projectile& projectile) {
            auto* bomb = dynamic_cast<BallisticProjectile*>(&projectile);
            // A fatal assertion inside a lambda leaves only that lambda. It prevents the null
            // dereference below, while the loop goes on to clean up and run the next case.
            ASSERT_NE(bomb, nullptr);
            EXPECT_FLOAT_EQ(bomb->GetBlastRadius(), radius);
            EXPECT_FLOAT_EQ(bomb->GetArcHeight(), arc);
        };
    };
    auto blast = [](float radius, float damage) {
        return [radius, damage](Projectile& projectile) {
            auto* ball = dynamic_cast<ExplodingBallProjectile*>(&projectile);
            ASSERT_NE(ball, nullptr);
            EXPECT_FLOAT_EQ(ball->GetBlastRadius(), radius);
            // Blast damage is a separate value from the projectile's Damage: the special spread
            // ball carries 40 for the hit and 16 for the blast.
            EXPECT_FLOAT_EQ(ball->GetBlastDamage(), damage);
        };
    };
    // For kinds where pool and damage are the whole expectation.
    auto nothing = [](Projectile&) {};
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*()> place;
        // A pointer to the accessor, called only when the case is compared, so the table itself
        // holds no pool.
        ProjectilePool* (*pool)();
        float damage;
        std::function<void(Projectile&)> check;
    };
    // Kinds that deal shot damage expect 10 or 40, while cluster, inferno and mine expect the
    // blast damage 4 or 16. Barrage, sniper and base boomerang ignore the row's pierce of 3 or 4,
    // and base boomerang ignores the card as well.
    const Case cases[] = {
        {"barrage base", Weapon<HeroWeaponHeroBarrage_BaseWeapon, HeroWeaponHeroBarrage_SpecialWeapon>(false),
         &PoolsManager::ArrowProjectilePool, 10.0f, pierce(2)},
        {"barrage special", Weapon<HeroWeaponHeroBarrage_BaseWeapon, HeroWeaponHeroBarrage_SpecialWeapon>(true),
         &PoolsManager::ArrowProjectilePool, 40.0f, pierce(2)},
        {"beam base: the first row's pierce plus the run's", Weapon<HeroWeaponHeroBeam_BaseWeapon, HeroWeaponHeroBeam_SpecialWeapon>(false),
         &PoolsManager::BeamBasicProjectilePool, 10.0f, pierce(5)},
        {"beam special: its own pierce plus the run's", Weapon<HeroWeaponHeroBeam_BaseWeapon, HeroWeaponHeroBeam_SpecialWeapon>(true),
         &PoolsManager::BeamSpecialProjectilePool, 40.0f, pierce(6)},
        {"sniper base", Weapon<HeroWeaponHeroSniper_BaseWeapon, HeroWeaponHeroSniper_SpecialWeapon>(false),
         &PoolsManager::BlasterBasicProjectilePool, 10.0f, pierce(2)},
        {"sniper special", Weapon<HeroWeaponHeroSniper_BaseWeapon, HeroWeaponHeroSniper_SpecialWeapon>(true),
         &PoolsManager::BlasterProjectilePool, 40.0f, pierce(2)},
        {"boomerang base", Weapon<HeroWeaponHeroBoomerang_BaseWeapon, HeroWeaponHeroBoomerang_SpecialWeapon>(false),
         &PoolsManager::BoomerangHeroProjectilePool, 10.0f, pierce(0)},
        {"boomerang special: white and sized", Weapon<HeroWeaponHeroBoomerang_BaseWeapon, HeroWeaponHeroBoomerang_SpecialWeapon>(true),
         &PoolsManager::BoomerangHeroProjectilePool, 40.0f,
         [](Projectile& projectile) { EXPECT_FLOAT_EQ(projectile.GetTransform()->LocalScale().x, 1.6f); }},
        {"cluster base: blast damage", Weapon<HeroWeaponHeroCluster_BaseWeapon, HeroWeaponHeroCluster_SpecialWeapon>(false),
         &PoolsManager::BombProjectilePool, 4.0f, ballistic(1.2f, 1.5f)},
        {"cluster special", Weapon<HeroWeaponHeroCluster_BaseWeapon, HeroWeaponHeroCluster_SpecialWeapon>(true),
         &PoolsManager::BombProjectilePool, 16.0f, ballistic(1.4f, 2.5f)},
        {"inferno base", Weapon<HeroWeaponHeroInferno_BaseWeapon, HeroWeaponHeroInferno_SpecialWeapon>(false),
         &PoolsManager::InfernoBasicProjectilePool, 4.0f, ballistic(1.2f, 1.5f)},
        {"inferno special", Weapon<HeroWeaponHeroInferno_BaseWeapon, HeroWeaponHeroInferno_SpecialWeapon>(true),
         &PoolsManager::InfernoSpecialProjectilePool, 16.0f, ballistic(1.4f, 2.5f)},
        {"mine base", Weapon<HeroWeaponHeroMine_BaseWeapon, HeroWeaponHeroMine_SpecialWeapon>(false),
         &PoolsManager::MineBasicProjectilePool, 4.0f, ballistic(1.2f, 1.5f)},
        {"mine special", Weapon<HeroWeaponHeroMine_BaseWeapon, HeroWeaponHeroMine_SpecialWeapon>(true),
         &PoolsManager::MineSpecialProjectilePool, 16.0f, ballistic(1.4f, 2.5f)},
        {"minigun base", Weapon<HeroWeaponHeroMinigun_BaseWeapon, HeroWeaponHeroMinigun_SpecialWeapon>(false),
         &PoolsManager::BasicBallProjectilePool, 10.0f, nothing},
        {"minigun special", Weapon<HeroWeaponHeroMinigun_BaseWeapon, HeroWeaponHeroMinigun_SpecialWeapon>(true),
         &PoolsManager::BasicBallProjectilePool, 40.0f, nothing},
        {"spread base", Weapon<HeroWeaponHeroSpread_BaseWeapon, HeroWeaponHeroSpread_SpecialWeapon>(false),
         &PoolsManager::BasicBallProjectilePool, 10.0f, nothing},
        {"spread special: exploding", Weapon<HeroWeaponHeroSpread_BaseWeapon, HeroWeaponHeroSpread_SpecialWeapon>(true),
         &PoolsManager::ExplosiveBallProjectilePool, 40.0f, blast(1.4f, 16.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place();
        ASSERT_NE(weapon, nullptr);
        Projectile* projectile = Shoot(weapon);
        ASSERT_NE(projectile, nullptr) << "a projectile was taken";
        // Compares addresses, so a projectile of the right type from another pool still fails;
        // barrage, for instance, must share the arrow pool between its two weapons.
        EXPECT_EQ(projectile->GetPool(), static_cast<ObjectPool*>(c.pool())) << "from its own pool";
        EXPECT_FLOAT_EQ(projectile->Damage, c.damage);
        c.check(*projectile);
        // Returns every active projectile, not just the one examined, so that the next case starts
        // with none in flight.
        for (Projectile* live : engine::FindAllOf<Projectile>(false)) live->ReturnToPool();
        // Removes the whole hero object with both of its weapons, since each case places a new
        // hero at the same point.
        engine::DestroyNow(weapon->GetSceneObject());
    }
}

}  // namespace
