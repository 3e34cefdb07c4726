// Tests of the tutorial overlay: setting up a step, waiting for the cover and the pointer to
// settle, the hint graphics once set up, and turning the overlay off.
#include "src/services/Tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include "tests/services/Tutorials/OverlayWorld.h"

namespace {

using namespace tutorialtest;
using Tutorials::Instructions;
using Tutorials::TargetAlign;

// Drives the overlay frame by frame and checks the cover, the pointer and the hint graphics along
// the way. RunInstructions acts on the cover at once, but the set-up callback and the hint
// graphics come in a later frame, once a cover fade is over, so the tests look both before and
// after stepping. The step built here is the common starting point; its callback raises a counter
// in the fixture that shows whether, and how often, set-up was reported.
class TutorialManagerTest : public OverlayWorld {
protected:
    // Asks for neither a cover fade nor a graphics move; a test that needs one switches it on in
    // its own copy.
    Instructions Step0() {
        Instructions step;
        step.FocusTarget = target;
        step.CoverOn = true;
        step.CoverMargin = 10.0f;
        step.CoverEdgeSoftness = 0.2f;
        step.IndicatorAlign = TargetAlign::TopRight;
        step.OnSetupDone = [this] { ++setupDone; };
        return step;
    }
    // Adds up over the steps of a test, so a second completed step makes it 2 unless the test
    // zeroes it in between.
    int setupDone = 0;
};

TEST_F(TutorialManagerTest, AStepWithoutFadeOrGlideSettlesAtTheNextFrame) {
    Instructions step = Step0();
    step.IndicatorFlipX = true;
    overlay->RunInstructions(step);
    EXPECT_TRUE(cover->IsOn());
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FLOAT_EQ(Visibility(), 1.0f);
    // The margin of 10 widens the target on all four sides: 200..300 by 300..350 becomes 190..310
    // by 290..360, which Fractions then divides by the screen size.
    ExpectRectNear(graphic->MaskRect(), Fractions(190, 290, 310, 360));
    EXPECT_EQ(indicator->GetTransform()->Position(), Vector3(300, 350, 0));
    EXPECT_EQ(indicator->GetTransform()->LocalScale(), Vector3(-1, 1, 1));
    EXPECT_TRUE(overlay->IsRunning());
    // Nothing is left to wait for, yet the report must not come from inside RunInstructions; it
    // belongs to the next frame.
    EXPECT_EQ(setupDone, 0);
    EXPECT_FALSE(graphics->IsOn());

    Step();
    EXPECT_EQ(setupDone, 1);
    EXPECT_TRUE(graphics->IsOn());
    EXPECT_FALSE(graphics->IsMoving()) << "GraphicsMove is off";
    EXPECT_TRUE(overlay->IsRunning()) << "the cover is on";
    // Further frames must not report the same step again.
    Step(3);
    EXPECT_EQ(setupDone, 1);

    // Taking the cover away at once, also without fade.
    step.CoverOn = false;
    overlay->RunInstructions(step);
    EXPECT_FALSE(cover->IsOn());
    Step();
    EXPECT_EQ(setupDone, 2);
    EXPECT_EQ(indicator->GetTransform()->Position(), Vector3(300, 350, 0)) << "the pointer goes to the target anyway";
}

TEST_F(TutorialManagerTest, SetUpWaitsForTheCoverFadeAndThenMovesTheGraphics) {
    Instructions step = Step0();
    step.FadeCover = true;
    step.GraphicsMove = true;
    step.GraphicsTarget = {80, 0, 0};
    step.GraphicsTargetLocal = true;
    overlay->RunInstructions(step);
    EXPECT_TRUE(cover->IsFading());
    // Three frames make 0.375 s, short of the 0.5 s fade, so set-up is still pending.
    Step(3);
    EXPECT_EQ(setupDone, 0);
    EXPECT_FALSE(graphics->IsOn());
    Step(1);  // the fade ends in this frame; the overlay sees it in this frame or the next
    Step(1);
    EXPECT_EQ(setupDone, 1);
    EXPECT_TRUE(graphics->IsOn());
    EXPECT_TRUE(graphics->IsMoving());
    Step(2);
    EXPECT_GT(graphics->GetTransform()->LocalPosition().x, 0.0f);

    // A new step calls the graphics home first.
    overlay->RunInstructions(Step0());
    // The new step has no graphics move of its own, so the movement seen here is the way back to
    // local zero.
    EXPECT_TRUE(graphics->IsMoving());
    Step(8);
    EXPECT_EQ(graphics->GetTransform()->LocalPosition(), Vector3(0.0f));
}

TEST_F(TutorialManagerTest, TurnOffTakesTheCoverAwayAtOnceOrFadesItAndHidesTheGraphics) {
    // Both modes run in one world, so the second pass also shows that a step can start again after
    // an instant turn-off.
    for (const bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "TurnOff(true)" : "TurnOff(false)");
        Instructions step = Step0();
        step.GraphicsMove = true;
        step.GraphicsTarget = {80, 0, 0};
        step.GraphicsTargetLocal = true;
        overlay->RunInstructions(step);
        Step(3);
        ASSERT_TRUE(graphics->IsOn());
        const Vector3 pointer = indicator->GetTransform()->Position();

        overlay->TurnOff(instant);
        EXPECT_FALSE(graphics->IsOn());
        EXPECT_EQ(graphics->GetTransform()->LocalPosition(), Vector3(0.0f));
        EXPECT_EQ(indicator->GetTransform()->Position(), pointer) << "the pointer is left where it is";
        EXPECT_EQ(cover->LastTarget(), nullptr);
        if (instant) {
            EXPECT_FALSE(cover->IsOn());
            EXPECT_FALSE(overlay->IsRunning());
        } else {
            EXPECT_TRUE(cover->IsFading());
            EXPECT_TRUE(overlay->IsRunning()) << "while the cover fades out";
            // Four frames of 0.125 s cover the whole 0.5 s fade.
            Step(4);
            EXPECT_FALSE(cover->IsOn());
            EXPECT_FALSE(overlay->IsRunning());
        }
    }
    // Turned off during a set-up, the step never reports.
    setupDone = 0;
    Instructions step = Step0();
    step.FadeCover = true;
    overlay->RunInstructions(step);
    overlay->TurnOff(true);
    // Six frames make 0.75 s, longer than the fade, so a set-up still pending would have reported
    // by now.
    Step(6);
    EXPECT_EQ(setupDone, 0);
    EXPECT_FALSE(overlay->IsRunning());
}

