// The uzi's random angle: the aim turns by at most half the spread, keeps its distance in the
// ground plane, drops to the source's height, and the projectiles of one shot share it.
#include "src/towers/Weapons/WeaponUzi.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

class WeaponUziTest : public ShotKindWorld {};

TEST_F(WeaponUziTest, EachShotTurnsByOneAngleWithinHalfTheSpread) {
    auto data = KindDesign();  // spread 30
    data->Stats[0].ShotsPerSpread = 2;
    auto* uzi = Place<WeaponUzi>(data, {});
    const engine::Vector3 source{0.0f, 0.5f, 0.0f};
    const engine::Vector3 target{3.0f, 0.0f, 0.0f};
    const float distance = 3.0f;  // in the ground plane, where the turn happens
    float widest = 0.0f;
    for (int shot = 0; shot < 40; ++shot) {
        const auto fired = Fired([&] { uzi->FireTowards(source, target); });
        ASSERT_EQ(fired.size(), 2u);
        const engine::Vector3 aim = AimOf(*fired[0]);
        EXPECT_EQ(aim, AimOf(*fired[1])) << "one angle per shot";
        EXPECT_FLOAT_EQ(aim.y, source.y);
        EXPECT_NEAR(std::hypot(aim.x - source.x, aim.z - source.z), distance, 1e-4f);
        const float angle = std::abs(std::atan2(aim.z, aim.x)) * 180.0f / 3.14159265f;
        EXPECT_LE(angle, 15.0f + 1e-3f);
        widest = std::max(widest, angle);
        ReturnAll(fired);
    }
    EXPECT_GT(widest, 5.0f) << "the angles are drawn, not fixed";
}

}  // namespace
