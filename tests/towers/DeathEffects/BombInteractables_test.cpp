// Bomb barrels: destroyed, each sets off its blast with its status on the enemies and cell
// objects of its own side (a barrel's blast can destroy the next barrel, which blasts in turn);
// the values a cell hands it replace the barrel's own by each kind's rule.
#include <gtest/gtest.h>

#include "src/board/CellObjects/CellObjectKinds.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/towers/DeathEffects/BombInteractables.h"
#include "tests/towers/DeathEffects/DeathEffectWorld.h"

namespace {

using deatheffecttest::DeathEffectWorld;
using deatheffecttest::TestEnemy;

// Barrels are stood up without a cell, killed through their Health, and judged by the health their
// neighbours lose and the status effects those carry. The blast projectiles come from the
// fixture's pools, so no scene is loaded. Blast damage shows as soon as the kill returns, whereas
// burning needs further steps. The last test calls SetupSkill directly to compare how the kinds
// treat 0 and -1.
class Barrels : public DeathEffectWorld {};

// Large enough to outlive all the blasts here, yet a float near a million still resolves
// sixteenths, so losses such as 35 or 500 come out exact.
constexpr float Tough = 1.0e6f;

// Returns the first effect of the type, or null when the solver carries none, which also lets a
// test prove that a target was spared.
template <class TEffect>
TEffect* EffectOn(const StatusEffectsSolver* solver) {
    for (const auto& effect : solver->StatusEffects())
        if (auto* typed = dynamic_cast<TEffect*>(effect.Get())) return typed;
    return nullptr;
}

TEST_F(Barrels, AnExplosiveBarrelBlastsItsSideAndSetsOffTheNextBarrel) {
    auto* first = Barrel<ExplosiveInteractable>({0, 0, 0}, 10.0f);
    auto* second = Barrel<ExplosiveInteractable>({2, 0, 0}, 10.0f);
    // Stands nearer to the first barrel than the second one does, so only its side can spare it.
    auto* rivalBarrel = Barrel<ExplosiveInteractable>({1, 0, 0}, 10.0f, true);
    // About 1.41 from both barrels, so both blasts of 500 reach it.
    TestEnemy near = Spawn({1, 0, 1}, Tough);
    TestEnemy beyond = Spawn({4.5f, 0, 0}, Tough);  // reached only by the second barrel's radius 3

    // The whole chain runs inside this call: the first blast kills the second barrel, whose own
    // blast follows before the call returns.
    Kill(first->GetHealth());
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_TRUE(second->IsRemoved()) << "the blast destroyed the next barrel of its side";
    EXPECT_FALSE(rivalBarrel->IsRemoved()) << "nor the rival's";
    EXPECT_FLOAT_EQ(Tough - near.Hp(), 1000.0f) << "both blasts";
    EXPECT_FLOAT_EQ(Tough - beyond.Hp(), 500.0f);
    Steps(30);
    EXPECT_FLOAT_EQ(Tough - near.Hp(), 1000.0f);
}

TEST_F(Barrels, AFireBarrelWithADamageAndRadiusMinusOneBurnsWithItsOwnTickValues) {
    auto* barrel = Barrel<FireInteractable>({0, 0, 0}, 10.0f);
    // The cell's damage 200 with radius -1, every other value unset.
    barrel->SetupSkill(200.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f);
    // This enemy at 0.3 and the rock at 0.5 both stand within the burning ground's radius of 0.6.
    TestEnemy near = Spawn({0.3f, 0, 0}, Tough);
    auto* rock = Barrel<DestructibleInteractable>({0, 0, 0.5f}, Tough);

    Kill(barrel->GetHealth());
    EXPECT_FLOAT_EQ(near.Hp(), Tough) << "the bomb reaches nothing";
    // The ground hands out its effect on a step after landing, so nothing burns before this.
    Steps(1);
    for (StatusEffectsSolver* solver : {near.solver, rock->GetStatusEffectsSolver()}) {
        auto* burn = EffectOn<StatusEffect_TickDamage>(solver);
        ASSERT_NE(burn, nullptr) << "enemies and cell objects of the side burn";
        EXPECT_FLOAT_EQ(burn->GetDamage(), 35.0f);
        EXPECT_FLOAT_EQ(burn->GetStatusTime(), 4.0f);
        // The effect's source is the ground projectile itself, which is how its radius and hang
        // time can be read.
        auto* ground = burn->GetStatusSource<TickDamageSkill>();
        ASSERT_NE(ground, nullptr);
        EXPECT_FLOAT_EQ(ground->GetBlastRadius(), 0.6f);
        EXPECT_FLOAT_EQ(ground->GetHangTime(), 10.0f);
    }
    // Long enough for one tick and too short for two, so the loss is exactly 35.
    Steps(25);
    EXPECT_FLOAT_EQ(rock->GetHealth()->CurrentHealth(), Tough - 35.0f) << "a cell object takes the ticks";
}

TEST_F(Barrels, AFreezeBarrelStopsItsSideAndDamagesIt) {
    auto* barrel = Barrel<FreezeInteractable>({0, 0, 0}, 10.0f);
    TestEnemy near = Spawn({2.5f, 0, 0}, Tough);
    // Closer than the enemy that gets frozen, 1 against 2.5, so distance cannot be what spares it.
    TestEnemy rival = Spawn({1, 0, 0}, Tough, true);
    Kill(barrel->GetHealth());
    EXPECT_FLOAT_EQ(Tough - near.Hp(), 50.0f);
    auto* slow = EffectOn<StatusEffect_Slow>(near.solver);
    ASSERT_NE(slow, nullptr);
    // The modifier is the share of speed that remains: 0 halts the enemy, where 0.5 would halve
    // its speed.
    EXPECT_FLOAT_EQ(slow->GetSlowModifier(), 0.0f) << "a full stop";
    EXPECT_FLOAT_EQ(slow->GetStatusTime(), 4.0f);
    EXPECT_EQ(slow->GetStatusDamageType(), DamageType::Freeze);
    EXPECT_FLOAT_EQ(rival.Hp(), Tough);
    EXPECT_EQ(EffectOn<StatusEffect_Slow>(rival.solver), nullptr);
}

TEST_F(Barrels, ACellValueOfZeroKeepsTheExplosiveBarrelsButSetsTheFireAndFreezeBarrels) {
    auto* explosive = Barrel<ExplosiveInteractable>({0, 0, 0}, 10.0f);
    // This kind ignores a 0, so both fields keep their own values; the other two kinds below store
    // it.
    explosive->SetupSkill(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(explosive->_damage, 500.0f);
    EXPECT_FLOAT_EQ(explosive->_blastRadius, 3.0f);

    auto* fire = Barrel<FireInteractable>({5, 0, 0}, 10.0f);
    fire->SetupSkill(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (float value : {fire->_damage, fire->_blastRadius, fire->_tickDamage, fire->_tickRate, fire->_hangTime,
                        fire->_tickTime, fire->_tickBlastRadius})
        EXPECT_FLOAT_EQ(value, 0.0f);

    auto* freeze = Barrel<FreezeInteractable>({10, 0, 0}, 10.0f);
    freeze->SetupSkill(0.0f, 0.0f, 0.0f, 0.0f);
    for (float value : {freeze->_damage, freeze->_blastRadius, freeze->_stunTime, freeze->_stunMod}) EXPECT_FLOAT_EQ(value, 0.0f);
    // Works on what the last call left: the radius goes from 0 to 7, while the damage stays at 0
    // and does not return to the barrel's own 50.
    freeze->SetupSkill(-1.0f, 7.0f, -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(freeze->_blastRadius, 7.0f);
    EXPECT_FLOAT_EQ(freeze->_damage, 0.0f) << "-1 keeps the value";
}

}  // namespace
