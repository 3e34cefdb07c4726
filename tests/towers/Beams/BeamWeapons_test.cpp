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

}  // namespace
