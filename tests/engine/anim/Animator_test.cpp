// The animation state machine: bool parameters, state tags, exit-time transitions, events,
// speed, restart and sampling at time 0.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// The shape of a transition cover: Out -> FadingIn -> In -> FadingOut -> Out.
std::shared_ptr<engine::AnimatorController> CoverController(int* eventCount) {
    // The event lambda below keeps the raw eventCount pointer, so the caller's counter must
    // outlive every frame the animator may still run.
    auto controller = std::make_shared<engine::AnimatorController>();
    int fadeIn = engine::Animator::StringToHash("FadeIn");
    int fadeOut = engine::Animator::StringToHash("FadeOut");
    int inBreak = engine::Animator::StringToHash("FadeInBreak");
    // Only the two resting states carry a tag; the fading ones have an empty tag and are
    // recognised by name in the tests.
    controller->states = {
        {"Out", "Out", 0.0f, false, {}},
        {"FadingIn", "", 0.5f, false, {{0.25f, "", [eventCount] { ++*eventCount; }}}},
        {"In", "In", 0.0f, false, {}},
        {"FadingOut", "", 0.5f, false, {}},
    };
    // A row with conditions fires on its parameter; a row with true and 1.0f waits for the end of
    // its state. An empty source name matches whichever state is current.
    controller->transitions = {
        {"Out", "FadingIn", {{fadeIn, true}}},
        {"FadingIn", "In", {}, true, 1.0f},
        {"In", "FadingOut", {{fadeOut, true}}},
        {"FadingOut", "Out", {}, true, 1.0f},
        {"", "In", {{inBreak, true}}},
    };
    return controller;
}

using Animators = testsupport::HeadlessWorld;

TEST_F(Animators, BoolParametersDriveStatesAndTags) {
    int events = 0;
    auto* animator = engine::SceneObject::Create("cover")->AddComponent<engine::Animator>();
    animator->SetController(CoverController(&events));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Out"));

    animator->SetBool("FadeIn", true);
    Step(1, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FadingIn"));
    animator->SetBool("FadeIn", false);
    // Counting the entry frame or not, state time is now 0.3 or 0.4 s: past the event at 0.25 s,
    // short of the end at 0.5 s.
    Step(3, 0.1f);
    EXPECT_EQ(events, 1) << "the event at 0.25 s fired once";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FadingIn"));
    Step(2, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("In")) << "left at its exit time";

    animator->SetBool("FadeOut", true);
    // At normal speed the three frames below would give at most 0.4 s and leave the state in
    // FadingOut; doubled, they give at least 0.6 s.
    animator->SetSpeed(2.0f);
    Step(1, 0.1f);
    animator->SetBool("FadeOut", false);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("FadingOut"));
    Step(3, 0.1f);  // 0.5 s of state time at double speed
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Out"));
}

TEST_F(Animators, AnyStateTransitionRestartAndSampling) {
    int events = 0;
    auto* animator = engine::SceneObject::Create("cover")->AddComponent<engine::Animator>();
    animator->SetController(CoverController(&events));
    animator->SetBool("FadeInBreak", true);
    animator->Advance(0.0f);  // sampling at time 0 runs the due transition
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("In"));
    // Taking a transition does not consume the bool that caused it.
    EXPECT_TRUE(animator->GetBool("FadeInBreak"));
    animator->Rebind();
    // Rebind must clear the parameters too, or the any-state row would lead straight back to In at
    // the next advance.
    EXPECT_FALSE(animator->GetBool("FadeInBreak"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("Out"));
    // The second argument is a fraction of the state's length: 0.5 of 0.5 s starts it at 0.25 s.
    animator->Play("FadingIn", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

}  // namespace
