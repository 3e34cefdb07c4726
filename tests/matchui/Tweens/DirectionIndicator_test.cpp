// The path arrows while a match plays: one more each 0.5 s step (frames of 0.25 s, below the
// engine's longest frame), a restart after the last, and the
// indicator switching itself off at its fourth restart.
#include <gtest/gtest.h>

#include <vector>

#include "src/matchui/Tweens/DirectionIndicator.h"
#include "tests/matchui/MatchUiWorld.h"

namespace {

class DirectionIndicatorTest : public matchuitests::MatchUiWorld {};

TEST_F(DirectionIndicatorTest, ThreeArrowsWithTheDefaults) {
    StartController();
    auto* object = engine::SceneObject::Create("Arrows");
    object->SetActive(false);
    std::vector<engine::SceneObject*> arrows;
    for (int i = 0; i < 3; ++i) {
        arrows.push_back(engine::SceneObject::Create("Arrow"));
        arrows.back()->GetTransform()->SetParent(object->GetTransform());
    }
    auto* indicator = object->AddComponent<DirectionIndicator>();
    object->SetActive(true);
    const auto shown = [&] {
        int count = 0;
        for (auto* arrow : arrows) count += arrow->ActiveSelf() ? 1 : 0;
        return count;
    };
    Step(1, 0.0f);
    EXPECT_EQ(shown(), 0);
    for (int pass = 0; pass < 4; ++pass) {
        for (int arrow = 1; arrow <= 3; ++arrow) {
            Step(2, 0.25f);
            EXPECT_EQ(shown(), arrow) << "pass " << pass;
        }
        Step(2, 0.25f);
        if (pass < 3) {
            EXPECT_EQ(shown(), 0) << "restart " << pass + 1;
        }
    }
    EXPECT_FALSE(object->ActiveSelf()) << "off at the 4th restart";
    EXPECT_EQ(indicator->Step(), 0);
}

}  // namespace
