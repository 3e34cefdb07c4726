// Tests of the tutorial pointer: the target point of each alignment, the glide on game time,
// mirroring, and following a target that moves.
#include "src/services/Tutorials/Indicator.h"

#include <gtest/gtest.h>

#include "tests/services/Tutorials/OverlayWorld.h"

namespace {

using namespace tutorialtest;
using Tutorials::TargetAlign;

class IndicatorTest : public OverlayWorld {
protected:
    Vector3 Position() const { return indicator->GetTransform()->Position(); }
    Vector3 Scale() const { return indicator->GetTransform()->LocalScale(); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(IndicatorTest, JumpsToTheAlignedPointOfTheTargetPlusTheOffset) {
    // The target covers pixels (200, 300) to (300, 350); the offset is (3, -4).
    struct Case {
        TargetAlign align;
        Vector3 expected;
    };
    const Case cases[] = {
        {TargetAlign::Center, {253, 321, 0}},     {TargetAlign::TopLeft, {203, 346, 0}},
        {TargetAlign::TopRight, {303, 346, 0}},   {TargetAlign::BottomLeft, {203, 296, 0}},
        {TargetAlign::BottomRight, {303, 296, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        indicator->SetIndicator(target, c.align, {3, -4}, false);
        EXPECT_FALSE(indicator->IsMoving());
        Step(4);
        EXPECT_FALSE(indicator->IsMoving());
        ExpectNear(Position(), c.expected);
        // Asked again for the point it stands on, the pointer does not glide.
        indicator->SetIndicator(target, c.align, {3, -4}, false);
        Step(1);
        EXPECT_FALSE(indicator->IsMoving());
    }
    indicator->SetIndicator(target, TargetAlign::TopLeft, {0, 0}, true);
    ExpectNear(Position(), {200, 350, 0});
    EXPECT_FALSE(indicator->IsMoving());
}

TEST_F(IndicatorTest, GlidesAlongTheEaseCurveAndCountsAsMovingOnlyOnceAdvanced) {
    indicator->SetIndicator(target, TargetAlign::BottomLeft, {0, 0}, true);  // at (200, 300)
    target->SetAnchoredPosition({600, 700});
    Step();  // follows: the resting pointer jumps to (600, 700)
    ExpectNear(Position(), {600, 700, 0});

    indicator->SetIndicator(target, TargetAlign::TopRight, {0, 0}, false);  // to (700, 750)
    EXPECT_FALSE(indicator->IsMoving()) << "set up but not advanced";
    EXPECT_FALSE(overlay->IsRunning());
    ExpectNear(Position(), {600, 700, 0});
    Step(2);
    EXPECT_TRUE(indicator->IsMoving());
    EXPECT_TRUE(overlay->IsRunning());
    ExpectNear(Position(), {650, 725, 0});
    Step(2);
    EXPECT_FALSE(indicator->IsMoving());
    ExpectNear(Position(), {700, 750, 0});

    // At game speed 2 the glide takes half the frames.
    BetterTimer::Timescale = 2.0f;
    indicator->SetIndicator(target, TargetAlign::BottomLeft, {0, 0}, false);
    Step(1);
    ExpectNear(Position(), {650, 725, 0});
    Step(1);
    EXPECT_FALSE(indicator->IsMoving());
    ExpectNear(Position(), {600, 700, 0});
}

TEST_F(IndicatorTest, FlipsAtOnceWhenRestingAndAlongTheGlideOtherwise) {
    indicator->SetIndicator(target, TargetAlign::Center, {0, 0}, true);
    indicator->SetIndicatorFlip(true, false);
    ExpectNear(Scale(), {-1, 1, 1});
    indicator->SetIndicatorFlip(false, true);
    ExpectNear(Scale(), {1, -1, 1});

    target->SetAnchoredPosition({600, 700});
    Step();
    indicator->SetIndicator(target, TargetAlign::BottomLeft, {0, 0}, false);
    indicator->SetIndicatorFlip(true, false);
    ExpectNear(Scale(), {1, -1, 1});  // the glide brings the new scale
    Step(2);
    ExpectNear(Scale(), {0, 0, 1});
    Step(2);
    ExpectNear(Scale(), {-1, 1, 1});
}

TEST_F(IndicatorTest, FollowsATargetThatMovesAUnitOrMore) {
    indicator->SetIndicator(target, TargetAlign::BottomLeft, {0, 0}, true);
    target->SetAnchoredPosition({200.9f, 300});
    Step();
    ExpectNear(Position(), {200, 300, 0});
    target->SetAnchoredPosition({201, 300});
    Step();
    ExpectNear(Position(), {201, 300, 0});

    // A gliding pointer lands on the new point in its next step.
    indicator->SetIndicator(target, TargetAlign::TopRight, {0, 0}, false);  // to (301, 350)
    Step(1);
    EXPECT_TRUE(indicator->IsMoving());
    target->SetAnchoredPosition({800, 900});
    Step(1);
    EXPECT_FALSE(indicator->IsMoving());
    ExpectNear(Position(), {900, 950, 0});
}

}  // namespace
