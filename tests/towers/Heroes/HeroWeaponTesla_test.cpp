// The chain-lightning hero: beam order, offsets and jagged lines; the base weapon's pick of
// targets and its damage per beam; the focus target; the special's lock and its hold on the
// base weapon.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Lines.h"
#include "src/towers/Heroes/HeroWeaponTesla.h"
#include "tests/towers/Heroes/HeroWorld.h"

namespace {

using namespace herotest;

// Both helpers are static and depend only on their arguments, so this test needs no match or hero.
TEST(HeroWeaponTeslaBeams, BeamOrderAndOffsetsAreSymmetricAboutTheAimLine) {
    struct OrderCase {
        int n;
        std::vector<int> order;
    };
    // For 3 and 5 beams the order starts at the middle index and steps outwards, as in 2, 1, 3, 0,
    // 4. The orders for 4 and 6 do not follow that pattern, so they are pinned entry by entry.
    const OrderCase orders[] = {{1, {0}}, {2, {0, 1}}, {3, {1, 0, 2}}, {4, {3, 1, 0, 2}}, {5, {2, 1, 3, 0, 4}},
                                {6, {5, 1, 4, 2, 0, 3}}};
    for (const OrderCase& c : orders) EXPECT_EQ(HeroWeaponTeslaBeams::_GetShotOrder(c.n), c.order) << c.n;

    struct OffsetCase {
        int n;
        std::vector<float> offsets;
    };
    // With a spacing of 0.2, an odd count puts beam 0 on the aim line and the next pair at -0.2
    // and 0.2. An even count has no centre beam and starts half a step out, at -0.1 and 0.1, then
    // -0.3 and 0.3, so neighbours stay 0.2 apart.
    const OffsetCase offsets[] = {{3, {0.0f, -0.2f, 0.2f}}, {4, {-0.1f, 0.1f, -0.3f, 0.3f}}};
    for (const OffsetCase& c : offsets) {
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(HeroWeaponTeslaBeams::_BeamOffset(i, c.n, 0.2f), c.offsets[static_cast<std::size_t>(i)], 1e-6f)
                << c.n << " beams, beam " << i;
        }
    }
}

TEST(HeroWeaponTeslaBeams, AShortBeamIsStraightAndALongOneZigzagsFourPointsAUnit) {
    const engine::Vector3 start{1.0f, 0.0f, 1.0f};
    // Half a unit long, which yields only the two end points and no jagged ones between.
    const auto shortBeam = HeroWeaponTeslaBeams::_BeamPoints(start, start + engine::Vector3(0.5f, 0.0f, 0.0f));
    ASSERT_EQ(shortBeam.size(), 2u);
    // The first point is lifted 0.2 above the given start.
    EXPECT_NEAR(engine::Distance(shortBeam[0], start + engine::Vector3(0.0f, 0.2f, 0.0f)), 0.0f, 1e-6f);
    const engine::Vector3 end = start + engine::Vector3(0.0f, 0.0f, 5.0f);
    const auto longBeam = HeroWeaponTeslaBeams::_BeamPoints(start, end);
    // 5 units at four points a unit make 20 points, both ends included.
    ASSERT_EQ(longBeam.size(), 20u);
    EXPECT_NEAR(engine::Distance(longBeam.front(), start + engine::Vector3(0.0f, 0.2f, 0.0f)), 0.0f, 1e-6f);
    // The last point is the target exactly, with neither lift nor jitter, hence the exact
    // comparison.
    EXPECT_EQ(longBeam.back(), end);
    // Only the 18 inner points are jittered; both ends are checked above.
    for (std::size_t j = 1; j + 1 < longBeam.size(); ++j) {
        // 20 points span 19 intervals, so point j belongs at j / 19 of the way. The line is
        // measured from the start without its lift.
        const engine::Vector3 onLine = start + (end - start) * (static_cast<float>(j) / 19.0f);
        const engine::Vector3 jitter = longBeam[j] - onLine;
        // The jitter is bounded on each axis separately, so the largest component is tested rather
        // than the vector's length.
        EXPECT_LE(std::max({std::abs(jitter.x), std::abs(jitter.y), std::abs(jitter.z)}), 0.1f + 1e-5f) << j;
    }
}

