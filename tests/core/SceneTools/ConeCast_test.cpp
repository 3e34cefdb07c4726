// The ray fan: the ray directions about the vertical axis, hits in ray order, misses left out,
// and the ray counts that make no fan.
#include "src/core/SceneTools/ConeCast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestSupport.h"
#include "tests/support/FakeWorldRaycaster.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Vector3;
using testsupport::FakeWorldScope;
namespace mt = engine::testing;

class ConeCastTest : public testsupport::HeadlessWorld {
protected:
    FakeWorldScope world;
};

TEST_F(ConeCastTest, ThreeRaysOverNinetyDegreesGoAtMinus45Zero45InRayOrder) {
    // One target on each of the three rays, 4 units out from the origin along +z turned.
    const float d = 4.0f / std::sqrt(2.0f);
    auto* left = FakeWorldScope::Sphere("Left", {-d, 0, d}, 0.2f);    // -45: forward turned toward left
    auto* middle = FakeWorldScope::Sphere("Middle", {0, 0, 4}, 0.2f);
    auto* right = FakeWorldScope::Sphere("Right", {d, 0, d}, 0.2f);   // +45
    const auto hits = ConeCast::Raycast({0, 0, 0}, engine::Vector3Forward, 10.0f, 90.0f, 3, WorldRaycast::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.Get(), left);
    EXPECT_EQ(hits[1].collider.Get(), middle);
    EXPECT_EQ(hits[2].collider.Get(), right);
    EXPECT_TRUE(mt::Near(hits[1].point, Vector3(0, 0, 3.8f), 1e-4f));

    // A miss leaves a gap in the count, not in the order.
    engine::DestroyNow(middle->GetSceneObject());
    const auto two = ConeCast::Raycast({0, 0, 0}, Vector3(0, 0, 7), 10.0f, 90.0f, 3, WorldRaycast::AllLayers);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].collider.Get(), left);
    EXPECT_EQ(two[1].collider.Get(), right);
}

TEST_F(ConeCastTest, DistanceAndLayerMaskLimitEveryRay) {
    FakeWorldScope::Sphere("Far", {0, 0, 8}, 0.2f);
    auto* onLayer = FakeWorldScope::Sphere("On layer 6", {0, 0, 12}, 0.2f, 6);
    EXPECT_TRUE(ConeCast::Raycast({0, 0, 0}, engine::Vector3Forward, 5.0f, 10.0f, 2, WorldRaycast::AllLayers).empty());
    const auto hits = ConeCast::Raycast({0, 0, 0}, engine::Vector3Forward, 20.0f, 0.0f, 2, 1u << 6);
    ASSERT_EQ(hits.size(), 2u) << "a fan of no angle casts its rays on one line";
    EXPECT_EQ(hits[0].collider.Get(), onLayer);
}

TEST_F(ConeCastTest, NoRaysGiveNoHitsAndASingleRayGoesStraight) {
    FakeWorldScope::Sphere("Ahead", {0, 0, 3}, 0.2f);
    for (int rays : {0, -3}) {
        EXPECT_TRUE(ConeCast::Raycast({0, 0, 0}, engine::Vector3Forward, 10.0f, 90.0f, rays, WorldRaycast::AllLayers).empty());
    }
    const auto one = ConeCast::Raycast({0, 0, 0}, engine::Vector3Forward, 10.0f, 90.0f, 1, WorldRaycast::AllLayers);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].collider->GetSceneObject()->Name(), "Ahead");
}

}  // namespace
