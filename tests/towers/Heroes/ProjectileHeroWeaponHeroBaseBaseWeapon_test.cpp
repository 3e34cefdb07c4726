// The projectile hero's two weapons: where their numbers come from (hero level, hero run
// statistics, support factors, the rival factor), the special weapon's lock, and the
// hand-over in time: special cooldown, the base weapon held back, the burst, the release.
#include <gtest/gtest.h>

#include <vector>

#include "src/match/Pooling/PoolsManager.h"
#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"
#include "src/towers/Projectiles/BallProjectile.h"
#include "tests/towers/Heroes/HeroWorld.h"

namespace {

using namespace herotest;

// Both weapons record the game time of every shot instead of needing a pool.
class BaseGun : public ProjectileHeroWeaponHeroBaseBaseWeapon {
public:
    // Absolute clock times; the tests subtract their own start time where they need the time since
    // set-up.
    std::vector<double> shots;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override {
        // Recorded before the real shot is passed on, so the shot counts even when no pool can
        // supply a projectile.
        shots.push_back(engine::Clock::ElapsedTime());
        ProjectileHeroWeaponHeroBaseBaseWeapon::FireTowards(source, target);
    }
    // Runs the weapon's own projectile take without a shot, so a test can look at the values
    // written on it.
    Projectile* Take() { return GetProjectile(); }
};

class SpecialGun : public ProjectileHeroWeaponHeroBaseSpecialWeapon {
public:
    std::vector<double> shots;
    void FireTowards(const engine::Vector3& source, const engine::Vector3& target) override {
        shots.push_back(engine::Clock::ElapsedTime());
        ProjectileHeroWeaponHeroBaseSpecialWeapon::FireTowards(source, target);
    }
};

class HeroWeaponsTest : public HeroWorld {
protected:
    // The default data is built anew on each call, so heroes placed in one test do not share it. A
    // test that needs other numbers changes its own copy and passes it in.
    HeroPiece PlaceTestHero(int level, bool ai = false, std::shared_ptr<CharacterData> data = Hero()) {
        SetHeroLevel(level);
        return PlaceHero<BaseGun, SpecialGun>(std::move(data), {10.0f, 0.0f, 2.0f}, ai);
    }
};

// A card value of 0 means the card is not bought, and a modifier of 1 changes nothing. The last
// five fields are the expected results; ranges and projectile speeds are the same in each case and
// are checked as constants.
struct NumbersCase {
    const char* what;
    int cooldownCard, fireRateCard, damageCard, blastCard;
    float damageModifier, rateModifier;
    float damage, blastRadius, baseCooldown, specialCooldown, specialDamage;
};

class HeroNumbers : public HeroWeaponsTest, public ::testing::WithParamInterface<NumbersCase> {};

// Level 3: damage 10 x 1.1^2 = 12.1, special 40 x 1.21 = 48.4.
const NumbersCase kNumbers[] = {
    {"plain", 0, 0, 0, 0, 1.0f, 1.0f, 12.1f, 1.0f, 2.0f, 8.0f, 48.4f},
    {"hero cooldown 50: both cooldowns / 1.5", 50, 0, 0, 0, 1.0f, 1.0f, 12.1f, 1.0f, 2.0f / 1.5f, 8.0f / 1.5f, 48.4f},
    {"hero fire rate and a boost support change no cooldown", 0, 50, 0, 0, 1.0f, 2.0f, 12.1f, 1.0f, 2.0f, 8.0f, 48.4f},
    {"support damage 1.2 scales damage and blast radius", 0, 0, 0, 0, 1.2f, 1.0f, 12.1f * 1.2f, 1.2f, 2.0f, 8.0f,
     48.4f * 1.2f},
    {"hero damage 20 and a tower blast upgrade of 50", 0, 0, 20, 50, 1.0f, 1.0f, 12.1f * 1.2f, 1.5f, 2.0f, 8.0f,
     48.4f * 1.2f},
};

TEST_P(HeroNumbers, ComeFromTheHeroLevelAndTheHeroStatistics) {
    const NumbersCase& c = GetParam();
    StartMatch();
    // Cards are bought before the hero is placed, so its set-up already runs with the hero
    // statistics in force.
    if (c.cooldownCard) BuyCard("card.herocooldown", c.cooldownCard);
    if (c.fireRateCard) BuyCard("card.herofirerate", c.fireRateCard);
    if (c.damageCard) BuyCard("card.herodamage", c.damageCard);
    if (c.blastCard) BuyCard("card.blast", c.blastCard);
    HeroPiece hero = PlaceTestHero(3);
    auto* base = Base<BaseGun>(hero);
    auto* special = Special<SpecialGun>(hero);
    // Both weapons are cast to the common base because a braced list needs a single element type.
    for (ProjectileWeapon* weapon : {static_cast<ProjectileWeapon*>(base), static_cast<ProjectileWeapon*>(special)}) {
        // The support factors are written after set-up, so the getters must apply them when asked
        // rather than rely on a value computed earlier.
        weapon->DamageModifier = c.damageModifier;
        weapon->RateModifier = c.rateModifier;
        // The stored radius stays 1, and the getter scales it: 1.2 with the support damage factor,
        // 1.5 with a blast upgrade of 50.
        weapon->SetBlastRadius(1.0f);  // as a blast kind stores it from its stats
    }
    // The hero damage card of 20 and the support factor 1.2 lead to the same number by different
    // ways: 12.1 x 1.2 = 14.52.
    EXPECT_NEAR(base->GetDamage(), c.damage, 1e-3f);
    EXPECT_NEAR(base->GetRange(), 5.0f, 1e-4f);
    // A cooldown bonus of 50 divides by 1.5 instead of taking half off: 2 s becomes 1.33 s and the
    // special's 8 s becomes 5.33 s.
    EXPECT_NEAR(base->GetFireRate(), c.baseCooldown, 1e-4f);
    EXPECT_NEAR(base->GetProjectileSpeed(), 10.0f, 1e-4f);
    EXPECT_NEAR(base->GetBlastRadius(), c.blastRadius, 1e-4f);
    EXPECT_NEAR(special->GetDamage(), c.specialDamage, 1e-3f);
    EXPECT_NEAR(special->GetRange(), 6.0f, 1e-4f);
    EXPECT_NEAR(special->GetFireRate(), c.specialCooldown, 1e-4f);
    EXPECT_NEAR(special->GetProjectileSpeed(), 20.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroNumbers, ::testing::ValuesIn(kNumbers));

TEST_F(HeroWeaponsTest, ARivalHeroHasNoHeroStatisticsButTheRivalFactor) {
    StartMatch(true, 2.0f);
    BuyCard("card.herodamage", 50);
    BuyCard("card.heropierce", 2);
    // Take needs a real projectile, unlike the recorded shots, so this test sets up the ball pool
    // with a template.
    MakePools({"BallProjectilePool"});
    auto* proto = engine::SceneObject::Create("Prototype");
    proto->SetActive(false);
    PoolsManager::BallProjectilePool()->SetTemplate(PoolTemplate(engine::Ref<PoolObject>(proto->AddComponent<BallProjectile>())));
    // Read after the match has started, so that it is the factor of this match.
    const float factor = LevelManager::GetAIDamageFactor();
    HeroPiece player = PlaceTestHero(3);
    HeroPiece rival = PlaceTestHero(3, true);
    // Both heroes have level 3 and so start from 12.1. The card lifts only the player's to 18.15,
    // while the rival's is multiplied by its factor alone.
    EXPECT_NEAR(Base<BaseGun>(player)->GetDamage(), 12.1f * 1.5f, 1e-3f);
    EXPECT_NEAR(Base<BaseGun>(rival)->GetDamage(), 12.1f * factor, 1e-3f);
    Projectile* mine = Base<BaseGun>(player)->Take();
    Projectile* theirs = Base<BaseGun>(rival)->Take();
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->GetPiercingTargets(), 2);
    // The pierce card belongs to the player's run, so the rival's projectile keeps 0.
    EXPECT_EQ(theirs->GetPiercingTargets(), 0);
}

TEST_F(HeroWeaponsTest, BelowTheUltimateLevelTheSpecialNeverFiresAndNeverHoldsTheBaseBack) {
    StartMatch();
    struct Case {
        int level;
        bool locked;
    };
    // One level below the unlock level and the unlock level itself, so the boundary is tested from
    // both sides within one match.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.level);
        auto enemy = Spawn(10.0f);
        HeroPiece hero = PlaceTestHero(c.level);
        auto* base = Base<BaseGun>(hero);
        auto* special = Special<SpecialGun>(hero);
        EXPECT_EQ(special->IsSuperLocked(), c.locked);
        EXPECT_EQ(Shown(hero.heroFill), !c.locked);
        bool everPaused = false;
        for (int i = 0; i < 600; ++i) {  // 12 s, past one special cooldown
            Steps(1);
            // Gathered over all steps, because the base is held only for part of the time and a
            // single look at the end could miss it.
            everPaused = everPaused || base->IsPaused();
        }
        EXPECT_EQ(special->shots.empty(), c.locked);
        // An unlocked special must hold the base at some point, and a locked one never may, or the
        // base would wait for a burst that does not come.
        EXPECT_EQ(everPaused, !c.locked);
        EXPECT_FALSE(base->shots.empty());
        // Hero and enemy are both removed, so the next level starts with only its own pair on the
        // field.
        engine::DestroyNow(hero.piece->GetSceneObject());
        engine::DestroyNow(enemy.enemy->GetSceneObject());
    }
}