class HeroTeslaTest : public HeroWorld {
protected:
    // Three beams of damage 10 on a 2 s cooldown, hit 0.1 s after the volley, on for 0.4 s;
    // the special: six beams, three volleys 0.5 apart, on an 8 s cooldown.
    static std::shared_ptr<CharacterData> Tesla() {
        // Cooldowns, damage and the special's three shots 0.5 apart come unchanged from Hero();
        // only beam counts and beam times are set here.
        auto hero = Hero();
        auto& row = hero->Stats[0];
        row.ShotsPerSpread = 3;
        row.BeamRate = 0.1f;
        row.BeamTime = 0.4f;
        auto& special = hero->SpecialWeaponStats;
        special.ShotsPerSpread = 6;
        special.BeamRate = 0.1f;
        special.BeamTime = 0.4f;
        return hero;
    }
    HeroPiece PlaceTesla(int level, bool ai = false) {
        // The level is stored before the hero is placed, so that set-up already sees it when it
        // decides on damage and on the special's lock.
        SetHeroLevel(level);
        return PlaceHero<HeroWeaponTeslaBaseWeapon, HeroWeaponTeslaSpecialWeapon>(Tesla(), {10.0f, 0.0f, 2.0f}, ai);
    }
};

TEST_F(HeroTeslaTest, SpareBeamsGoToTheMostAdvancedEnemyWhichTakesAHitPerBeam) {
    StartMatch();
    auto e1 = Spawn(9.0f);
    auto e0 = Spawn(12.0f);  // the most advanced
    HeroPiece hero = PlaceTesla(1);
    auto* base = Base<HeroWeaponTeslaBaseWeapon>(hero);
    ASSERT_EQ(base->GetLineRenderers().size(), 3u);
    // Stops at the step of the first hit, so the damage below belongs to a single volley. The
    // limit of 300 steps is 6 s, three base cooldowns; if nothing hits by then, the checks fail.
    for (int i = 0; i < 300 && e0.Hp() == 1000.0f; ++i) Steps(1);
    const auto& targets = base->GetActualTargets();
    ASSERT_EQ(targets.size(), 3u);
    // Three beams meet two enemies: each gets one, and the spare goes to e0, which therefore loses
    // 20 while e1 loses 10.
    EXPECT_EQ(targets[0].Get(), e1.health) << "the centre beam";
    EXPECT_EQ(targets[1].Get(), e0.health);
    EXPECT_EQ(targets[2].Get(), e0.health);
    EXPECT_FLOAT_EQ(e0.Hp(), 1000.0f - 20.0f);
    EXPECT_FLOAT_EQ(e1.Hp(), 1000.0f - 10.0f);
    for (const auto& line : base->GetLineRenderers()) EXPECT_TRUE(line->Enabled()) << "the beams are on";
    // 25 steps are 0.5 s, longer than the 0.4 s the beams stay on but well short of the next
    // volley on the 2 s cooldown.
    Steps(25);  // past the beam time
    for (const auto& line : base->GetLineRenderers()) EXPECT_FALSE(line->Enabled()) << "and off again";
}

class HeroTeslaFocus : public HeroTeslaTest, public ::testing::WithParamInterface<bool> {};

// The focus is an enemy of the player's side; the rival's hero beside it has enemies of its own.
TEST_P(HeroTeslaFocus, ThePlayersFocusDrawsEveryBeamButARivalIgnoresIt) {
    const bool ai = GetParam();
    StartMatch(ai);
    auto ahead = Spawn(12.0f, 1000.0f, ai);
    auto behind = Spawn(9.5f, 1000.0f, ai);
    // Stays on the player's side in both runs, while the other two enemies belong to the side of
    // the hero under test.
    auto focus = Spawn(9.0f, 1000.0f, false);
    // The focus is static and shared by all weapons, so it outlives this test unless cleared at
    // the end.
    WeaponBase::SetOverrideTarget(focus.health);
    PlaceTesla(1, ai);
    for (int i = 0; i < 300 && ahead.Hp() == 1000.0f && focus.Hp() == 1000.0f; ++i) Steps(1);
    if (ai) {
        const float a = LevelManager::GetAIDamageFactor();
        // Without a focus the beams split as usual, two for the most advanced enemy and one for
        // the other, each scaled by the rival factor.
        EXPECT_FLOAT_EQ(ahead.Hp(), 1000.0f - 20.0f * a);
        EXPECT_FLOAT_EQ(behind.Hp(), 1000.0f - 10.0f * a);
        EXPECT_FLOAT_EQ(focus.Hp(), 1000.0f);
    } else {
        EXPECT_FLOAT_EQ(focus.Hp(), 1000.0f - 30.0f) << "one hit per beam";
        EXPECT_FLOAT_EQ(ahead.Hp(), 1000.0f);
        EXPECT_FLOAT_EQ(behind.Hp(), 1000.0f);
    }
    WeaponBase::SetOverrideTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlayerAndRival, HeroTeslaFocus, ::testing::Bool());

