// The rail gun: the piercing shot with at most ten reported hits (a body reported twice is hit
// twice), its damage source, the cooldown and damage that support links and cards leave alone,
// and the line's half second.
#include "src/towers/Beams/WeaponRailGun.h"

#include <gtest/gtest.h>

#include "tests/towers/Beams/BeamWorld.h"

namespace {

using namespace beamtest;

class RailGunTest : public BeamWorld {
protected:
    // A rail gun at the path's start, range 5 unless given, damage 10, fire rate 1 s, with a
    // shot line on its own object (taken at the next refresh).
    WeaponRailGun* Gun(float range = 5.0f, bool ai = false) {
        auto* gun = Place<WeaponRailGun>(Piece([range](Stats& s) {
                                             s.Range = range;
                                             s.Damage = 10.0f;
                                         }),
                                         {}, ai);
        gun->GetSceneObject()->AddComponent<engine::LineRenderer>();
        gun->SetLevel(0);
        return gun;
    }
};

TEST_F(RailGunTest, OneShotPiercesEveryBodyOnTheLineInFrontOfAndBehindTheTarget) {
    // Three in front of the natural target (the most advanced in range, at 4), two behind it
    // and out of range.
    std::vector<TestEnemy> line;
    for (float at : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 7.0f}) line.push_back(Spawn(at));
    WeaponRailGun* gun = Gun();
    StepUntil([&] { return line[3].Hp() < 1000.0f; }, 10);
    for (const TestEnemy& enemy : line) EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f);
    EXPECT_EQ(gun->GetSourceId(), "weapons.beam") << "the shot carries the piece's id as its source";
    ASSERT_NE(gun->GetLine(), nullptr);
    EXPECT_TRUE(gun->GetLine()->Enabled());
    // From above the gun to 10 past the first body hit (its near side at 0.65).
    EXPECT_NEAR(gun->GetLine()->GetPosition(0).y, 0.2f, 1e-5f);
    EXPECT_NEAR(gun->GetLine()->GetPosition(1).x, 10.65f, 1e-4f);
}

TEST_F(RailGunTest, OnlyTheFirstTenReportedHitsAreDamaged) {
    std::vector<TestEnemy> line;
    for (int i = 1; i <= 12; ++i) line.push_back(Spawn(static_cast<float>(i)));
    Gun(13.0f);
    StepUntil([&] { return line[0].Hp() < 1000.0f; }, 10);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(line[static_cast<std::size_t>(i)].Hp(), i < 10 ? 990.0f : 1000.0f) << i;
}

TEST_F(RailGunTest, ABodyReportedTwiceIsDamagedTwice) {
    const TestEnemy doubled = Spawn(2.0f);
    doubled.enemy->GetSceneObject()->AddComponent<engine::Collider>()->SetSphere({0.0f, 0.0f, 0.1f}, 0.3f);
    engine::PhysicsWorld::SyncTransforms();
    Gun();
    StepUntil([&] { return doubled.Hp() < 1000.0f; }, 10);
    EXPECT_FLOAT_EQ(doubled.Hp(), 980.0f);
}

TEST_F(RailGunTest, ASourceIdGivenToTheGunIsKept) {
    const TestEnemy enemy = Spawn(2.0f);
    WeaponRailGun* gun = Gun();
    gun->SetSourceId("rail.authored");
    gun->SetLevel(0);
    EXPECT_EQ(gun->GetSourceId(), "rail.authored");
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 10);
    EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f);
}

TEST_F(RailGunTest, TheCooldownIsTheRowsFireRateAndTheLineShowsHalfASecond) {
    const TestEnemy enemy = Spawn(2.0f);
    WeaponRailGun* gun = Gun();
    gun->RateModifier = 2.0f;    // a support link changes nothing
    gun->DamageModifier = 2.0f;
    BuyCard("card.damage", 50);  // nor does a card
    BuyCard("card.rate", 50);
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 10);
    EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f);
    EXPECT_TRUE(gun->GetLine()->Enabled());
    Steps(24);  // 0.48 s
    EXPECT_TRUE(gun->GetLine()->Enabled());
    Steps(2);
    EXPECT_FALSE(gun->GetLine()->Enabled());
    // The next shot about 1 s (50 frames) after the first.
    const int frames = StepUntil([&] { return enemy.Hp() < 990.0f; }, 100);
    EXPECT_GE(frames, 22);
    EXPECT_LE(frames, 26);
}

TEST_F(RailGunTest, NoShotWhenTheAimingRayHitsNothingOrOnlyTheFocusTargetIsInRange) {
    const TestEnemy noBody = Spawn(2.0f);
    noBody.enemy->GetSceneObject()->GetComponent<engine::Collider>()->SetEnabled(false);
    const TestEnemy focus = Spawn(3.0f, 1000.0f, false, false);  // hidden: never a natural target
    WeaponBase::SetOverrideTarget(focus.health);
    WeaponRailGun* gun = Gun();
    noBody.health->SetCurrentHealth(0.0f);
    Steps(60);
    EXPECT_EQ(gun->GetActualTarget(), nullptr);
    EXPECT_TRUE(gun->HasTarget()) << "the focus target turns the head";
    EXPECT_FLOAT_EQ(focus.Hp(), 1000.0f);
    WeaponBase::SetOverrideTarget(nullptr);
}

class RivalRailGunTest : public RailGunTest {
protected:
    void SetUp() override {
        pvp = true;
        rivalFactor = 0.5f;
        RailGunTest::SetUp();
    }
};

TEST_F(RivalRailGunTest, TheRivalsShotCarriesItsDamageFactor) {
    const TestEnemy rivals = Spawn(2.0f, 1000.0f, true);
    WeaponRailGun* gun = Gun(5.0f, true);
    EXPECT_FLOAT_EQ(gun->GetDamage(), 5.0f);
    StepUntil([&] { return rivals.Hp() < 1000.0f; }, 10);
    EXPECT_FLOAT_EQ(rivals.Hp(), 995.0f);
}

}  // namespace
