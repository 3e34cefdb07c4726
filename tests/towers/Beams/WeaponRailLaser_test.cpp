// Rail lasers: burst timing with the hero-rule cooldown, several beams on one enemy, the damage
// delay that each shot restarts, and the rival's factors.
#include "src/towers/Beams/WeaponRailLaser.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/towers/Beams/BeamWorld.h"

namespace {

using namespace beamtest;

// A rail laser that notes the frame of every shot.
class TestRailLaser : public WeaponRailLaser {
public:
    std::vector<std::uint64_t> shots;
    void Fire() override {
        // Noted before the base class fires, as a frame number, so that tests can measure the gaps
        // between shots in whole frames.
        shots.push_back(engine::Clock::FrameCount());
        WeaponRailLaser::Fire();
    }
};

class RailLaserTest : public BeamWorld {
protected:
    // Shots per burst, their spacing, beams per shot, damage delay, visible time; damage 10.
    static std::shared_ptr<GamePieceData> Rail(int shots, float shotsRate, int beams, float beamRate, float beamTime,
                                               float fireRate = 2.0f) {
        return Piece([=](Stats& s) {
            s.Damage = 10.0f;
            // In this weapon the shots amount is the length of the burst and the shots per spread
            // are the beams; the plain laser takes its beam count from the shots amount.
            s.ShotsAmount = shots;
            s.ShotsRate = shotsRate;
            s.ShotsPerSpread = beams;
            s.BeamRate = beamRate;
            s.BeamTime = beamTime;
            s.FireRate = fireRate;
        });
    }
};

TEST_F(RailLaserTest, ABurstOfThreeShotsTwoTenthsApartThenTheCooldownFromTheLastShot) {
    Spawn(2.0f);
    auto* rail = Place<TestRailLaser>(Rail(3, 0.2f, 1, 0.05f, 0.1f), {});
    // The fourth shot opens the second burst, so its distance from the first spans a whole burst
    // and one cooldown: 10 + 10 + 100 = 120 frames.
    StepUntil([&] { return rail->shots.size() >= 4; }, 300);
    ASSERT_EQ(rail->shots.size(), 4u);
    // Frames of 0.02 s: 0.2 s is 10 frames, 2 s is 100.
    EXPECT_NEAR(static_cast<int>(rail->shots[1] - rail->shots[0]), 10, 1);
    EXPECT_NEAR(static_cast<int>(rail->shots[2] - rail->shots[1]), 10, 1);
    EXPECT_GE(static_cast<int>(rail->shots[3] - rail->shots[0]), 120) << "not before 2.4 s";
    EXPECT_LE(static_cast<int>(rail->shots[3] - rail->shots[0]), 123);
}

TEST_F(RailLaserTest, ThreeBeamsOnASingleEnemyHitItThreeTimesAShot) {
    const TestEnemy enemy = Spawn(2.0f);
    auto* rail = Place<TestRailLaser>(Rail(1, 0.0f, 3, 0.1f, 0.5f), {});
    // The wait ends on the first frame with damage, so 970 means that all three hits of 10 land in
    // the same frame.
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 60);
    EXPECT_FLOAT_EQ(enemy.Hp(), 970.0f);
    EXPECT_EQ(rail->shots.size(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rail->Beams().ActualTarget(i), enemy.health) << i;
}

TEST_F(RailLaserTest, EachShotRestartsTheDamageDelaySoOnlyTheLastShotOfTheBurstHurts) {
    const TestEnemy enemy = Spawn(2.0f);
    // The delay of 0.3 s is longer than the spacing of 0.2 s. Shots at 0, 0.2 and 0.4 s move the
    // due time from 0.3 to 0.5 and then to 0.7 s, so damage lands once, 15 frames after the last
    // shot.
    auto* rail = Place<TestRailLaser>(Rail(3, 0.2f, 1, 0.3f, 0.5f), {});
    StepUntil([&] { return rail->shots.size() >= 3; }, 100);
    const std::uint64_t last = rail->shots.back();
    StepUntil([&] { return enemy.Hp() < 1000.0f; }, 60);
    EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f) << "one shot's damage for the burst";
    EXPECT_NEAR(static_cast<int>(engine::Clock::FrameCount() - last), 15, 1) << "0.3 s after the last shot";
}

TEST_F(RailLaserTest, BeamsThatGoOutBeforeTheDamageStillHurtTheirTargets) {
    const TestEnemy enemy = Spawn(2.0f);
    auto* rail = Place<TestRailLaser>(Rail(1, 0.0f, 1, 0.3f, 0.1f), {});
    StepUntil([&] { return !rail->shots.empty(); }, 60);
    // Eight frames are 0.16 s, past the visible time of 0.1 s but short of the 0.3 s delay. The
    // ten frames further down bring it to 0.36 s, when the damage has landed.
    Steps(8);
    EXPECT_FALSE(rail->Beams().Line(0)->Enabled()) << "out after 0.1 s";
    EXPECT_FLOAT_EQ(enemy.Hp(), 1000.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f);
}

TEST_F(RailLaserTest, TheCooldownReadsTheFirstRowWhateverTheLevel) {
    auto data = Piece({[](Stats& s) { s.FireRate = 2.0f; }, [](Stats& s) { s.FireRate = 5.0f; }});
    auto* rail = Place<TestRailLaser>(data, {});
    rail->RateModifier = 2.0f;  // support links do not apply
    BuyCard("card.rate", 50);   // nor does the fire-rate card
    // Level 1 selects the second row, whose fire rate is 5, so a result of 2 can come only from
    // the first row with neither modifier applied.
    rail->SetLevel(1);
    EXPECT_FLOAT_EQ(rail->GetFireRate(), 2.0f);
}

class RivalRailLaserTest : public RailLaserTest {
protected:
    void SetUp() override {
        // Both values have to be set before the base SetUp, which passes them to StartMatch.
        pvp = true;
        rivalFactor = 0.5f;
        RailLaserTest::SetUp();
    }
};

TEST_F(RivalRailLaserTest, TheRivalsShotsCarryItsFactorAndItsStatusTicksDoNot) {
    const auto data = Piece([](Stats& s) {
        s.Damage = 10.0f;
        s.TickDamage = 4.0f;
    });
    // The three weapons share one design, so the side and the weapon kind make the difference: the
    // rival's damage is 10 * 0.5 = 5, while the tick damage is 4 on both sides.
    auto* rival = Place<WeaponRailLaser>(data, {}, true);
    auto* rivalStatus = Place<WeaponRailLaser_Status>(data, {}, true);
    auto* player = Place<WeaponRailLaser_Status>(data, {});
    EXPECT_FLOAT_EQ(rival->GetDamage(), 5.0f);
    EXPECT_FLOAT_EQ(rivalStatus->GetTickDamage(), 4.0f);
    EXPECT_FLOAT_EQ(player->GetTickDamage(), 4.0f);
}

}  // namespace