TEST_F(HeroTeslaTest, AHeroHitCritsByOneHundredPlusTheHeroCritDamageInHundredths) {
    StartMatch();
    // A crit rate of 100 makes each beam a crit, which leaves the expected damage free of chance:
    // 1000 - 45 = 955.
    BuyCard("card.herocritrate", 100);
    BuyCard("card.herocritdamage", 50);
    auto enemy = Spawn(10.0f);
    PlaceTesla(1);
    for (int i = 0; i < 300 && enemy.Hp() == 1000.0f; ++i) Steps(1);
    EXPECT_FLOAT_EQ(enemy.Hp(), 1000.0f - 3.0f * 10.0f * 1.5f) << "three beams of 10, each a crit of (100 + 50) / 100";
}

TEST_F(HeroTeslaTest, ALockedSpecialBuildsNoBeamsAndNeverHoldsTheBaseBack) {
    StartMatch();
    auto enemy = Spawn(10.0f);
    HeroPiece hero = PlaceTesla(2);
    auto* base = Base<HeroWeaponTeslaBaseWeapon>(hero);
    auto* special = Special<HeroWeaponTeslaSpecialWeapon>(hero);
    EXPECT_TRUE(special->IsSuperLocked());
    EXPECT_TRUE(special->GetLineRenderers().empty());
    EXPECT_FALSE(Shown(hero.heroFill));
    // 600 steps are 12 s, past the 8 s special cooldown, so a lock that merely delayed the special
    // would show here.
    for (int i = 0; i < 600; ++i) {
        Steps(1);
        ASSERT_FALSE(base->PausedShooting());
    }
    // At level 2 a volley deals 3 x 11 = 33, so losing more than 100 takes at least four volleys.
    EXPECT_LT(enemy.Hp(), 1000.0f - 100.0f) << "the base weapon kept firing";
}

TEST_F(HeroTeslaTest, TheUnlockedSpecialHoldsTheBaseThroughItsVolleysAndReleasesItAfterTheBeamTime) {
    StartMatch();
    // Enough health to outlive the whole run, so no volley is lost for want of a target.
    auto enemy = Spawn(10.0f, 1.0e6f);
    HeroPiece hero = PlaceTesla(3);
    auto* base = Base<HeroWeaponTeslaBaseWeapon>(hero);
    auto* special = Special<HeroWeaponTeslaSpecialWeapon>(hero);
    ASSERT_FALSE(special->IsSuperLocked());
    EXPECT_EQ(special->GetLineRenderers().size(), 6u);
    const double start = engine::Clock::ElapsedTime();
    double heldAt = -1.0, releasedAt = -1.0;
    float before = enemy.Hp();
    std::vector<double> volleys;  // special volleys: six hits at once
    // Long enough for the burst at about 8, 8.5 and 9 s and the release near 9.4 s, but too short
    // for a second special cooldown to end.
    while (engine::Clock::ElapsedTime() - start < 11.0) {
        Steps(1);
        const double t = engine::Clock::ElapsedTime() - start;
        if (heldAt < 0.0 && base->PausedShooting()) heldAt = t;
        if (heldAt >= 0.0 && releasedAt < 0.0 && !base->PausedShooting()) releasedAt = t;
        // A base volley at level 3 deals 3 x 12.1 = 36.3, so a drop of 60 within one step can only
        // come from the special.
        if (before - enemy.Hp() >= 60.0f - 1e-3f) volleys.push_back(t);
        before = enemy.Hp();
    }
    ASSERT_EQ(volleys.size(), 3u) << "three volleys of six beams";
    EXPECT_NEAR(heldAt, 8.0, 0.1) << "held once the special cooldown is over";
    EXPECT_NEAR(volleys[0], 8.1, 0.1) << "the first volley's hits, 0.1 s after it";
    EXPECT_NEAR(volleys[2] - volleys[0], 1.0, 0.05);
    // The list holds the times of the hits, so 0.1 is taken off to get back to the volley before
    // the 0.4 s beam time is added: 9.1 - 0.1 + 0.4 = 9.4.
    EXPECT_NEAR(releasedAt, volleys[2] - 0.1 + 0.4, 0.06) << "released the beam time after the last volley";
}

}  // namespace
