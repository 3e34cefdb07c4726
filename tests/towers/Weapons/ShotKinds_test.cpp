// The straight and thrown shot kinds: each takes from its own pool with its damage value, in
// its colour and size, and writes exactly its own values on the projectile class it expects.
#include <gtest/gtest.h>

#include <functional>

#include "src/towers/Weapons/WeaponBall.h"
#include "src/towers/Weapons/WeaponColt.h"
#include "src/towers/Weapons/WeaponScatterGun.h"
#include "src/towers/Weapons/WeaponShuriken.h"
#include "src/towers/Weapons/WeaponUzi.h"
#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

// Checks what a single shot leaves on its projectile, using the probes and the design that
// ShotKindWorld sets up. Most tests place a weapon, call FireTowards directly inside Fired, and
// inspect the projectiles that became live during that call, so neither an enemy nor a frame step
// is needed. The main table pairs a kind with its pool and its expected values; further tests
// cover building by name, a pool holding another projectile class, the rival's side, and reuse of
// a pooled ball. Projectiles go back to the pool between cases that share one, so values from an
// earlier flight would show up later.
class ShotKindsTest : public ShotKindWorld {};

// What a case expects written on its projectile.
struct Written {
    // The defaults describe a plain tinted ball, so a case lists just what differs: an empty
    // initialiser expects pierce 0, factor 1, no blast, the first design colour and size 1.
    int pierce = 0;
    float pierceFactor = 1.0f;
    float blastDamage = 0.0f;  // on an exploding ball
    // When false, the sprite must have stayed white even though the design supplies colours.
    bool coloured = true;
    float size = 1.0f;
};

// Compares pierce, colour and size whatever the projectile's class, and blast values where the
// class has them. The checks are non-fatal, so one mismatch does not hide the others.
void ExpectWritten(Projectile& projectile, const Written& w, const GamePieceData& data) {
    EXPECT_EQ(projectile.GetPiercingTargets(), w.pierce);
    EXPECT_FLOAT_EQ(projectile.GetPiercingDamageReduction(), w.pierceFactor);
    // For an exploding ball the blast damage is compared even when 0 is expected, so a blast
    // written by a kind that should not have one is caught. Other classes skip the block, and
    // their blast values belong in the case's extra check.
    if (auto* ball = dynamic_cast<ExplodingBallProjectile*>(&projectile)) {
        EXPECT_FLOAT_EQ(ball->GetBlastDamage(), w.blastDamage);
        // The radius matters only together with a blast; 1.2 is the BlastRadius set in KindDesign.
        if (w.blastDamage > 0.0f) {
            EXPECT_FLOAT_EQ(ball->GetBlastRadius(), 1.2f);
        }
    }
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The projectile comes from the first shot of a newly placed weapon, so a kind that cycles its
    // colours is still at index 0.
    EXPECT_EQ(projectile.GetSceneObject()->ComponentInChildren<engine::SpriteRenderer>(true)->color,
              w.coloured ? data.ProjectileColors[0] : white);
    // Only x is compared, so a scale that differs between axes would pass as long as x matches.
    EXPECT_FLOAT_EQ(projectile.GetTransform()->LocalScale().x, w.size);
}

