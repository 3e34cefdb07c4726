// Lasers: the fan on two candidates, heat and cooldown with their worked times, blockers with
// and without health, the focus target, and the status laser's chance.
#include "src/towers/Beams/WeaponLaser.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "tests/towers/Beams/BeamWorld.h"

namespace {

using namespace beamtest;

// A laser whose barrel the test places.
class TestLaser : public WeaponLaser {
public:
    // Writes the inherited pointer directly; the transform stays owned by the scene and has to
    // stay alive while the laser steps.
    void SetBarrel(engine::Transform* barrel) { _barrel = barrel; }
};

class LaserTest : public BeamWorld {
protected:
    // Beams, tick rate, hang time and fire rate; tick damage 1, range 5.
    static std::shared_ptr<GamePieceData> Laser(int beams, float tickRate, float hangTime, float fireRate) {
        // Piece runs this edit after its own defaults, so the beam count given here replaces the
        // single shot it sets.
        return Piece([=](Stats& s) {
            s.ShotsAmount = beams;
            s.TickRate = tickRate;
            s.HangTime = hangTime;
            s.FireRate = fireRate;
        });
    }
};

TEST_F(LaserTest, ThreeBeamsOnTwoCandidatesSpreadAcrossTheBarrelsSideAxis) {
    // The laser stands off the path, so that neither enemy stands in front of the other.
    const TestEnemy a = Spawn(3.0f);  // most advanced
    const TestEnemy b = Spawn(2.0f);
    const engine::Vector3 at{2.5f, 0.0f, -2.0f};
    TestLaser* laser = Place<TestLaser>(Laser(3, 0.1f, 1.0f, 1.0f), at);
    // The barrel's up axis along +x: the side axis is +z.
    auto* barrel = engine::SceneObject::Create("Barrel")->GetTransform();
    barrel->SetPosition(at);
    barrel->SetRotation(engine::LookRotation({0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
    laser->SetBarrel(barrel);
    Steps(1);
    const BeamFan& beams = laser->Beams();
    ASSERT_EQ(beams.Count(), 3);

    struct Expected {
        Health* target;
        float offset;
    };
    // For three beams the fan asks for candidates 1, 2 and 0. With a first and b second, beam 0
    // gets b, beam 1 finds no third candidate and falls to b as well, and beam 2 gets a. The fan
    // offsets 0, -1 and 1 at a spacing of 0.2 give the sideways shifts.
    const Expected expected[] = {{b.health, 0.0f}, {b.health, -0.2f}, {a.health, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(beams.ActualTarget(i), expected[i].target);
        const engine::LineRenderer* line = beams.Line(i);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->Enabled());
        EXPECT_NEAR(line->GetPosition(0).z, at.z + expected[i].offset, 1e-5f);
        EXPECT_NEAR(line->GetPosition(0).y, 0.2f, 1e-5f);
    }
}

TEST_F(LaserTest, BurnsForTheHangTimeThenCoolsDownForTheFireRate) {
    // Hang time 2 s, fire rate 3 s, ticks 0.1 s apart: about 20 ticks, 3 s dark, then again.
    const TestEnemy enemy = Spawn(2.0f);
    WeaponLaser* laser = Place<WeaponLaser>(Laser(1, 0.1f, 2.0f, 3.0f), {});
    // With frames of 0.02 s, 2 s of heat is 100 frames. If the laser never overheats, StepUntil
    // returns -1, which fails the check as well.
    const int burning = StepUntil([&] { return laser->IsOnCooldown(); }, 200);
    EXPECT_NEAR(burning, 100, 2);
    EXPECT_NEAR(Lost(enemy), 20.0f, 1.0f);
    const float afterBurn = enemy.Hp();
    // The lines are checked two frames into the cooldown. Those frames belong to the dark time, so
    // they are added back below: 3 s is 150 frames in all.
    Steps(2);
    EXPECT_FALSE(laser->Beams().Line(0)->Enabled()) << "the beams are off while cooling";
    const int cooling = StepUntil([&] { return !laser->IsOnCooldown(); }, 300);
    EXPECT_NEAR(cooling + 2, 150, 2);
    // The wait stops as soon as the cooldown is over, so damage dealt at any time during it would
    // show here.
    EXPECT_FLOAT_EQ(enemy.Hp(), afterBurn);
    Steps(10);
    EXPECT_LT(enemy.Hp(), afterBurn) << "burning again";
}

TEST_F(LaserTest, ACooldownThatDrainsExactlyToZeroEnds) {
    // Frames of 0.125 s drain a 0.5 s cooldown to exactly 0, never below it.
    const TestEnemy enemy = Spawn(2.0f);
    // 0.125, 0.25 and 0.5 are exact in binary, so four subtractions of 0.125 from 0.5 leave
    // exactly 0 with no rounding rest. With 0.02 s frames the timer could skip past zero and the
    // edge would go untested.
    WeaponLaser* laser = Place<WeaponLaser>(Laser(1, 0.125f, 0.25f, 0.5f), {});
    const int overheated = [&] {
        for (int frame = 1; frame <= 10; ++frame) {
            Step(1, 0.125f);
            if (laser->IsOnCooldown()) return frame;
        }
        return -1;
    }();
    ASSERT_GT(overheated, 0);
    int cooled = 0;
    // The cap keeps a cooldown stuck at zero from looping forever; the count would then be 10 and
    // fail the check below.
    while (laser->IsOnCooldown() && cooled < 10) {
        Step(1, 0.125f);
        ++cooled;
    }
    EXPECT_EQ(cooled, 5) << "four frames to 0, and the cooldown ends on the fifth";
    const float before = enemy.Hp();
    Step(2, 0.125f);
    EXPECT_LT(enemy.Hp(), before) << "burning again";
}

// Heat rises and falls by one second per second. After 1 s of burning, 25 idle frames (0.5 s)
// leave 0.5. The next 30 frames would take it to -0.1, so the exact 0 shows that the timer stops
// there. It never reaches the 2 s hang time, so no cooldown starts.
TEST_F(LaserTest, HeatBuiltWithoutOverheatingDrainsAtTheSamePace) {
    const TestEnemy enemy = Spawn(2.0f);
    WeaponLaser* laser = Place<WeaponLaser>(Laser(1, 0.1f, 2.0f, 3.0f), {});
    Steps(50);  // a second of burning
    EXPECT_NEAR(laser->GetHeatTimer(), 1.0f, 0.05f);
    enemy.enemy->GetSceneObject()->SetActive(false);
    Steps(25);
    EXPECT_NEAR(laser->GetHeatTimer(), 0.5f, 0.05f);
    Steps(30);
    EXPECT_FLOAT_EQ(laser->GetHeatTimer(), 0.0f);
    EXPECT_FALSE(laser->IsOnCooldown());
}

TEST_F(LaserTest, WhatStandsInFrontOfTheTargetTakesOrEndsTheBeam) {
    struct Case {
        const char* name;
        bool blockerHasHealth;
    };
    for (const Case c : {Case{"a same-side enemy takes the ticks", true}, Case{"a bare body ends the beam", false}}) {
        SCOPED_TRACE(c.name);
        const TestEnemy target = Spawn(3.0f);
        TestEnemy blockerEnemy;
        engine::SceneObject* blocker = nullptr;
        if (c.blockerHasHealth) {
            blockerEnemy = Spawn(1.5f);
            blocker = blockerEnemy.enemy->GetSceneObject();
        } else {
            Body({1.5f, 0.0f, 0.0f}, false);
            // Body returns just the health, which is null here, so the object is found as the last
            // collider in the scene. This has to come right after Body, before anything else adds
            // a collider.
            blocker = engine::FindAllOf<engine::Collider>(false).back()->GetSceneObject();
        }
        WeaponLaser* laser = Place<WeaponLaser>(Laser(1, 0.1f, 2.0f, 3.0f), {});
        // 0.6 s is time for several ticks, so a target still at full health was really shielded.
        Steps(30);
        EXPECT_FLOAT_EQ(target.Hp(), 1000.0f);
        if (c.blockerHasHealth) {
            EXPECT_GT(Lost(blockerEnemy), 0.0f);
            EXPECT_EQ(laser->Beams().ActualTarget(0), blockerEnemy.health);
        } else {
            EXPECT_EQ(laser->Beams().ActualTarget(0), nullptr);
            // The beam ends 0.3 past the blocker's near side (1.5 - 0.35).
            EXPECT_NEAR(laser->Beams().Line(0)->GetPosition(1).x, 1.45f, 1e-4f);
        }
        // Both cases run in the same world; whatever stayed active would be a target or a blocker
        // for the next laser.
        for (auto* object : {target.enemy->GetSceneObject(), blocker, laser->GetSceneObject()}) object->SetActive(false);
    }
}

TEST_F(LaserTest, ALivingFocusTargetInRangeGetsEveryBeamEvenHidden) {
    const TestEnemy natural = Spawn(3.0f);
    // This enemy stands between the laser and the focus target. Without its collider it cannot
    // catch the rays meant for the one behind it.
    natural.enemy->GetSceneObject()->GetComponent<engine::Collider>()->SetEnabled(false);
    const TestEnemy focus = Spawn(4.0f, 1000.0f, false, false);
    WeaponBase::SetOverrideTarget(focus.health);
    WeaponLaser* laser = Place<WeaponLaser>(Laser(3, 0.1f, 2.0f, 3.0f), {});
    Steps(5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(laser->Beams().ActualTarget(i), focus.health) << i;
    EXPECT_GT(Lost(focus), 0.0f);
    // The override is set on the class and not on this laser, so it is cleared before other
    // weapons can pick it up. The checks above are EXPECTs, which let the test run on to this line
    // after a failure.
    WeaponBase::SetOverrideTarget(nullptr);
}

TEST_F(LaserTest, TheStatusLaserGivesOrRenewsItsStatusEveryQuarterSecondByChance) {
    struct Case {
        float applyRate;
        bool burns;
    };
    for (const Case c : {Case{100.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.applyRate);
        const TestEnemy enemy = Spawn(2.0f);
        // The two apply rates are the ends of the chance, always and never, so the result does not
        // hang on a random draw.
        auto* laser = Place<WeaponLaser_Status>(Piece([&](Stats& s) {
                                                    s.TickRate = 0.5f;
                                                    s.HangTime = 5.0f;
                                                    s.TickTime = 3.0f;
                                                    s.TickApplyRate = c.applyRate;
                                                }),
                                                {});
        Steps(2);
        EXPECT_FLOAT_EQ(enemy.Hp(), 1000.0f) << "no direct damage";
        EXPECT_EQ(EffectsOn<StatusEffect_TickDamage>(enemy), c.burns ? 1 : 0);
        // 1.2 s covers several quarter-second applications but is shorter than the 3 s an effect
        // lasts. If each application added an effect, the earlier ones would still be running and
        // the count would exceed one.
        Steps(60);
        EXPECT_EQ(EffectsOn<StatusEffect_TickDamage>(enemy), c.burns ? 1 : 0) << "one effect, renewed";
        EXPECT_EQ(enemy.Hp() < 1000.0f, c.burns);
        laser->GetSceneObject()->SetActive(false);
        enemy.enemy->GetSceneObject()->SetActive(false);
    }
}

TEST_F(LaserTest, AMergeThatChangesTheBeamCountRebuildsTheBeamsAndTheTowerTakesThemAlong) {
    Spawn(2.0f);
    auto beams = [](int count) {
        // The count is captured by value because this edit runs after the outer lambda has
        // returned.
        return [count](Stats& s) {
            s.ShotsAmount = count;
            s.TickRate = 0.1f;
            s.HangTime = 5.0f;
        };
    };
    auto data = Piece({beams(1), beams(3)});
    WeaponLaser* laser = Place<WeaponLaser>(data, {});
    Steps(2);
    ASSERT_EQ(laser->Beams().Count(), 1);
    ASSERT_TRUE(laser->Beams().Line(0)->Enabled());
    // No frame is stepped between the level change and the checks, so they see the lines as the
    // rebuild left them, before the laser fires again.
    laser->SetLevel(1);
    ASSERT_EQ(laser->Beams().Count(), 3);
    EXPECT_TRUE(laser->Beams().Line(0)->Enabled()) << "the first line keeps its visibility";
    EXPECT_FALSE(laser->Beams().Line(2)->Enabled()) << "new lines start hidden";
    auto rays = [] {
        int count = 0;
        // Hidden lines have to be counted too, since the new ones have not been shown yet. The
        // name test accepts a line object whose name begins with Ray.
        for (engine::LineRenderer* line : engine::FindAllOf<engine::LineRenderer>(true)) {
            if (line->GetSceneObject()->Name().rfind("Ray", 0) == 0) ++count;
        }
        return count;
    };
    // Had the rebuild left the old line behind, there would be four.
    EXPECT_EQ(rays(), 3) << "the old line objects are gone";
    engine::DestroyNow(laser->GetSceneObject());
    Steps(1);
    EXPECT_EQ(rays(), 0);
}

}  // namespace
