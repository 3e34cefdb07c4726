// Every beam and flame weapon, built on a test piece in a playing match with an enemy in range,
// hurts it: directly or through the damage over time it gives.
#include <gtest/gtest.h>

#include <functional>

#include "src/towers/Beams/WeaponLaser.h"
#include "src/towers/Beams/WeaponRailGun.h"
#include "src/towers/Beams/WeaponRailLaser.h"
#include "src/towers/Flames/WeaponFlameThrower.h"
#include "tests/towers/Beams/BeamWorld.h"

namespace {

using namespace beamtest;

class BeamWeapons : public BeamWorld {};

TEST_F(BeamWeapons, EachWeaponKindHurtsAnEnemyInRange) {
    const auto flame = [](Stats& s) {
        s.TickRate = 0.1f;
        s.HangTime = 1.0f;
        s.FireRate = 0.5f;
        s.Spread = 60.0f;
        s.TickTime = 2.0f;
        s.TickApplyRate = 100.0f;
        s.BlastRadius = 1.0f;
    };
    const auto laser = [](Stats& s) {
        s.TickRate = 0.1f;
        s.HangTime = 1.0f;
        s.TickTime = 2.0f;
        s.TickApplyRate = 100.0f;
    };
    const auto rail = [](Stats& s) {
        s.BeamRate = 0.1f;
        s.BeamTime = 0.2f;
        s.TickTime = 2.0f;
        s.TickApplyRate = 100.0f;
    };
    struct Case {
        const char* name;
        std::function<RangedWeapon*()> place;
    };
    const Case cases[] = {
        {"flame", [&] { return Place<WeaponFlameThrower>(Piece(flame), {}); }},
        {"spread flame", [&] { return Place<WeaponFlameThrower_Spread>(Piece(flame), {}); }},
        {"explode-on-death flame", [&] { return Place<WeaponFlameThrower_ExplodeOnDeath>(Piece(flame), {}); }},
        {"status flame", [&] { return Place<WeaponFlameThrower_Status>(Piece(flame), {}); }},
        {"laser", [&] { return Place<WeaponLaser>(Piece(laser), {}); }},
        {"status laser", [&] { return Place<WeaponLaser_Status>(Piece(laser), {}); }},
        {"rail laser", [&] { return Place<WeaponRailLaser>(Piece(rail), {}); }},
        {"status rail laser", [&] { return Place<WeaponRailLaser_Status>(Piece(rail), {}); }},
        {"rail gun", [&] { return Place<WeaponRailGun>(Piece(nullptr), {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestEnemy enemy = Spawn(2.0f);
        RangedWeapon* weapon = c.place();
        Steps(100);  // two seconds
        EXPECT_LT(enemy.Hp(), 1000.0f);
        weapon->GetSceneObject()->SetActive(false);
        enemy.enemy->GetSceneObject()->SetActive(false);
    }
}

// A body of the other side between the weapon and its target ends the ray: the plain laser and
// the rail laser test the side and hurt nobody, the status laser burns the body, and the rail
// gun pierces both.
TEST_F(BeamWeapons, ARivalsEnemyInFrontOfTheTargetIsHurtOnlyByTheWeaponsThatSkipTheSideTest) {
    const auto laser = [](Stats& s) {
        s.TickRate = 0.1f;
        s.HangTime = 5.0f;
        s.TickTime = 5.0f;
        s.TickApplyRate = 100.0f;
    };
    const auto rail = [](Stats& s) {
        s.BeamRate = 0.1f;
        s.BeamTime = 0.2f;
    };
    struct Case {
        const char* name;
        std::function<RangedWeapon*()> place;
        bool frontHurt;
        bool targetHurt;
    };
    const Case cases[] = {
        {"laser", [&] { return Place<WeaponLaser>(Piece(laser), {}); }, false, false},
        {"status laser", [&] { return Place<WeaponLaser_Status>(Piece(laser), {}); }, true, false},
        {"rail laser", [&] { return Place<WeaponRailLaser>(Piece(rail), {}); }, false, false},
        {"rail gun", [&] { return Place<WeaponRailGun>(Piece(nullptr), {}); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestEnemy target = Spawn(3.0f);
        const TestEnemy front = Spawn(1.5f, 1000.0f, true);
        RangedWeapon* weapon = c.place();
        Steps(100);
        EXPECT_EQ(front.Hp() < 1000.0f, c.frontHurt);
        EXPECT_EQ(target.Hp() < 1000.0f, c.targetHurt);
        for (auto* object : {weapon->GetSceneObject(), target.enemy->GetSceneObject(), front.enemy->GetSceneObject()}) {
            object->SetActive(false);
        }
    }
}

}  // namespace
