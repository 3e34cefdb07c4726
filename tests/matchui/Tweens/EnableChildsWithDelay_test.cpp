// Children revealed one by one after the start delay, the excluded one left hidden, and the
// sound each shown child plays.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/matchui/Tweens/EnableChildsWithDelay.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Checks the choice of sound as a pure function, then the reveal sequence against stepped time.
// Activating the parent drives the sequence: the children are hidden at once, and each wait that
// runs out shows the next child that is not excluded.
TEST(EnableChildsWithDelayClips, TheNthShownChildPlaysEntryNWhileTheListIsLongerElseEntryZero) {
    const std::vector<std::string> clips{"a", "b"};
    // With two entries, only index 1 lies inside the list; the second and third child would need
    // entries 2 and 3, so both take entry 0.
    EXPECT_EQ(EnableChildsWithDelay::ClipFor(1, clips), "b");
    EXPECT_EQ(EnableChildsWithDelay::ClipFor(2, clips), "a");
    EXPECT_EQ(EnableChildsWithDelay::ClipFor(3, clips), "a");
    EXPECT_EQ(EnableChildsWithDelay::ClipFor(1, {}), "");
}

class EnableChildsWithDelayTest : public testsupport::HeadlessWorld {};

TEST_F(EnableChildsWithDelayTest, RevealsInOrderAfterTheStartDelayAndPassesOverTheExcluded) {
    auto* object = engine::SceneObject::Create("List");
    object->SetActive(false);
    std::vector<engine::SceneObject*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(engine::SceneObject::Create("Child"));
        children.back()->GetTransform()->SetParent(object->GetTransform());
    }
    auto* reveal = object->AddComponent<EnableChildsWithDelay>();
    // Both delays are whole multiples of the 0.125 s frame and exact in binary, so each wait ends
    // on a frame: children 0, 2 and 3 appear at 0.25, 0.375 and 0.5 s.
    reveal->_delayStart = 0.25f;
    reveal->_delayBetween = 0.125f;
    reveal->_excluded = children[1];
    object->SetActive(true);
    const auto shown = [&] {
        std::vector<bool> state;
        for (auto* child : children) state.push_back(child->ActiveSelf());
        return state;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    Step(1, 0.125f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    Step(1, 0.125f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // The excluded child costs no wait of its own: child 2 follows child 0 after a single delay.
    Step(1, 0.125f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
    Step(1, 0.125f);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(reveal->IsSequenceDone()) << "the last wait comes first";
    Step(1, 0.125f);
    EXPECT_TRUE(reveal->IsSequenceDone());

    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false})) << "each enable starts over";
}

}  // namespace
