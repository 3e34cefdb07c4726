// The hero weapon kinds' own rules: the barrage fan, the spread V, the minigun's heat, the
// sniper special's choice of target and the beam's pierce count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderers.h"
#include "src/board/Links/FocusTarget.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Heroes/HeroWeaponHeroBarrage.h"
#include "src/towers/Heroes/HeroWeaponHeroBeam.h"
#include "src/towers/Heroes/HeroWeaponHeroCluster.h"
#include "src/towers/Heroes/HeroWeaponHeroMinigun.h"
#include "src/towers/Heroes/HeroWeaponHeroSniper.h"
#include "src/towers/Heroes/HeroWeaponHeroSpread.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "tests/towers/Heroes/HeroWorld.h"

namespace {

using namespace herotest;

// Shared fixture for the tests that place a hero. Projectile counts are taken over the whole
// scene, so a test that fires more than one round hands its projectiles back to the pool before
// the next round.
class HeroKindsTest : public HeroWorld {
protected:
    // Gives each of the three pools a plain ball with a small sphere collider as its template, so
    // the weapons can fire without the real projectile assets.
    void StartWithPools(bool pvp = false) {
        StartMatch(pvp);
        MakePools({"ArrowProjectilePool", "BeamBasicProjectilePool", "BlasterProjectilePool"});
        for (ProjectilePool* pool : {PoolsManager::ArrowProjectilePool(), PoolsManager::BeamBasicProjectilePool(),
                                     PoolsManager::BlasterProjectilePool()}) {
            auto* proto = engine::SceneObject::Create("Prototype");
            // Switched off before it gets its components: the prototype is only a source for
            // copies, and must not show up among the flying projectiles that Live() and
            // FlightAngles() collect.
            proto->SetActive(false);
            auto* ball = proto->AddComponent<BallProjectile>();
            proto->AddComponent<engine::Collider>()->SetSphere({}, 0.1f);
            pool->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(ball)));
        }
    }
    static std::vector<Projectile*> Live() { return engine::FindAllOf<Projectile>(false); }
};

// Degrees off the +z line, read from where each flying projectile went in one step.
std::vector<float> FlightAngles(const engine::Vector3& source) {
    std::vector<float> angles;
    for (Projectile* projectile : engine::FindAllOf<Projectile>(false)) {
        const engine::Vector3 d = projectile->GetTransform()->Position() - source;
        // x comes first, so 0 is straight along +z and positive angles lean towards +x: an offset
        // of (1, 0, 1) reads as 45.
        angles.push_back(std::atan2(d.x, d.z) * 180.0f / 3.14159265f);
    }
    // Sorted from most negative to most positive, so the expected lists don't depend on the order
    // in which the scene yields the projectiles.
    std::sort(angles.begin(), angles.end());
    return angles;
}

TEST_F(HeroKindsTest, TheBarrageFanEndsAtHalfTheSpreadAndStartsOneStepInFromTheOtherSide) {
    StartWithPools();
    struct Case {
        int arrows;
        std::vector<float> angles;
    };
    // The step is spread / arrows. With 40 degrees and 5 arrows it is 8: the fan starts at -20 + 8
    // = -12 and ends at 20. A single arrow has a step of 40, so it flies at -20 + 40 = 20 and not
    // straight ahead.
    const Case cases[] = {{5, {-12.0f, -4.0f, 4.0f, 12.0f, 20.0f}}, {1, {20.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrows);
        auto data = Hero();
        data->SpecialWeaponStats.Spread = 40.0f;
        data->SpecialWeaponStats.ShotsPerSpread = c.arrows;
        SetHeroLevel(3);
        HeroPiece hero = PlaceHero<HeroWeaponHeroBarrage_BaseWeapon, HeroWeaponHeroBarrage_SpecialWeapon>(
            data, {-50.0f, 0.0f, 30.0f});
        auto* special = Special<HeroWeaponHeroBarrage_SpecialWeapon>(hero);
        const engine::Vector3 source{-50.0f, 0.0f, 30.0f};
        // The target lies straight along +z, so the measured angles are the fan's own offsets from
        // the aim.
        special->FireTowards(source, source + engine::Vector3(0.0f, 0.0f, 4.0f));
        engine::PhysicsWorld::SyncTransforms();
        // The angles are read from the distance flown, so the arrows need a step to leave the
        // source.
        Steps(1);
        const std::vector<float> angles = FlightAngles(source);
        ASSERT_EQ(angles.size(), c.angles.size());
        for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 0.05f);
        // Clears the scene for the next case: the five arrows left flying would break the count of
        // one expected there.
        for (Projectile* projectile : Live()) projectile->ReturnToPool();
        engine::DestroyNow(hero.piece->GetSceneObject());
    }
}

