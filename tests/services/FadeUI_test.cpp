// Tests of the transition cover: each cover type's fast and running fades on game time, the
// state machine cover that waits for its tagged states, Cancel, and the lookup of the cover.
#include "src/services/FadeUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "src/core/BetterTimer.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using FadeType = FadeUI::FadeType;

// Screen height in pixels set by the fixture. The slide tests express every vertical offset as a
// multiple of it, so 0.2 of the way off is 200.
constexpr float H = 1000.0f;

// Records what the custom hooks receive.
class RecordingCover : public FadeUI {
public:
    // With frames of 0.1 s this duration gives progress steps of 0.1 / 0.25 = 0.4, which never
    // land exactly on 1 and so show whether the progress is clamped.
    RecordingCover() : FadeUI(FadeType::CustomTransition, 0.25f) {}
    std::vector<std::string> calls;
    std::vector<float> inFlow, outFlow;

protected:
    void CustomFadeIn(bool fast) override { calls.push_back(fast ? "in fast" : "in"); }
    void CustomFadeOut(bool fast) override { calls.push_back(fast ? "out fast" : "out"); }
    void CustomFadeInFlow(float t) override { inFlow.push_back(t); }
    void CustomFadeOutFlow(float t) override { outFlow.push_back(t); }
};

// Out -> FadingIn -> In -> FadingOut -> Out, with the break booleans jumping straight to the end.
std::shared_ptr<engine::AnimatorController> CoverMachine(float fadeLength) {
    // Each state lists its name, its tag, its length in seconds and whether it loops. Only the two
    // resting states carry a tag, Out or In, and those tags are what the cover waits for; the
    // moving states have none.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Hidden", "Out", 1.0f, true, {}},
                          {"FadingIn", "", fadeLength, false, {}},
                          {"Covered", "In", 1.0f, true, {}},
                          {"FadingOut", "", fadeLength, false, {}}};
    // A transition with a condition fires as soon as its boolean is set, while the unconditional
    // ones wait for the end of their state, so fadeLength sets how long a running fade takes. An
    // empty source name means any state, which lets the break booleans work from the middle of a
    // fade.
    controller->transitions = {
        {"Hidden", "FadingIn", {{FadeUI::KEY_FadeIn, true}}, false, 1.0f},
        {"FadingIn", "Covered", {}, true, 1.0f},
        {"Covered", "FadingOut", {{FadeUI::KEY_FadeOut, true}}, false, 1.0f},
        {"FadingOut", "Hidden", {}, true, 1.0f},
        {"", "Covered", {{FadeUI::KEY_FadeInBreak, true}}, false, 1.0f},
        {"", "Hidden", {{FadeUI::KEY_FadeOutBreak, true}}, false, 1.0f},
    };
    // These literals have to match the FadeUI::KEY_ constants used in the conditions above, or the
    // cover would set parameters that no transition reads.
    controller->boolParameters = {"FadeIn", "FadeOut", "FadeInBreak", "FadeOutBreak"};
    return controller;
}

