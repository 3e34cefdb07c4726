// The scatter gun's fan, not centred on the target line, and its own burst bookkeeping.
#include "src/towers/Weapons/WeaponScatterGun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

// Fires the gun by direct calls and checks where its pellets aim and what a burst leaves in the
// counter and timers. The subclass reads the shot delay and counts finished-firing announcements;
// its override does not call the base. Pellet i of N, counted from 1, flies at -spread/2 + spread
// * i/N, so the fan reaches its positive edge but not its negative one.
class TestScatterGun : public WeaponScatterGun {
public:
    int finished = 0;
    void TriggerOnFinishedFiring() override { ++finished; }
    float ShotDelay() const { return _delayShotTimer; }
};

class WeaponScatterGunTest : public ShotKindWorld {};

TEST_F(WeaponScatterGunTest, TheFanFliesAtMinusHalfSpreadPlusSpreadTimesIOverN) {
    struct Case {
        int pellets;
        std::vector<float> angles;  // degrees off the target line, spread 30
    };
    // With 3 pellets the angles are -15 + 10, -15 + 20 and -15 + 30. A lone pellet has i = N and
    // flies at +15, off the target; with zero pellets nothing may be fired.
    const Case cases[] = {{1, {15.0f}}, {2, {0.0f, 15.0f}}, {3, {-5.0f, 5.0f, 15.0f}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pellets);
        auto* gun = Place<TestScatterGun>(KindDesign(), {});
        gun->SetSpread(30.0f, c.pellets);
        const engine::Vector3 source{1.0f, 0.5f, 1.0f};
        // The target lies 0.5 below the source, so an aim that took the target's height would
        // match no expected point.
        const auto fired = Fired([&] { gun->FireTowards(source, source + engine::Vector3(2.0f, -0.5f, 0.0f)); });
        ASSERT_EQ(fired.size(), c.angles.size());
        // Each expected aim: the target line turned by the angle, kept at the source's height.
        std::vector<bool> matched(c.angles.size(), false);
        for (Projectile* projectile : fired) {
            EXPECT_EQ(projectile->GetTransform()->Position(), source);
            const engine::Vector3 aim = AimOf(*projectile);
            bool found = false;
            for (std::size_t i = 0; i < c.angles.size() && !found; ++i) {
                const engine::Vector3 turned =
                    engine::AngleAxis(c.angles[i], engine::Vector3Up) * engine::Vector3(1.0f, 0.0f, 0.0f);
                const float d = 2.0f;  // the target's distance in the ground plane
                const engine::Vector3 want{source.x + d * turned.x, source.y, source.z + d * turned.z};
                // An angle can be claimed only once, so two pellets on the same line fail even
                // when the count is right.
                if (!matched[i] && engine::Distance(aim, want) < 1e-3f) matched[i] = found = true;
            }
            EXPECT_TRUE(found) << "aim " << aim.x << ", " << aim.y << ", " << aim.z;
        }
        ReturnAll(fired);
        gun->GetSceneObject()->SetActive(false);
    }
}

TEST_F(WeaponScatterGunTest, ABurstSetsTheShotDelayAndEndsWithoutAnnouncingIt) {
    auto data = KindDesign();
    data->Stats[0].ShotsAmount = 3;
    data->Stats[0].ShotsRate = 0.1f;
    data->Stats[0].FireRate = 2.0f;
    auto* gun = Place<TestScatterGun>(data, {});
    // No frame is stepped between the calls, so a delay that accumulated would read 0.2 after the
    // second shot.
    for (int shot = 1; shot <= 2; ++shot) {
        gun->FireTowards({}, {2.0f, 0.0f, 0.0f});
        EXPECT_EQ(gun->GetCurrentShotCounter(), shot);
        EXPECT_FLOAT_EQ(gun->ShotDelay(), 0.1f) << "set, not added to";
    }
    // The interval is added to what the timer already holds, so the value just before the closing
    // shot is needed.
    const float before = gun->GetShotTimer();
    gun->FireTowards({}, {2.0f, 0.0f, 0.0f});
    EXPECT_EQ(gun->GetCurrentShotCounter(), 0);
    EXPECT_FLOAT_EQ(gun->GetShotTimer(), before + 2.0f);
    EXPECT_FLOAT_EQ(gun->GetCurrentFireRate(), gun->GetShotTimer());
    EXPECT_FLOAT_EQ(gun->ShotDelay(), 0.0f);
    EXPECT_EQ(gun->finished, 0);
}

TEST_F(WeaponScatterGunTest, TheRowsSpreadAndPelletCountReplaceTheDefaults) {
    auto data = KindDesign();
    data->Stats[0].Spread = 40.0f;
    data->Stats[0].ShotsPerSpread = 4;
    auto* gun = Place<TestScatterGun>(data, {});
    const auto fired = Fired([&] { gun->FireTowards({}, {2.0f, 0.0f, 0.0f}); });
    ASSERT_EQ(fired.size(), 4u);
    // -20 + 40 i/4: -10, 0, +10, +20; one straight at the target.
    const auto straight = std::count_if(fired.begin(), fired.end(), [](Projectile* p) {
        // Pellet 2 of 4 has angle 0, and source and target share height 0, so its aim is the
        // target point itself.
        return engine::Distance(AimOf(*p), engine::Vector3(2.0f, 0.0f, 0.0f)) < 1e-3f;
    });
    EXPECT_EQ(straight, 1);
}

}  // namespace