TEST(HeroSpreadSlots, TheVFormationPutsEachPairBackByItsSidewaysDistance) {
    struct Case {
        int n;
        std::vector<HeroWeapons::VSlot> slots;  // in spacings
    };
    // An odd count has a leader at the tip and whole spacings behind it; an even count has no
    // leader, so its pairs start half a spacing out. In each slot the setback equals the size of
    // the sideways offset.
    const Case cases[] = {
        {3, {{0.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}},
        {4, {{0.5f, 0.5f}, {-0.5f, 0.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}}},
        {5, {{0.0f, 0.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}, {2.0f, 2.0f}, {-2.0f, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        for (int i = 1; i <= c.n; ++i) {
            // Slots are numbered from 1, hence the i - 1 into the expected list.
            const HeroWeapons::VSlot slot = HeroWeapons::SpreadSlot(i, c.n);
            EXPECT_FLOAT_EQ(slot.sideways, c.slots[static_cast<std::size_t>(i - 1)].sideways) << i;
            EXPECT_FLOAT_EQ(slot.setback, c.slots[static_cast<std::size_t>(i - 1)].setback) << i;
        }
    }
}

class TestMinigun : public HeroWeaponHeroMinigun_BaseWeapon {
public:
    void AddBarrel(engine::SpriteRenderer* barrel) { _barrelImages.emplace_back(barrel); }
};
class TestMinigunSpecial : public HeroWeaponHeroMinigun_SpecialWeapon {
public:
    // The link through which the special's shots heat the base weapon. The test sets it by hand,
    // as it does the barrels.
    void SetBase(HeroWeaponHeroMinigun_BaseWeapon* base) { _baseWeapon = base; }
};

TEST_F(HeroKindsTest, TheMinigunHeatsUpToTheHeroCooldownAndCoolsBackWhenIdle) {
    StartMatch();
    SetHeroLevel(3);
    HeroPiece hero = PlaceHero<TestMinigun, TestMinigunSpecial>(Hero(), {10.0f, 0.0f, 2.0f});
    auto* base = Base<TestMinigun>(hero);
    auto* special = Special<TestMinigunSpecial>(hero);
    auto* barrel = engine::SceneObject::Create("Barrel")->AddComponent<engine::SpriteRenderer>();
    base->AddBarrel(barrel);
    special->SetBase(base);
    // Cold (heat 0.1 of 1): ten hero cooldowns of 2 s between shots.
    EXPECT_FLOAT_EQ(base->GetHeat(), 0.1f);
    EXPECT_NEAR(base->GetFireRate(), 20.0f, 1e-3f);
    // The special's shots heat the base weapon: nine of them make it fully hot.
    auto enemy = Spawn(10.0f);
    Steps(1);
    // Fire() is called directly and no frame runs between the shots, so the heat has no time to
    // drop. Going from 0.1 to 1.0 in nine shots is 0.1 a shot on average.
    for (int i = 0; i < 9; ++i) special->Fire();
    EXPECT_NEAR(base->GetHeat(), 1.0f, 1e-4f);
    EXPECT_NEAR(base->GetFireRate(), 2.0f, 1e-3f);
    // Green falls with heat as 1 - 0.7 * heat, which gives 0.3 when fully hot and 0.93 at the cold
    // end checked below.
    EXPECT_NEAR(barrel->color.g, 0.3f, 1e-3f) << "the barrels take the hot colour";
    // Idle, it loses heat at its reset rate (1 a second) down to 0.1; the barrels fade back.
    enemy.enemy->GetSceneObject()->SetActive(false);
    Steps(25);  // 0.5 s
    // 1.0 less 0.5 s at 1 a second; the tolerance leaves room for one 0.02 s step more or less.
    EXPECT_NEAR(base->GetHeat(), 0.5f, 0.03f);
    // Another full second would take the heat to -0.5 without a floor, so the exact 0.1 below
    // shows that it stops there.
    Steps(50);
    EXPECT_FLOAT_EQ(base->GetHeat(), 0.1f);
    EXPECT_NEAR(barrel->color.g, 1.0f - 0.7f * 0.1f, 1e-3f) << "back to the cold end: heat 0.1 of 1";
}

// Notes each aim point, then lets the real weapon fire, so the choice of target can be read
// without following the bullets.
class TestSniperSpecial : public HeroWeaponHeroSniper_SpecialWeapon {
public:
    std::vector<engine::Vector3> aims;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override {
        aims.push_back(target);
        HeroWeaponHeroSniper_SpecialWeapon::FireTowards(source, target);
    }
};

struct SniperCase {
    const char* what;
    bool ai;
    // At 12 the focus is about 2.8 from the hero, well inside the range of 6; at 30 it is about 20
    // away.
    float focusAt;  // along the path; the hero stands at x 10, 2 off it, special range 6
    // The rival may hit the focus by chance, so its bounds are loose: only twelve out of twelve,
    // which would mean that it follows the player's focus, fails.
    int minOnFocus, maxOnFocus;  // of twelve shots
};

class SniperSpecial : public HeroKindsTest, public ::testing::WithParamInterface<SniperCase> {};

const SniperCase kSniperCases[] = {
    {"focus in range: every shot", false, 12.0f, 12, 12},
    {"focus out of range: random enemies in range", false, 30.0f, 0, 0},
    {"a rival draws at random, the player's focus among the rest", true, 12.0f, 0, 11},
};

TEST_P(SniperSpecial, ShootsThePlayersFocusElseARandomEnemyInRangePerShot) {
    const SniperCase& c = GetParam();
    StartWithPools(c.ai);
    // Both stand about 2.2 from the hero, so a random draw has candidates in every case. The
    // enemies are spawned for the same side as the hero.
    const towertest::TestEnemy near[] = {Spawn(9.0f, 1000.0f, c.ai), Spawn(11.0f, 1000.0f, c.ai)};
    auto focus = Spawn(c.focusAt, 1000.0f, c.ai);
    WeaponBase::SetOverrideTarget(focus.health);
    SetHeroLevel(3);
    HeroPiece hero = PlaceHero<HeroWeaponHeroSniper_BaseWeapon, TestSniperSpecial>(Hero(), {10.0f, 0.0f, 2.0f}, c.ai);
    auto* special = Special<TestSniperSpecial>(hero);
    Steps(1);
    for (int i = 0; i < 12; ++i) {
        special->Fire();
        Steps(1);
    }
    ASSERT_EQ(special->aims.size(), 12u);
    int onFocus = 0;
    int onNear = 0;
    for (const engine::Vector3& aim : special->aims) {
        // Aims are compared with where the enemies stand after the last shot, which relies on them
        // staying put. They are at least one unit apart, so an aim can match only one of them and
        // the two counts can be added up.
        onFocus += engine::Distance(aim, focus.health->GetTransform()->Position()) < 1e-3f;
        for (const towertest::TestEnemy& enemy : near) onNear += engine::Distance(aim, enemy.health->GetTransform()->Position()) < 1e-3f;
    }
    EXPECT_GE(onFocus, c.minOnFocus);
    EXPECT_LE(onFocus, c.maxOnFocus);
    EXPECT_EQ(onFocus + onNear, 12) << "every shot at an enemy in range";
    // The focus is set on the class, not on this hero, so it is cleared to keep it from reaching
    // the next case.
    WeaponBase::SetOverrideTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SniperSpecial, ::testing::ValuesIn(kSniperCases));

TEST_F(HeroKindsTest, TheClusterSpecialHopsAmongTheEnemiesInRangeAtEverySearch) {
    StartMatch();
    const towertest::TestEnemy inRange[] = {Spawn(8.0f), Spawn(10.0f), Spawn(12.0f)};
    Spawn(30.0f);  // out of its range of 6
    SetHeroLevel(3);
    HeroPiece hero = PlaceHero<HeroWeaponHeroCluster_BaseWeapon, HeroWeaponHeroCluster_SpecialWeapon>(
        Hero(), {10.0f, 0.0f, 2.0f});
    auto* special = Special<HeroWeaponHeroCluster_SpecialWeapon>(hero);
    int seen[3] = {0, 0, 0};
    // Sixty draws among three enemies make it practically impossible for an even draw to miss one,
    // so the check below doesn't hang on luck.
    for (int i = 0; i < 60; ++i) {
        Health* pick = special->FindTarget();
        bool known = false;
        for (int k = 0; k < 3; ++k) {
            if (pick == inRange[k].health) {
                ++seen[k];
                known = true;
            }
        }
        // Fails for the far enemy and also when the search returns no target.
        EXPECT_TRUE(known) << "an enemy in range";
    }
    for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 0) << "each enemy in range is drawn at some search";
}

TEST_F(HeroKindsTest, TheBeamBoltPiercesItsFirstRowsCountPlusTheRunsAndARivalsOnlyItsOwn) {
    StartWithPools(true);
    BuyCard("card.heropierce", 2);
    auto data = Hero();
    // Set on the first row although the hero is at level 3: the bolt's count is expected from that
    // row whatever the level.
    data->Stats[0].PiercingTargets = 3;
    SetHeroLevel(3);
    // Both sides use the same data in the same match, with the card already bought, so only the
    // owner can make the difference.
    for (const bool ai : {false, true}) {
        SCOPED_TRACE(ai);
        HeroPiece hero = PlaceHero<HeroWeaponHeroBeam_BaseWeapon, HeroWeaponHeroBeam_SpecialWeapon>(
            data, {-50.0f, 0.0f, 30.0f}, ai);
        auto* base = Base<HeroWeaponHeroBeam_BaseWeapon>(hero);
        base->FireTowards({-50.0f, 0.0f, 30.0f}, {-50.0f, 0.0f, 34.0f});
        const auto live = Live();
        ASSERT_EQ(live.size(), 1u);
        // The player's bolt gets 3 + 2 from the card = 5; the rival's keeps its 3. The count is
        // read before any step, so no hit can have used it up.
        EXPECT_EQ(live.front()->GetPiercingTargets(), ai ? 3 : 5);
        // Leaves the scene empty, so the rival's round again finds exactly one projectile.
        live.front()->ReturnToPool();
        engine::DestroyNow(hero.piece->GetSceneObject());
    }
}

}  // namespace
