// The shuriken's random target offset and the random barrage's target search.
#include "src/towers/Weapons/WeaponShuriken.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

// Checks two random choices by repeated draws: where a star lands around its target, and which
// enemy the barrage picks.
class WeaponShurikenTest : public ShotKindWorld {};

TEST_F(WeaponShurikenTest, EachStarLandsWithinHalfTheSpreadOfTheTargetOnBothAxes) {
    auto data = KindDesign();
    data->Stats[0].Spread = 2.0f;
    auto* shuriken = Place<WeaponShuriken>(data, {});
    const engine::Vector3 target{3.0f, 0.25f, 1.0f};
    for (int shot = 0; shot < 30; ++shot) {
        const auto fired = Fired([&] { shuriken->FireTowards({}, target); });
        ASSERT_EQ(fired.size(), 1u);
        const engine::Vector3 aim = AimOf(*fired.front());
        // Spread 2 allows 1 either way, so x stays in 2 to 4 and z in 0 to 2. The axes are bounded
        // separately: a corner about 1.41 away still passes.
        EXPECT_LE(std::abs(aim.x - target.x), 1.0f);
        EXPECT_LE(std::abs(aim.z - target.z), 1.0f);
        EXPECT_FLOAT_EQ(aim.y, target.y);
        ReturnAll(fired);
    }
}

TEST_F(WeaponShurikenTest, TheRandomBarrageDrawsAnyVisibleEnemyOfItsSideInRangeAndNoneOutOfIt) {
    auto* random = Place<WeaponShurikenBarrageRandom>(KindDesign(), {});  // range 5
    const TestEnemy near1 = Spawn(1.0f);
    const TestEnemy near2 = Spawn(2.0f);
    const TestEnemy near3 = Spawn(3.0f);
    // This enemy and the next stand inside range 5, so only visibility and side can rule them out.
    Spawn(4.0f, 1000.0f, false, false);  // hidden
    Spawn(2.5f, 1000.0f, true);           // the rival's
    std::set<Health*> drawn;
    // With even draws among three enemies, the chance of missing a given one 60 times is (2/3)^60,
    // practically nil.
    for (int step = 0; step < 60; ++step) {
        Health* target = random->FindTarget();
        ASSERT_TRUE(target == near1.health || target == near2.health || target == near3.health);
        drawn.insert(target);
    }
    EXPECT_EQ(drawn.size(), 3u) << "every enemy in range comes up";

    // Both the range and its modifier are zeroed, so neither can keep the nearest enemy, at 1, in
    // reach.
    random->SetRange(0.0f);
    random->RangeModifier = 0.0f;
    EXPECT_EQ(random->FindTarget(), nullptr);
}

}  // namespace
