// The zebra line: one colour per shot, and the shot of the first colour explodes while the
// others pierce.
#include "src/towers/Weapons/WeaponBall.h"

#include <gtest/gtest.h>

#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

// Follows one zebra weapon over several shots and checks that colour and effect change together.
// The colour index lives in the weapon, so the tests keep firing the same instance and return its
// projectiles after each shot.
class WeaponBallTest : public ShotKindWorld {};

TEST_F(WeaponBallTest, ZebraCyclesItsColoursShotByShotAndOnlyColourZeroExplodes) {
    auto data = KindDesign();  // three colours
    data->Stats[0].ShotsPerSpread = 2;
    // A second, identical row gives SetLevel(1) a level to move to while the expected numbers stay
    // the same.
    data->Stats.push_back(data->Stats[0]);
    auto* zebra = Place<WeaponLine_Zebra>(data, {});
    const int expectedColour[] = {0, 1, 2, 0, 1};
    for (int shot = 0; shot < 5; ++shot) {
        SCOPED_TRACE(shot);
        if (shot == 3) zebra->SetLevel(1);  // a merge does not restart the colours
        const auto fired = Fired([&] { zebra->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
        ASSERT_EQ(fired.size(), 2u) << "both projectiles of a shot share its colour";
        // Colour 0 takes blast 4 with no pierce; colours 1 and 2 take blast 0 with pierce 2 at
        // factor 0.3. With three colours, shots 0 and 3 explode.
        const bool explosive = expectedColour[shot] == 0;
        for (Projectile* projectile : fired) {
            EXPECT_EQ(ColourOf(*projectile), data->ProjectileColors[static_cast<std::size_t>(expectedColour[shot])]);
            auto* ball = dynamic_cast<ExplodingBallProjectile*>(projectile);
            ASSERT_NE(ball, nullptr);
            EXPECT_FLOAT_EQ(ball->GetBlastDamage(), explosive ? 4.0f : 0.0f);
            EXPECT_EQ(ball->GetPiercingTargets(), explosive ? 0 : 2);
            EXPECT_FLOAT_EQ(ball->GetPiercingDamageReduction(), explosive ? 1.0f : 0.3f);
        }
        ReturnAll(fired);
    }
}

TEST_F(WeaponBallTest, ZebraWithOneColourExplodesEveryShot) {
    auto data = KindDesign();
    // With one colour the index can only be 0, so the piercing branch is never reached.
    data->ProjectileColors.resize(1);
    data->TrailColors.resize(1);
    auto* zebra = Place<WeaponLine_Zebra>(data, {});
    for (int shot = 0; shot < 3; ++shot) {
        const auto fired = Fired([&] { zebra->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_FLOAT_EQ(dynamic_cast<ExplodingBallProjectile*>(fired.front())->GetBlastDamage(), 4.0f);
        ReturnAll(fired);
    }
}

}  // namespace
