// Restarting an interface animation: back to the first state with its time-0 events, or the
// current state from its start.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/AnimatorControl.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using AnimatorControls = testsupport::HeadlessWorld;

// Drives a two-state controller from Closed to Open with a bool parameter, then starts it again in
// two ways. Restart goes back to the first state, clears the parameter and runs the time-0 event;
// ReplayCurrentState keeps the state and the parameter and only rewinds the time.
TEST_F(AnimatorControls, RestartAndReplay) {
    int opened = 0;
    auto controller = std::make_shared<engine::AnimatorController>();
    int show = engine::Animator::StringToHash("Show");
    controller->states = {
        {"Closed", "Out", 0.5f, false, {{0.0f, "", [&] { ++opened; }}}},
        {"Open", "In", 1.0f, false, {}},
    };
    controller->transitions = {{"Closed", "Open", {{show, true}}}};
    auto* animator = engine::SceneObject::Create("popup")->AddComponent<engine::Animator>();
    animator->SetController(controller);

    animator->SetBool(show, true);
    Step(10);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    // IsPlaying goes by the second name in the state's entry, "In", while IsName goes by the
    // first, "Open".
    EXPECT_TRUE(engine::AnimatorControl::IsPlaying(*animator, "In"));
    Step(60);
    EXPECT_FALSE(engine::AnimatorControl::IsPlaying(*animator, "In")) << "reached its end";

    // Cleared so that the count of 1 below can come from Restart alone.
    opened = 0;
    engine::AnimatorControl::Restart(*animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Closed"));
    EXPECT_FALSE(animator->GetBool(show)) << "parameters start afresh";
    EXPECT_EQ(opened, 1) << "the first state's time-0 event runs";

    // Restart cleared the parameter, so Open is reached again only after it is set once more.
    animator->SetBool(show, true);
    Step(30);
    engine::AnimatorControl::ReplayCurrentState(*animator);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_TRUE(animator->GetBool(show));
}

}  // namespace
