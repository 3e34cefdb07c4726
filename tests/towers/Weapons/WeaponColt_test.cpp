// The colt's alternating barrels: shots of a burst leave the barrels in turn; one shot per
// burst leaves the middle.
#include "src/towers/Weapons/WeaponColt.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/towers/Weapons/ShotKindWorld.h"

namespace {

using namespace shotkinds;

// A colt whose barrel points its up axis along +x, so that its side axis is +z.
class TestColt : public WeaponColt {
public:
    void Arm(engine::Transform* barrel, float spacing) {
        _barrel = barrel;
        _batchOffset = spacing;
    }
};

class WeaponColtTest : public ShotKindWorld {
protected:
    // The sideways offsets (aim z) of the colt's first shots at an enemy straight along +x.
    std::vector<float> Offsets(int shotsAmount, std::size_t shots) {
        auto data = KindDesign();
        data->Stats[0].ShotsAmount = shotsAmount;
        data->Stats[0].ShotsRate = 0.1f;
        auto* colt = Place<TestColt>(data, {});
        auto* barrel = engine::SceneObject::Create("Barrel")->GetTransform();
        barrel->SetRotation(engine::LookRotation({0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}));
        colt->Arm(barrel, 0.5f);
        Spawn(3.0f);
        std::vector<float> offsets;
        for (int frame = 0; frame < 400 && offsets.size() < shots; ++frame) {
            for (Projectile* projectile : Fired([&] { Steps(1); })) offsets.push_back(AimOf(*projectile).z);
        }
        return offsets;
    }
};

TEST_F(WeaponColtTest, ABurstOfFourAlternatesPlusMinusPlusMinus) {
    const std::vector<float> offsets = Offsets(4, 4);
    ASSERT_EQ(offsets.size(), 4u);
    const float expected[] = {0.5f, -0.5f, 0.5f, -0.5f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(offsets[i], expected[i], 1e-4f) << "shot " << i;
}

TEST_F(WeaponColtTest, OneShotPerBurstLeavesTheMiddleEveryTime) {
    const std::vector<float> offsets = Offsets(1, 2);
    ASSERT_EQ(offsets.size(), 2u);
    for (float offset : offsets) EXPECT_NEAR(offset, 0.0f, 1e-4f);
}

TEST_F(WeaponColtTest, OneShotPerBurstLeavesABarrelWhenTheExtraShotRollHits) {
    content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                       R"({"Solvers":[{"UpgradeId":"card.extra","ModifierId":"modifier.tower-additional-projectile"}]})");
    ResourceHandler<UpgradeSolverData>::ResetForTests();
    BuyCard("card.extra", 100);
    const std::vector<float> offsets = Offsets(1, 3);
    ASSERT_EQ(offsets.size(), 3u);
    // Every burst is still one shot, its first: always the + barrel.
    for (float offset : offsets) EXPECT_NEAR(offset, 0.5f, 1e-4f);
}

}  // namespace
