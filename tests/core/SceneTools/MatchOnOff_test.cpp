// The on/off mirror: the target follows the component's enabled state.
#include "src/core/SceneTools/MatchOnOff.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;

// Takes a component on a holder object through enabling, disabling and holder deactivation, and
// checks after each change that a separate target object's own active flag follows.
class MatchOnOffTest : public testsupport::HeadlessWorld {};

TEST_F(MatchOnOffTest, MirrorsItsEnabledStateOntoTheTarget) {
    SceneObject* target = SceneObject::Create("Target");
    target->SetActive(false);
    SceneObject* holder = SceneObject::Create("Holder");
    // The holder stays off until the target is assigned, so the first switch-on below already has
    // an object to act on.
    holder->SetActive(false);
    auto* mirror = holder->AddComponent<MatchOnOff>();
    mirror->SetTarget(target);
    holder->SetActive(true);
    EXPECT_TRUE(target->ActiveSelf());
    mirror->SetEnabled(false);
    EXPECT_FALSE(target->ActiveSelf());
    mirror->SetEnabled(true);
    EXPECT_TRUE(target->ActiveSelf());
    holder->SetActive(false);
    EXPECT_FALSE(target->ActiveSelf());
    mirror->SetTarget(nullptr);
    holder->SetActive(true);  // no target: nothing to switch
    EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