// The cover is reached through static FadeUI calls, and the time scale and screen size are static
// as well, so set-up and tear-down put them back to keep one test from changing the timing of
// another.
class FadeUITest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        BetterTimer::Timescale = 1.0f;
        engine::Screen::SetSize(540, static_cast<int>(H));
        Step();  // a frame time for fades started between frames
    }
    void TearDown() override {
        BetterTimer::Timescale = 1.0f;
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    // Builds a cover whose starting values are all distinctive: half-transparent colour, disabled
    // image and uneven offsets. A test can then tell a value the fade wrote from one it left
    // alone. The image is finished before FadeUI is added, because the cover captures the image's
    // colour when it is validated.
    FadeUI* MakeCover(FadeType type, float time, engine::Color color = {0.1f, 0.2f, 0.3f, 0.5f}) {
        auto* object = engine::SceneObject::CreateWithTransform<engine::RectNode>("cover");
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor(color);
        image->SetEnabled(false);
        Rect(image)->SetOffsetMin({12.0f, 34.0f});
        Rect(image)->SetOffsetMax({-12.0f, -34.0f});
        return object->AddComponent<FadeUI>(type, time);
    }
    static engine::RectNode* Rect(engine::Image* image) { return image->GetRectNode(); }
    // Frames until the running fade has ended, WaitForFade included.
    int FramesUntilDone(int limit = 500) {
        // The limit keeps a fade that never ends from hanging the run; the caller then gets 500
        // back and its upper bound fails.
        int frames = 0;
        while (FadeUI::IsFading() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(FadeUITest, WithoutCoverNothingHappens) {
    EXPECT_FALSE(FadeUI::IsOn());
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_EQ(FadeUI::GetFadeTime(), 0.0f);
    // No cover exists yet, so these static calls must all do nothing. They come before MakeCover
    // on purpose, as a later FadeIn would find the cover.
    FadeUI::Cancel(true);
    FadeUI::FadeIn(false);
    FadeUI::FadeOut(true);
    EXPECT_FALSE(FadeUI::IsOn());

    FadeUI* cover = MakeCover(FadeType::Alpha, 0.5f);
    // The image is enabled by hand, which would make an alpha cover count as on if it were known.
    // IsOn stays false, and Cancel leaves the image enabled, because neither of them searches for
    // a cover.
    cover->Image()->SetEnabled(true);
    EXPECT_FALSE(FadeUI::IsOn()) << "only FadeIn or FadeOut look the cover up";
    FadeUI::Cancel(false);
    EXPECT_TRUE(cover->Image()->Enabled()) << "Cancel does not look it up either";
}

TEST_F(FadeUITest, AlphaFadesOnGameTimeAndClampsItsAlpha) {
    FadeUI* cover = MakeCover(FadeType::Alpha, 0.5f);
    FadeUI::FadeIn(false);
    EXPECT_EQ(FadeUI::GetFadeTime(), 0.5f);
    EXPECT_TRUE(FadeUI::IsFading());
    EXPECT_TRUE(FadeUI::IsOn());
    EXPECT_TRUE(cover->Image()->Enabled());
    // The fade advances by one frame time inside the FadeIn call itself: (1/60) / 0.5 gives an
    // alpha of about 0.033 before any step.
    EXPECT_NEAR(cover->Image()->GetColor().a, (1.0f / 60.0f) / 0.5f, 1e-5f) << "the first frame already moves";
    EXPECT_FLOAT_EQ(cover->Image()->GetColor().r, 0.1f) << "only alpha changes";
    // The frame counted by the call plus these 14 make 15 frames, or 0.25 s, which is half of the
    // 0.5 s fade.
    Step(14);
    EXPECT_NEAR(cover->Image()->GetColor().a, 0.5f, 1e-4f);
    // About 15 frames remain of the 30. The range leaves room for rounding of the summed frame
    // times and for the frame in which the routine notices the end.
    const int frames = FramesUntilDone();
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(cover->Image()->GetColor().a, 1.0f);

    // Speed factor 2: the same fade takes half the frames.
    BetterTimer::Timescale = 2.0f;
    FadeUI::FadeOut(false);
    // One frame now counts as 2/60 s, so the first step takes 0.0667 off and leaves an alpha of
    // about 0.933.
    EXPECT_NEAR(cover->Image()->GetColor().a, 1.0f - (2.0f / 60.0f) / 0.5f, 1e-5f);
    const int outFrames = FramesUntilDone();
    EXPECT_GE(outFrames, 14) << "half of the 30 frames the fade-in took";
    EXPECT_LE(outFrames, 16);
    EXPECT_EQ(cover->Image()->GetColor().a, 0.0f);
    EXPECT_FALSE(cover->Image()->Enabled()) << "the end of a fade-out disables the image";
    EXPECT_FALSE(FadeUI::IsOn());
}

TEST_F(FadeUITest, FastFadesSetTheEndStateOfEachType) {
    struct Case {
        FadeType type;
        float onOffset, offOffset;
    };
    // The alpha cover never moves, so its lower offset stays at the 34 given by MakeCover. The
    // sliding covers rest at 0 when on and sit one screen height away when off, upwards or
    // downwards by their type.
    const Case cases[] = {{FadeType::Alpha, 34.0f, 34.0f},
                          {FadeType::Poisition_Up, 0.0f, H},
                          {FadeType::Poisition_Down, 0.0f, -H}};
    for (const Case& c : cases) {
        // Removes the cover of the previous case, so that the static lookup can only find the one
        // made next.
        engine::Runtime::Reset();
        FadeUI* cover = MakeCover(c.type, 1.0f);
        FadeUI::FadeIn(true);
        EXPECT_FALSE(FadeUI::IsFading());
        EXPECT_TRUE(FadeUI::IsOn());
        EXPECT_EQ(Rect(cover->Image())->OffsetMin().y, c.onOffset);
        EXPECT_EQ(Rect(cover->Image())->OffsetMax().y, c.type == FadeType::Alpha ? -34.0f : c.onOffset);
        EXPECT_EQ(Rect(cover->Image())->OffsetMin().x, 12.0f) << "horizontal offsets are kept";
        // Only the alpha type writes the colour; the slides keep the 0.5 they were built with,
        // both on and off.
        EXPECT_EQ(cover->Image()->GetColor().a, c.type == FadeType::Alpha ? 1.0f : 0.5f);
        FadeUI::FadeOut(true);
        EXPECT_FALSE(FadeUI::IsOn());
        EXPECT_EQ(Rect(cover->Image())->OffsetMin().y, c.offOffset);
        EXPECT_EQ(cover->Image()->GetColor().a, c.type == FadeType::Alpha ? 0.0f : 0.5f);
    }
}

TEST_F(FadeUITest, SlidesOvershootByTheLastFramesTravel) {
    FadeUI* cover = MakeCover(FadeType::Poisition_Up, 0.25f);
    FadeUI::FadeIn(false);  // starts above the screen
    // After the first frame p is (1/60) / 0.25 = 0.0667, so the cover is still 0.933 of the
    // height, about 933, above its rest position.
    EXPECT_NEAR(Rect(cover->Image())->OffsetMin().y, (1.0f - (1.0f / 60.0f) / 0.25f) * H, 1e-2f);
    FramesUntilDone();
    // 0.1 s frames reach 0.3 s of a 0.25 s slide: p = 1.2.
    engine::Runtime::Reset();
    // Sets the current frame time to 0.1 s before the fade starts, because FadeIn uses the frame
    // time of the last step for its first movement.
    Step(1, 0.1f);
    cover = MakeCover(FadeType::Poisition_Down, 0.25f);
    FadeUI::FadeIn(false);
    // The call has moved the slide by p = 0.1 / 0.25 = 0.4, which leaves (1 - 0.4) x -1000 = -600.
    EXPECT_NEAR(Rect(cover->Image())->OffsetMax().y, -0.6f * H, 1e-2f);
    // The call already counted 0.1 s, so the next frames bring the sum to 0.2 s and then 0.3 s.
    // Slides do not clamp p, so the last position written is the one for p = 1.2.
    runner->Step(3, 0.1f);
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_NEAR(Rect(cover->Image())->OffsetMin().y, 0.2f * H, 1e-2f) << "(1 - 1.2) x -H: just past the rest position";
    FadeUI::FadeOut(false);
    runner->Step(3, 0.1f);
    EXPECT_NEAR(Rect(cover->Image())->OffsetMin().y, -1.2f * H, 1e-2f) << "leaves downwards, past the screen edge";
    EXPECT_FALSE(cover->Image()->Enabled());
}

TEST_F(FadeUITest, AnimationCoverWaitsForItsTaggedStateAndItsTime) {
    auto* cover = MakeCover(FadeType::Animation, 0.5f);
    auto* animator = cover->GetSceneObject()->AddComponent<engine::Animator>();
    animator->SetController(CoverMachine(0.8f));
    FadeUI::FadeIn(false);
    EXPECT_TRUE(animator->GetBool(FadeUI::KEY_FadeIn));
    EXPECT_FALSE(animator->GetBool(FadeUI::KEY_FadeInBreak));
    // The booleans only take effect when the animator updates, so one frame is needed before it
    // leaves the state tagged Out.
    Step();
    EXPECT_TRUE(FadeUI::IsOn()) << "on as soon as it left the state tagged Out";
    const int frames = FramesUntilDone();
    // 0.8 s are 48 frames, and one was already stepped above, hence the lower bound of 47. Ending
    // with the 0.5 s fade time would give about 30.
    EXPECT_GE(frames, 47) << "the state machine needs 0.8 s, longer than the fade time";
    EXPECT_LE(frames, 51);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("In"));

    // A quick state machine: the fade still lasts its full time.
    animator->SetController(CoverMachine(0.1f));
    // The replaced controller starts over, so it is put into Covered by hand; the fade-out
    // transition starts from that state only.
    animator->Play("Covered");
    FadeUI::FadeOut(false);
    EXPECT_TRUE(animator->GetBool(FadeUI::KEY_FadeOut));
    const int outFrames = FramesUntilDone();
    // This machine is done after about 6 frames, while the 0.5 s fade time takes 30, so the range
    // shows that the longer of the two decides.
    EXPECT_GE(outFrames, 29);
    EXPECT_LE(outFrames, 32);
    EXPECT_FALSE(FadeUI::IsOn());

    FadeUI::FadeIn(true);
    EXPECT_TRUE(animator->GetBool(FadeUI::KEY_FadeInBreak));
    EXPECT_FALSE(animator->GetBool(FadeUI::KEY_FadeIn));
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("In"));
    // The opposite break boolean has to be cleared here. Both break transitions start from any
    // state, so with both set the machine would have two targets at once.
    FadeUI::FadeOut(true);
    EXPECT_TRUE(animator->GetBool(FadeUI::KEY_FadeOutBreak));
    EXPECT_FALSE(animator->GetBool(FadeUI::KEY_FadeInBreak));
}

TEST_F(FadeUITest, CustomTransitionHandsTheProgressToTheDerivedCover) {
    auto* cover = engine::SceneObject::Create("custom")->AddComponent<RecordingCover>();
    runner->Step(1, 0.1f);
    FadeUI::FadeIn(false);
    // Progress reaches 0.4 in the call and 0.8 and 1.2 in the next two frames. The spare frames
    // let the fade end and would expose a flow call made after that.
    runner->Step(4, 0.1f);
    FadeUI::FadeOut(false);
    runner->Step(4, 0.1f);
    FadeUI::FadeIn(true);
    FadeUI::FadeOut(true);
    EXPECT_EQ(cover->calls, (std::vector<std::string>{"in", "out", "in fast", "out fast"}));
    // The sizes are read after the two fast fades, so they also show that a fast fade sends no
    // progress. They are asserted because the lines below index into the vectors.
    ASSERT_EQ(cover->inFlow.size(), 3u);
    EXPECT_NEAR(cover->inFlow[0], 0.4f, 1e-5f);
    EXPECT_NEAR(cover->inFlow[2], 1.2f, 1e-5f) << "custom progress is not clamped";
    ASSERT_EQ(cover->outFlow.size(), 3u);
    // The fade-out hands over 1 - p, falling through 0.6 and 0.2 to -0.2, so a derived cover can
    // use the same value as its amount of cover in both directions.
    EXPECT_NEAR(cover->outFlow[0], 0.6f, 1e-5f);
    EXPECT_NEAR(cover->outFlow[2], -0.2f, 1e-5f);
}

TEST_F(FadeUITest, CancelStopsTheFadeAndJumps) {
    FadeUI* cover = MakeCover(FadeType::Alpha, 1.0f);
    FadeUI::FadeIn(false);
    Step(10);
    // The argument picks the end state to jump to, false for hidden and true for covered, whatever
    // direction the stopped fade had.
    FadeUI::Cancel(false);
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_FALSE(FadeUI::IsOn());
    Step(5);
    EXPECT_EQ(cover->Image()->GetColor().a, 0.0f) << "the stopped fade writes nothing more";

    // Cancelling a running fade-out with true ends covered, which shows that the argument wins
    // over the fade's own direction.
    FadeUI::FadeOut(false);
    FadeUI::Cancel(true);
    EXPECT_TRUE(FadeUI::IsOn());
    EXPECT_EQ(cover->Image()->GetColor().a, 1.0f);
}

TEST_F(FadeUITest, WaitForFadeEndsOnTheFirstFrameWithoutFade) {
    // An empty component whose only purpose is to own the routines started below.
    struct Waiter : engine::Component {};
    auto* waiter = engine::SceneObject::Create("waiter")->AddComponent<Waiter>();
    auto idle = waiter->StartRoutine(FadeUI::WaitForFade());
    EXPECT_TRUE(idle.IsDone()) << "no fade: at once";

    MakeCover(FadeType::Alpha, 0.1f);
    FadeUI::FadeIn(false);
    auto waiting = waiter->StartRoutine(FadeUI::WaitForFade());
    int frames = 0;
    // A 0.1 s fade takes 6 frames. As long as the waiter is not done a fade must still be running,
    // so the check inside the loop catches a wait that lasts even one frame too long.
    while (!waiting.IsDone() && frames < 100) {
        Step();
        ++frames;
        if (!waiting.IsDone()) {
            EXPECT_TRUE(FadeUI::IsFading());
        }
    }
    EXPECT_FALSE(FadeUI::IsFading());
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
}

TEST_F(FadeUITest, DestroyedCoverIsLookedUpAgain) {
    FadeUI* first = MakeCover(FadeType::Alpha, 0.5f);
    FadeUI::FadeIn(true);
    engine::Destroy(first->GetSceneObject());
    Step();
    EXPECT_FALSE(FadeUI::IsOn());
    // The second cover has another type and another object, so the fade can only reach it if the
    // static reference to the destroyed cover was given up.
    FadeUI* second = MakeCover(FadeType::Poisition_Up, 0.5f);
    FadeUI::FadeIn(true);
    EXPECT_TRUE(FadeUI::IsOn());
    EXPECT_TRUE(second->Image()->Enabled());
    EXPECT_EQ(second->GetColor().a, 0.5f) << "the new cover's colour was captured at validation";
}

TEST_F(FadeUITest, NoneTypeIsNeverOn) {
    FadeUI* cover = MakeCover(FadeType::None, 0.5f);
    FadeUI::FadeIn(false);
    EXPECT_FALSE(FadeUI::IsFading()) << "None always takes the fast path";
    EXPECT_FALSE(FadeUI::IsOn());
    EXPECT_FALSE(cover->Image()->Enabled());
}

TEST_F(FadeUITest, TypeOutsideTheEnumerationFailsWithoutLeavingAFadeBehind) {
    testsupport::LogCapture log;
    // A value outside the enumeration can be cast in from stored data or code, so both the running
    // and the fast path have to reject it. Both throw to the caller, since the first step runs
    // inside the call.
    FadeUI* cover = MakeCover(static_cast<FadeType>(9), 0.5f);
    EXPECT_THROW(FadeUI::FadeIn(false), std::out_of_range);
    EXPECT_THROW(FadeUI::FadeOut(true), std::out_of_range);
    EXPECT_FALSE(FadeUI::IsFading());

    cover->SetFadeType(FadeType::Alpha);
    FadeUI::FadeIn(false);
    // The type turns invalid while a valid fade is already running. The failure now happens in a
    // later frame with no caller to catch it, so it shows up as a logged exception, and the fade
    // must still count as ended.
    cover->SetFadeType(static_cast<FadeType>(-1));
    Step();
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Exception, "_fadeType"));
    EXPECT_FALSE(FadeUI::IsFading()) << "a failed fade never keeps WaitForFade waiting";
}

}  // namespace
