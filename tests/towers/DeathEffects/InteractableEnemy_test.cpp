// Enemies with death effects: each blast goes off once where its enemy dies, with damage that
// grows with the spawn's health, on the enemies of its own side only; a blast that kills another
// bomb enemy sets off that one's blast and still finishes its own; the fire bomb's damage comes
// from its burning ground, the freeze bomb slows; none of them costs a life at the path's end.
#include <gtest/gtest.h>

#include "src/match/Status/StatusEffectKinds.h"
#include "src/towers/DeathEffects/InteractableEnemy.h"
#include "tests/towers/DeathEffects/DeathEffectWorld.h"

namespace {

using deatheffecttest::DeathEffectWorld;
using deatheffecttest::TestEnemy;

class DeathEffects : public DeathEffectWorld {};

constexpr float Tough = 1.0e6f;

template <class TEffect>
TEffect* EffectOn(const TestEnemy& target) {
    for (const auto& effect : target.solver->StatusEffects())
        if (auto* typed = dynamic_cast<TEffect*>(effect.Get())) return typed;
    return nullptr;
}

TEST_F(DeathEffects, AnExplosiveEnemysBlastGrowsWithItsSpawnHealthAndHitsOnlyItsOwnSideOnce) {
    TestEnemy near = Spawn({1, 0, 0}, Tough);
    TestEnemy far = Spawn({6, 0, 0}, Tough);
    TestEnemy rival = Spawn({0.5f, 0, 0}, Tough, true);
    TestEnemy bomber = SpawnKind<ExplosiveEnemy>({0, 0, 0}, 4000.0f);
    auto* explosive = dynamic_cast<ExplosiveEnemy*>(bomber.enemy);
    EXPECT_FLOAT_EQ(explosive->GetSpawnDamage(), 2000.0f);

    Kill(bomber.health);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 2000.0f) << "500 x 4000 / 1000";
    EXPECT_FLOAT_EQ(far.Hp(), Tough) << "outside the radius of 4";
    EXPECT_FLOAT_EQ(rival.Hp(), Tough) << "the other side's enemies are never hit";
    Steps(30);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 2000.0f) << "the landed bomb does not land a second time";
}

TEST_F(DeathEffects, ABombUsedBeforeWithASlowSlowsNothingInADeathBlast) {
    // A weapon took the pool's bomb with a slow; it is back in the pool for the next one.
    Projectile* used = PoolsManager::BombProjectilePool()->Get(1.0f, 3.0f, 2.0f, 0.5f, "weapons.test", DamageType::None, false);
    ASSERT_NE(used, nullptr);
    used->ReturnToPool();
    TestEnemy near = Spawn({1, 0, 0}, Tough);
    TestEnemy bomber = SpawnKind<ExplosiveEnemy>({0, 0, 0}, 100.0f);
    Kill(bomber.health);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 500.0f);
    EXPECT_EQ(EffectOn<StatusEffect_Slow>(near), nullptr);
}

TEST_F(DeathEffects, ASpawnsDamageComesFromItsOwnSetUpAndLeavesTheBaseValue) {
    TestEnemy near = Spawn({1, 0, 0}, Tough);
    TestEnemy bomber = SpawnKind<ExplosiveEnemy>({0, 0, 0}, 4000.0f);
    auto* explosive = dynamic_cast<ExplosiveEnemy*>(bomber.enemy);
    // The pool sets the same object up for its next spawn, here with 800 health.
    bomber.enemy->Setup(1, 800.0f, engine::Color{}, 3, false, 0.0f);
    EXPECT_FLOAT_EQ(explosive->_damage, 500.0f);
    EXPECT_FLOAT_EQ(explosive->GetSpawnDamage(), 500.0f);
    Kill(bomber.health);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 500.0f);
}

TEST_F(DeathEffects, ABlastThatKillsABombEnemySetsOffItsBlastAndFinishesItsOwn) {
    // A (radius 2) kills B next to it; B's blast reaches C beyond A's radius; D stands in both.
    TestEnemy a = SpawnKind<ExplosiveEnemy>({0, 0, 0}, 100.0f);
    dynamic_cast<ExplosiveEnemy*>(a.enemy)->_blastRadius = 2.0f;
    TestEnemy b = SpawnKind<ExplosiveEnemy>({1, 0, 0}, 100.0f);
    dynamic_cast<ExplosiveEnemy*>(b.enemy)->_blastRadius = 2.0f;
    TestEnemy d = Spawn({1.8f, 0, 0}, Tough);
    TestEnemy c = Spawn({2.9f, 0, 0}, Tough);

    Kill(a.health);
    EXPECT_FALSE(b.enemy->IsInUse()) << "B died in A's blast";
    EXPECT_FLOAT_EQ(Lost(c, Tough), 500.0f) << "B's blast, once";
    EXPECT_FLOAT_EQ(Lost(d, Tough), 1000.0f) << "A's blast reached D after B's went off";
    Steps(30);
    EXPECT_FLOAT_EQ(Lost(d, Tough), 1000.0f);
}

