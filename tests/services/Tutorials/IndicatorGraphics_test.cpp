// Tests of the tutorial hint graphics: repeating and ping-pong movement in local space, world
// targets, and the way home when stopped.
#include "src/services/Tutorials/IndicatorGraphics.h"

#include <gtest/gtest.h>

#include "tests/services/Tutorials/OverlayWorld.h"

namespace {

using namespace tutorialtest;

class IndicatorGraphicsTest : public OverlayWorld {
protected:
    void SetUp() override {
        OverlayWorld::SetUp();
        graphics->SetMoveTime(0.5f);  // four frames
        graphics->SetVisibility(true);
    }
    Vector3 Local() const { return graphics->GetTransform()->LocalPosition(); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(IndicatorGraphicsTest, MovementRepeatsOrSwingsBackAndForth) {
    struct Case {
        bool pingPong;
        Vector3 secondRunHalfway, secondRunEnd;
    };
    for (const Case c : {Case{false, {50, 20, 0}, {100, 40, 0}}, Case{true, {50, 20, 0}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "repeat");
        graphics->SetMovement({100, 40, 0}, true, c.pingPong);
        Step(2);
        ExpectNear(Local(), {50, 20, 0});
        Step(2);
        ExpectNear(Local(), {100, 40, 0});
        Step(1);
        // The second run starts over from the start, or heads back.
        ExpectNear(Local(), c.pingPong ? Vector3(100 * 0.84375f, 40 * 0.84375f, 0)
                                       : Vector3(100 * 0.15625f, 40 * 0.15625f, 0));
        Step(1);
        ExpectNear(Local(), c.secondRunHalfway);
        Step(2);
        ExpectNear(Local(), c.secondRunEnd);
        EXPECT_TRUE(graphics->IsMoving()) << "it goes on for ever";
        graphics->StopMovement();
        Step(2);
        ExpectNear(Local(), {0, 0, 0});
    }
}

TEST_F(IndicatorGraphicsTest, WorldTargetsAreTakenIntoTheGraphicsOwnSpace) {
    // The graphics stand at (40, 60) with scale 2: the world point (140, 100) is (50, 20) in
    // their own space.
    auto* rect = engine::RectOf(graphics);
    rect->SetAnchoredPosition({40, 60});
    rect->SetLocalScale({2, 2, 1});
    graphics->SetMovement({140, 100, 0}, false, false);
    rect->SetLocalScale({1, 1, 1});
    Step(4);
    ExpectNear(Local(), {50, 20, 0});
}

TEST_F(IndicatorGraphicsTest, StopGlidesShownGraphicsHomeAtDoubleSpeedAndSnapsHiddenOnes) {
    graphics->SetMovement({100, 40, 0}, true, true);
    Step(4);
    ExpectNear(Local(), {100, 40, 0});
    graphics->StopMovement();
    Step(1);  // a quarter of the move time at double speed: halfway home
    ExpectNear(Local(), {50, 20, 0});
    Step(1);
    ExpectNear(Local(), {0, 0, 0});
    EXPECT_FALSE(graphics->IsMoving());
    Step(4);
    ExpectNear(Local(), {0, 0, 0});

    graphics->SetMovement({100, 40, 0}, true, false);
    Step(2);
    graphics->SetVisibility(false);
    EXPECT_FALSE(graphics->IsOn());
    graphics->StopMovement();
    ExpectNear(Local(), {0, 0, 0});
    EXPECT_FALSE(graphics->IsMoving());
    graphics->SetVisibility(true);
    Step(2);
    ExpectNear(Local(), {0, 0, 0});
}

}  // namespace
