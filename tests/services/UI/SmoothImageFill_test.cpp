// Tests of the easing fill: the start fill, targets clamped to [0, 1], a fixed speed on game
// time that never overshoots, and the tolerance within which nothing moves.
#include "src/services/UI/SmoothImageFill.h"

#include <gtest/gtest.h>

#include "tests/services/UI/UIWorld.h"

namespace {

class SmoothImageFillTest : public testsupport::UIWorld {
protected:
    SmoothImageFill* MakeFill(float startFill, float speed) {
        auto* object = MakeElement("bar");
        image = object->AddComponent<engine::Image>();
        object->SetActive(false);
        auto* fill = object->AddComponent<SmoothImageFill>();
        fill->SetImage(image);
        fill->SetStartFill(startFill);
        fill->SetFillSpeed(speed);
        object->SetActive(true);
        return fill;
    }

    engine::Image* image = nullptr;
};

TEST_F(SmoothImageFillTest, StartsAtTheStartFillAndStaysThere) {
    auto* fill = MakeFill(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(fill->Target(), 0.25f);
    Step(10);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(SmoothImageFillTest, TargetsOutsideTheRangeAimAtItsEdgeWithoutOvershoot) {
    struct Case {
        float target, aim;
    };
    const Case cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.7f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // 3 per second: 0.03 a frame, so the last step would pass the target without the stop.
        auto* fill = MakeFill(0.5f, 3.0f);
        fill->SetTarget(c.target);
        EXPECT_FLOAT_EQ(fill->Target(), c.aim);
        float previous = image->FillAmount();
        const float direction = c.aim > previous ? 1.0f : -1.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            const float now = image->FillAmount();
            EXPECT_GE((now - previous) * direction, 0.0f);  // monotonic
            EXPECT_LE((now - c.aim) * direction, 0.0f);     // never past the aim
            previous = now;
        }
        EXPECT_FLOAT_EQ(image->FillAmount(), c.aim);
    }
}

TEST_F(SmoothImageFillTest, MovesAtItsSpeedOnGameTime) {
    auto* fill = MakeFill(0.0f, 1.0f);
    fill->SetTarget(1.0f);
    Step(10);
    EXPECT_NEAR(image->FillAmount(), 0.1f, 1e-5f);
    BetterTimer::Timescale = 0.0f;
    Step(10);
    EXPECT_NEAR(image->FillAmount(), 0.1f, 1e-5f);
    BetterTimer::Timescale = 2.0f;
    Step(10);
    EXPECT_NEAR(image->FillAmount(), 0.3f, 1e-5f);
}

TEST_F(SmoothImageFillTest, WithinTheToleranceNothingChanges) {
    auto* fill = MakeFill(0.5f, 1.0f);
    fill->SetTarget(0.50005f);
    Step(5);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
}

}  // namespace