TEST_F(DeathEffects, AFireBombEnemysBombDamagesNothingItsBurningGroundCarriesTheTicks) {
    TestEnemy near = Spawn({1, 0, 0}, Tough);
    TestEnemy outside = Spawn({2.6f, 0, 0}, Tough);
    TestEnemy bomber = SpawnKind<FireBombEnemy>({0, 0, 0}, 2000.0f);
    auto* fire = dynamic_cast<FireBombEnemy*>(bomber.enemy);
    EXPECT_FLOAT_EQ(fire->GetSpawnTickDamage(), 70.0f);

    Kill(bomber.health);
    EXPECT_FLOAT_EQ(near.Hp(), Tough) << "the bomb's radius is -1";
    Steps(1);  // the ground's first landed step gives its effect
    auto* burn = EffectOn<StatusEffect_TickDamage>(near);
    ASSERT_NE(burn, nullptr);
    EXPECT_FLOAT_EQ(burn->GetDamage(), 70.0f) << "35 x 2000 / 1000";
    EXPECT_FLOAT_EQ(burn->GetStatusTime(), 4.0f);
    EXPECT_EQ(burn->GetStatusId(), FireBlast::SourceId);
    EXPECT_EQ(burn->GetStatusDamageType(), DamageType::Fire);
    EXPECT_EQ(EffectOn<StatusEffect_TickDamage>(outside), nullptr) << "the ground's radius is 2";
    auto* ground = burn->GetStatusSource<TickDamageSkill>();
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->GetHangTime(), 10.0f);
    EXPECT_FLOAT_EQ(ground->GetBlastRadius(), 2.0f);
    // The first tick comes one interval (0.4 s) after the effect starts.
    Steps(15);
    EXPECT_FLOAT_EQ(near.Hp(), Tough);
    Steps(10);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 70.0f);
}

TEST_F(DeathEffects, AFreezeBombEnemySlowsItsSideToHalfSpeedAndDamagesIt) {
    TestEnemy near = Spawn({3.5f, 0, 0}, Tough);
    TestEnemy rival = Spawn({1, 0, 0}, Tough, true);
    TestEnemy bomber = SpawnKind<FreezeBombEnemy>({0, 0, 0}, 3000.0f);

    Kill(bomber.health);
    EXPECT_FLOAT_EQ(Lost(near, Tough), 150.0f) << "50 x 3000 / 1000";
    auto* slow = EffectOn<StatusEffect_Slow>(near);
    ASSERT_NE(slow, nullptr);
    EXPECT_FLOAT_EQ(slow->GetSlowModifier(), 0.5f);
    EXPECT_FLOAT_EQ(slow->GetStatusTime(), 4.0f);
    EXPECT_EQ(EffectOn<StatusEffect_Slow>(rival), nullptr);
    EXPECT_FLOAT_EQ(rival.Hp(), Tough);
}

TEST_F(DeathEffects, ARivalSideBombEnemyHitsOnlyTheRivalsEnemies) {
    TestEnemy player = Spawn({1, 0, 0}, Tough);
    TestEnemy rival = Spawn({-1, 0, 0}, Tough, true);
    TestEnemy bomber = SpawnKind<ExplosiveEnemy>({0, 0, 0}, 500.0f, true);
    Kill(bomber.health);
    EXPECT_FLOAT_EQ(Lost(rival, Tough), 500.0f);
    EXPECT_FLOAT_EQ(player.Hp(), Tough);
}

TEST_F(DeathEffects, SkillValuesReplaceTheBaseValuesByEachKindsRule) {
    ExplosiveEnemy explosive;
    explosive.SetupSkill(0.0f, 7.0f);  // only values above 0
    EXPECT_FLOAT_EQ(explosive._damage, 500.0f);
    EXPECT_FLOAT_EQ(explosive._blastRadius, 7.0f);

    FireBombEnemy fire;
    fire.SetupSkill(-1.0f, 9.0f, 0.0f, -1.0f, 5.0f, -1.0f, 1.5f);  // damage -1: radius stays too
    EXPECT_FLOAT_EQ(fire._damage, 100.0f);
    EXPECT_FLOAT_EQ(fire._blastRadius, 3.0f);
    EXPECT_FLOAT_EQ(fire._tickDamage, 0.0f);
    EXPECT_FLOAT_EQ(fire._tickRate, 0.4f);
    EXPECT_FLOAT_EQ(fire._hangTime, 5.0f);
    EXPECT_FLOAT_EQ(fire._tickBlastRadius, 1.5f);
    fire.SetupSkill(200.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f);  // damage and radius together
    EXPECT_FLOAT_EQ(fire._damage, 200.0f);
    EXPECT_FLOAT_EQ(fire._blastRadius, -1.0f);

    FreezeBombEnemy freeze;
    freeze.SetupSkill(0.0f, -1.0f, 2.0f, 0.0f);  // values >= 0
    EXPECT_FLOAT_EQ(freeze._damage, 0.0f);
    EXPECT_FLOAT_EQ(freeze._blastRadius, 4.0f);
    EXPECT_FLOAT_EQ(freeze._stunTime, 2.0f);
    EXPECT_FLOAT_EQ(freeze._stunMod, 0.0f);
}

TEST_F(DeathEffects, NoneOfThemCostsALifeAtTheEndOfThePathAPlainEnemyDoes) {
    const int lives = LevelManager::Health();
    for (EnemyBase* enemy : {SpawnKind<ExplosiveEnemy>({0, 0, 0}, 100.0f).enemy, SpawnKind<FireBombEnemy>({0, 0, 0}, 100.0f).enemy,
                             SpawnKind<FreezeBombEnemy>({0, 0, 0}, 100.0f).enemy}) {
        LevelManager::EnemyWon(*enemy);
    }
    EXPECT_EQ(LevelManager::Health(), lives);
    LevelManager::EnemyWon(*Spawn({0, 0, 0}).enemy);
    EXPECT_EQ(LevelManager::Health(), lives - 1);
}

}  // namespace