TEST_F(ShotKindsTest, EachKindFillsItsProjectileFromItsOwnPool) {
    struct Case {
        const char* kind;
        std::function<ProjectileWeapon*()> place;
        // A pointer to the static getter, called when the shot is compared, so the table names the
        // pool and holds no pool pointer.
        ProjectilePool* (*pool)();
        Written written;
        // Left empty for kinds with nothing more to check; the loop tests it before calling, since
        // calling an empty std::function throws.
        std::function<void(Projectile&)> extra;
    };
    const auto data = KindDesign();
    // These are the design's PiercingTargets and PiercingDamageReduction, so a kind that swaps or
    // drops one of them fails.
    const Written pierce{.pierce = 2, .pierceFactor = 0.3f};
    const Written blast{.blastDamage = 4.0f};
    // Designated initialisers must follow the order in which Written declares its fields, so a new
    // field has to be slotted in with that in mind.
    const Written pierceBlast{.pierce = 2, .pierceFactor = 0.3f, .blastDamage = 4.0f};
    // Builds a checker for one expected spin. The value is copied into the returned lambda because
    // the parameter does not outlive this call.
    auto star = [](float spin) {
        return [spin](Projectile& projectile) {
            auto* star = dynamic_cast<StarProbe*>(&projectile);
            // A fatal assertion needs a function returning void and leaves just this lambda, so
            // the remaining cases still run.
            ASSERT_NE(star, nullptr);
            EXPECT_FLOAT_EQ(star->GetBlastRadius(), 1.2f);
            EXPECT_FLOAT_EQ(star->GetArcHeight(), 1.5f);
            EXPECT_FLOAT_EQ(star->Spin(), spin);
        };
    };
    // The type cannot be deduced from an argument, which is why the table spells out operator()
    // with its template argument. Placing is deferred until the loop calls the result, so one
    // tower at a time is built.
    auto at = [&]<class T>() { return [&] { return static_cast<ProjectileWeapon*>(Place<T>(data, {})); }; };
    using PM = PoolsManager;
    const Case cases[] = {
        {"WeaponBall", at.operator()<WeaponBall>(), &PM::BasicBallProjectilePool, {}, {}},
        {"WeaponBallPeirce", at.operator()<WeaponBallPeirce>(), &PM::BasicBallProjectilePool, pierce, {}},
        {"WeaponBallPeirce_Homing", at.operator()<WeaponBallPeirce_Homing>(), &PM::HomingBallProjectilePool, pierce,
         {}},
        {"WeaponBall_Cannon", at.operator()<WeaponBall_Cannon>(), &PM::CannonProjectilePool, {.coloured = false}, {}},
        {"WeaponBall_Pierce", at.operator()<WeaponBall_Pierce>(), &PM::BasicBallProjectilePool, pierce, {}},
        {"WeaponBall_Spike", at.operator()<WeaponBall_Spike>(), &PM::SpikeProjectilePool, pierce, {}},
        {"WeaponColt", at.operator()<WeaponColt>(), &PM::BasicBallProjectilePool, pierce, {}},
        {"WeaponColt_Explosive", at.operator()<WeaponColt_Explosive>(), &PM::ExplosiveBallProjectilePool,
         pierceBlast, {}},
        {"WeaponColt_Homing", at.operator()<WeaponColt_Homing>(), &PM::HomingBallProjectilePool, pierce, {}},
        {"WeaponUzi", at.operator()<WeaponUzi>(), &PM::BasicBallProjectilePool, {}, {}},
        {"WeaponUzi_Incendiary", at.operator()<WeaponUzi_Incendiary>(), &PM::BasicBallProjectilePool, pierce,
         [](Projectile& projectile) {
             auto* ball = dynamic_cast<BallProbe*>(&projectile);
             ASSERT_NE(ball, nullptr);
             EXPECT_FLOAT_EQ(ball->TickRate(), 0.25f);
             EXPECT_FLOAT_EQ(ball->TickDamage(), 2.0f);
             EXPECT_FLOAT_EQ(ball->TickTime(), 2.0f);
             EXPECT_FLOAT_EQ(ball->ApplyRate(), 60.0f);
         }},
        {"WeaponUzi_OverDrive", at.operator()<WeaponUzi_OverDrive>(), &PM::BallProjectilePool, pierce, {}},
        {"WeaponUzi_Pierce", at.operator()<WeaponUzi_Pierce>(), &PM::BasicBallProjectilePool, pierce, {}},
        {"WeaponExplosiveBall", at.operator()<WeaponExplosiveBall>(), &PM::ExplosiveBallProjectilePool, blast, {}},
        {"WeaponExplosiveBall_Ricochet", at.operator()<WeaponExplosiveBall_Ricochet>(),
         &PM::RicochetExplosiveProjectilePool, blast,
         [](Projectile& projectile) {
             auto* ball = dynamic_cast<RicochetProbe*>(&projectile);
             ASSERT_NE(ball, nullptr);
             EXPECT_FLOAT_EQ(ball->Spread(), 30.0f);
             EXPECT_EQ(ball->Ricochets(), 4);
         }},
        {"WeaponLine_Zebra", at.operator()<WeaponLine_Zebra>(), &PM::ExplosiveBallProjectilePool, blast, {}},
        // The pellets take the pierce count alone.
        {"WeaponScatterGun", at.operator()<WeaponScatterGun>(), &PM::ScatterProjectilePool,
         {.pierce = 2, .coloured = false}, {}},
        {"WeaponScatterGun_Big", at.operator()<WeaponScatterGun_Big>(), &PM::BigScatterProjectilePool,
         {.pierce = 2, .coloured = false}, {}},
        {"WeaponScatterGun_Explosive", at.operator()<WeaponScatterGun_Explosive>(),
         &PM::ExplosiveScatterProjectilePool, {.pierce = 2, .pierceFactor = 0.3f, .blastDamage = 4.0f, .coloured = false},
         {}},
        {"WeaponShuriken", at.operator()<WeaponShuriken>(), &PM::ShurikenProjectilePool, {.size = 0.8f}, star(0.0f)},
        {"WeaponShuriken_Barrage", at.operator()<WeaponShuriken_Barrage>(), &PM::ShurikenProjectilePool,
         {.size = 0.8f}, star(0.0f)},
        {"WeaponShurikenBarrageRandom", at.operator()<WeaponShurikenBarrageRandom>(), &PM::ShurikenProjectilePool,
         {.size = 0.8f}, star(0.0f)},
        {"WeaponSuriken_Fuma", at.operator()<WeaponSuriken_Fuma>(), &PM::ShurikenFumaProjectilePool, {},
         star(720.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProjectileWeapon* weapon = c.place();
        // Fired compares the live projectiles before and after the call, so what it returns came
        // from this shot.
        const auto fired = Fired([&] { weapon->FireTowards(weapon->GetSourcePosition(), {2.0f, 0.0f, 0.0f}); });
        // ShotsPerSpread is 1 in the design, hence one projectile. The assertion has to be fatal
        // because front() on an empty vector is undefined.
        ASSERT_EQ(fired.size(), 1u);
        Projectile& projectile = *fired.front();
        EXPECT_EQ(projectile.GetPool(), c.pool());
        // The design's three damages differ (shot 10, blast 4, tick 2), so a kind that put its
        // blast or tick value into Damage would fail here.
        EXPECT_FLOAT_EQ(projectile.Damage, 10.0f) << "every shot kind carries the shot damage";
        EXPECT_FLOAT_EQ(projectile.Speed, 9.0f);
        EXPECT_EQ(projectile.GetSourceId(), std::optional<std::string_view>("weapons.test"));
        ExpectWritten(projectile, c.written, *data);
        if (c.extra) c.extra(projectile);
        // Each kind's projectile goes back with the values of its flight, for the next kind.
        projectile.ReturnToPool();
        // Switched off so that the towers of finished cases do not stay active beside the next
        // one.
        weapon->GetSceneObject()->SetActive(false);
    }
}

// Clones a one-component template for a kind's name and checks the class of the weapon that
// results.
TEST_F(ShotKindsTest, EachKindIsBuiltFromATemplateByItsName) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the macro capture nothing.
        bool (*is)(const engine::Component*);
    };
// The macro turns one token into both the name string and the type in the cast, so the two cannot
// drift apart in the list.
#define SHOT_KIND(Kind) {#Kind, [](const engine::Component* c) { return dynamic_cast<const Kind*>(c) != nullptr; }}
    const Case cases[] = {
        SHOT_KIND(WeaponBall), SHOT_KIND(WeaponBallPeirce), SHOT_KIND(WeaponBallPeirce_Homing),
        SHOT_KIND(WeaponBall_Cannon), SHOT_KIND(WeaponBall_Pierce), SHOT_KIND(WeaponBall_Spike),
        SHOT_KIND(WeaponColt), SHOT_KIND(WeaponColt_Explosive), SHOT_KIND(WeaponColt_Homing),
        SHOT_KIND(WeaponUzi), SHOT_KIND(WeaponUzi_Incendiary), SHOT_KIND(WeaponUzi_OverDrive),
        SHOT_KIND(WeaponUzi_Pierce), SHOT_KIND(WeaponExplosiveBall), SHOT_KIND(WeaponExplosiveBall_Ricochet),
        SHOT_KIND(WeaponLine_Zebra), SHOT_KIND(WeaponScatterGun), SHOT_KIND(WeaponScatterGun_Big),
        SHOT_KIND(WeaponScatterGun_Explosive), SHOT_KIND(WeaponShuriken), SHOT_KIND(WeaponShuriken_Barrage),
        SHOT_KIND(WeaponShurikenBarrageRandom), SHOT_KIND(WeaponSuriken_Fuma),
    };
#undef SHOT_KIND
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is spliced between two raw strings: for WeaponColt the result is one object
        // called Piece whose single component has the Type WeaponColt.
        const std::string tree = std::string(R"({"Name":"Piece","Components":[{"Type":")") + c.name +
                                 R"(","Fields":{"_batchOffset":0.25}}]})";
        engine::SceneObject* object =
            engine::SceneTemplate::Read(engine::Json::Parse(tree), "Templates/TestKind")->Clone();
        // The lookup goes by the shared base class, so it finds a weapon of whichever kind was
        // built and leaves the exact class to the check below.
        const auto* weapon = object->GetComponent<ProjectileWeapon>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(c.is(weapon));
        // Destroyed at once, so the pieces do not pile up in the scene over the loop.
        engine::DestroyNow(object);
    }
}