TEST_F(HeroWeaponsTest, TheSpecialBurstComesAfterAFullCooldownAndReleasesTheBaseWeaponLater) {
    StartMatch();
    Spawn(10.0f);
    HeroPiece hero = PlaceTestHero(3);
    auto* base = Base<BaseGun>(hero);
    auto* special = Special<SpecialGun>(hero);
    const double start = engine::Clock::ElapsedTime();
    // Lets the weapons update before the fill is read.
    Steps(2);
    EXPECT_NEAR(hero.heroFill->FillAmount(), 0.0f, 0.01f) << "the special fill starts empty";
    double pausedAt = -1.0;
    double resumedAt = -1.0;
    float fillBefore = 0.0f;
    // Covers the burst at about 8, 8.5 and 9 s and the release near 9.33 s, with no time for a
    // second burst.
    while (engine::Clock::ElapsedTime() - start < 10.0) {
        // Read before the step and frozen once the special has fired, so it keeps the last fill
        // before the first shot and not the value after the restart.
        fillBefore = special->shots.empty() ? hero.heroFill->FillAmount() : fillBefore;
        Steps(1);
        const double t = engine::Clock::ElapsedTime() - start;
        // Only the first change each way is kept; -1 means it has not happened yet.
        if (pausedAt < 0.0 && base->IsPaused()) pausedAt = t;
        if (pausedAt >= 0.0 && resumedAt < 0.0 && !base->IsPaused()) resumedAt = t;
    }
    ASSERT_EQ(special->shots.size(), 3u);
    EXPECT_NEAR(special->shots[0] - start, 8.0, 0.1) << "one full special cooldown after set-up";
    EXPECT_NEAR(special->shots[1] - special->shots[0], 0.5, 0.03);
    EXPECT_NEAR(special->shots[2] - special->shots[1], 0.5, 0.03);
    EXPECT_GT(fillBefore, 0.95f) << "the fill is full when the special fires";
    EXPECT_NEAR(pausedAt, special->shots[0] - start, 0.03) << "the base weapon is held back once the cooldown is over";
    // The base is freed 0.33 s after the third shot, not at the shot itself.
    EXPECT_NEAR(resumedAt, special->shots[2] - start + 0.33, 0.05);
    // Shots at the very moment of hold or release are allowed; the 0.001 margin keeps rounding
    // from counting them as fired while held.
    for (double shot : base->shots) {
        EXPECT_FALSE(shot - start > pausedAt + 0.001 && shot - start < resumedAt - 0.001) << "the base fired while held";
    }
    // All three shots went off, so the whole 8 s applies again; a burst cut short restarts with
    // less.
    EXPECT_NEAR(special->GetCurrentFireRate(), 8.0f, 0.05f) << "the cooldown restarted at the burst's end";
}