TEST_F(TutorialManagerTest, ASetUpCallbackMayRunTheNextStep) {
    int second = 0;
    Instructions next = Step0();
    next.IndicatorAlign = TargetAlign::BottomLeft;
    next.OnSetupDone = [&second] { ++second; };
    Instructions first = Step0();
    // The next step is captured by value, so the callback carries its own copy.
    first.OnSetupDone = [this, next] { overlay->RunInstructions(next); };
    overlay->RunInstructions(first);
    Step();
    // The callback has already moved the pointer to the target's bottom-left corner within this
    // frame. The overlay must not drop the step started there when the callback returns.
    EXPECT_EQ(indicator->GetTransform()->Position(), Vector3(200, 300, 0));
    Step();
    EXPECT_EQ(second, 1) << "the next step completes its own set-up";
}

TEST_F(TutorialManagerTest, WithoutAnyStepNothingRuns) {
    EXPECT_FALSE(overlay->IsRunning());
    // The pointer starts at (0, 0) and the target's centre is (250, 325), so there is a distance
    // left to glide.
    indicator->SetIndicator(target, TargetAlign::Center, {0, 0}, false);
    EXPECT_FALSE(overlay->IsRunning()) << "a glide set up but not advanced";
    Step();
    EXPECT_TRUE(overlay->IsRunning());
}

}  // namespace