// Puts scatter pellets into two pools whose kinds expect other classes. Both shots must still
// leave with their damage, and only the values that fit the class may differ.
TEST_F(ShotKindsTest, AKindOfAnotherClassFiresWithTheTakeAloneAndAnyClassPierceStillWritten) {
    const auto data = KindDesign();
    Fill<PelletProbe>(PoolsManager::ExplosiveBallProjectilePool());
    Fill<PelletProbe>(PoolsManager::HomingBallProjectilePool());
    auto* colt = Place<WeaponColt_Explosive>(data, {});
    auto* homing = Place<WeaponColt_Homing>(data, {});
    const auto fired = Fired([&] {
        colt->FireTowards({}, {2.0f, 0.0f, 0.0f});
        homing->FireTowards({}, {2.0f, 0.0f, 0.0f});
    });
    ASSERT_EQ(fired.size(), 2u);
    for (Projectile* projectile : fired) {
        // The pool tells which weapon fired, so the check does not depend on the order in which
        // Fired lists the two.
        const bool fromColt = projectile->GetPool() == PoolsManager::ExplosiveBallProjectilePool();
        // The pierce of the exploding colt is among the values it writes after finding an
        // exploding ball, so a pellet keeps 0. The homing colt writes its pierce on a pellet as
        // well, giving 2.
        EXPECT_EQ(projectile->GetPiercingTargets(), fromColt ? 0 : 2)
            << "the exploding colt writes its values on an exploding ball only";
        EXPECT_FLOAT_EQ(projectile->Damage, 10.0f);
    }
}