TEST_F(HeroWeaponsTest, WithoutAnEnemyInSpecialRangeTheBaseStaysHeldUntilTheSpecialHasFired) {
    StartMatch();
    auto data = Hero();
    // Shorter than the base range of 5, so an enemy can be in reach of the base but not of the
    // special.
    data->SpecialWeaponStats.Range = 3.0f;
    auto enemy = Spawn(14.0f);  // 4.5 from the hero: in base range only
    HeroPiece hero = PlaceTestHero(3, false, data);
    auto* base = Base<BaseGun>(hero);
    auto* special = Special<SpecialGun>(hero);
    Steps(500);  // 10 s
    // The cooldown ended at about 8 s, and from then on the base waits even though it has a target
    // itself.
    EXPECT_TRUE(base->IsPaused());
    EXPECT_TRUE(special->shots.empty());
    const std::size_t baseShots = base->shots.size();
    // 2 s is a full base cooldown, so a base that was not really held would add a shot here.
    Steps(100);
    EXPECT_EQ(base->shots.size(), baseShots) << "held and silent";
    enemy.enemy->Place(10.0f);
    // The enemy was moved by hand, so the physics world has to be brought up to date before range
    // queries can find it at the new place.
    engine::PhysicsWorld::SyncTransforms();
    // 2 s leave room for the three shots, 1 s from first to last, and the release 0.33 s after
    // them.
    Steps(100);
    EXPECT_EQ(special->shots.size(), 3u);
    EXPECT_FALSE(base->IsPaused());
}