TEST_F(ShotKindsTest, TheRivalsTowersFireTheSameWayWithTheirSideOnEveryProjectile) {
    const auto data = KindDesign();
    // The last argument, true, places the tower on the rival's side, which IsAiProjectile must
    // then report for its shots.
    auto rival = [&]<class T>() { return static_cast<ProjectileWeapon*>(Place<T>(data, {}, true)); };
    ProjectileWeapon* const towers[] = {rival.operator()<WeaponBall>(), rival.operator()<WeaponColt_Explosive>(),
                                        rival.operator()<WeaponUzi_Incendiary>(), rival.operator()<WeaponLine_Zebra>(),
                                        rival.operator()<WeaponScatterGun>(), rival.operator()<WeaponSuriken_Fuma>()};
    for (ProjectileWeapon* tower : towers) {
        const auto fired = Fired([&] { tower->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_TRUE(fired.front()->IsAiProjectile());
        EXPECT_GT(fired.front()->Damage, 0.0f);
        // Given back before the next tower fires, since some of these kinds draw from the same
        // pool.
        ReturnAll(fired);
    }
}

TEST_F(ShotKindsTest, APlainBallAfterAPiercingOneFromTheSamePoolDoesNotPierce) {
    // Both kinds share the basic ball pool; the ball comes back with its pierce unused.
    const auto data = KindDesign();
    auto* piercing = Place<WeaponBall_Pierce>(data, {});
    auto* plain = Place<WeaponBall>(data, {});
    auto first = Fired([&] { piercing->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
    ASSERT_EQ(first.size(), 1u);
    // The ball has hit nothing, so it enters the pool with its pierce count of 2 and factor of 0.3
    // unspent.
    first.front()->ReturnToPool();
    const auto second = Fired([&] { plain->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
    ASSERT_EQ(second.size(), 1u);
    // Without this the checks below could pass on a ball that never carried a pierce.
    EXPECT_EQ(second.front(), first.front()) << "the pool handed out the same ball";
    EXPECT_EQ(second.front()->GetPiercingTargets(), 0);
    // A factor of 1 is the value of a plain ball; 0.3 here would mean the earlier flight's value
    // survived.
    EXPECT_FLOAT_EQ(second.front()->GetPiercingDamageReduction(), 1.0f);
}

}  // namespace