TEST_F(HeroWeaponsTest, ABurstCutShortRestartsTheCooldownByItsShareAndReleasesTheBase) {
    StartMatch();
    auto enemy = Spawn(10.0f);
    HeroPiece hero = PlaceTestHero(3);
    auto* base = Base<BaseGun>(hero);
    auto* special = Special<SpecialGun>(hero);
    while (special->shots.empty()) Steps(1);
    // With its only target gone, the special cannot fire the two remaining shots.
    enemy.enemy->GetSceneObject()->SetActive(false);  // gone before the second shot
    const double firstShot = special->shots[0];
    double resumedAt = -1.0;
    float restarted = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Sampled once, when the shot timer first passes 1 s, so the value belongs to the
        // restarted cooldown; 0 marks it as not yet read.
        if (restarted == 0.0f && special->GetShotTimer() > 1.0f) restarted = special->GetCurrentFireRate();
        if (resumedAt < 0.0 && !base->IsPaused()) resumedAt = engine::Clock::ElapsedTime();
    }
    EXPECT_EQ(special->shots.size(), 1u);
    // One shot of three was fired, so only a third of the 8 s cooldown has to be waited: 2.67 s.
    EXPECT_NEAR(restarted, 8.0f / 3.0f, 0.05f);
    EXPECT_NEAR(resumedAt - firstShot, 0.5 + 0.33, 0.06) << "0.33 s after the second shot fell due";
}

TEST_F(HeroWeaponsTest, AReleaseDueDuringADragLeavesTheBaseWeaponPausedUntilTheDropEnds) {
    StartMatch();
    Spawn(10.0f);
    HeroPiece hero = PlaceTestHero(3);
    auto* base = Base<BaseGun>(hero);
    auto* special = Special<SpecialGun>(hero);
    while (special->shots.size() < 3) Steps(1);
    // The board pauses both towers while the piece is dragged.
    base->SetPause(true);
    // Both weapons are paused right after the third shot, before the 0.33 s release falls due, so
    // the release has to meet a pause that is not its own.
    special->SetPause(true);
    Steps(30);  // past the 0.33 s release
    // The pause for the drag and the hold by the special are separate reasons to be silent; the
    // release ends only the hold.
    EXPECT_TRUE(base->IsPaused()) << "no firing while dragged";
    base->SetPause(false);
    special->SetPause(false);
    // Counted after the drop, so only shots fired from here on can satisfy the check.
    const std::size_t shots = base->shots.size();
    // 3 s exceed the base cooldown of 2 s but end well before the special's next 8 s are over, so
    // no new hold can get in the way.
    Steps(150);
    EXPECT_GT(base->shots.size(), shots) << "fires again once dropped";
}

}  // namespace
