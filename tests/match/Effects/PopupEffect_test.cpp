// Floating texts: the text pool places a text under its parent at the anchored position; it
// rises over its lifetime, fades in its second half and returns to its pool by itself, and the
// next text reuses it from the start.
#include <gtest/gtest.h>

#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"
#include "src/match/Effects/PopupEffect.h"
#include "tests/match/Bodies/BodiesWorld.h"

namespace {

using bodytests::BodiesWorld;

class PopupEffectTest : public BodiesWorld {};

TEST_F(PopupEffectTest, ATextRisesFadesAndReturnsToItsPool) {
    engine::SceneObject* parent = engine::UI::CreateElementAt("Effects", nullptr, {0, 0}, {270, 480});
    const engine::Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    PopupEffect* text = PoolsManager::TextEffectPool()->Get(engine::RectOf(parent), {10, 20}, "+ 7", gold);
    ASSERT_NE(text, nullptr);
    engine::RectNode* rect = engine::RectOf(text);
    EXPECT_EQ(rect->Parent(), parent->GetTransform());
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(10, 20));
    EXPECT_EQ(text->Label()->Text(), "+ 7");
    EXPECT_TRUE(text->GetSceneObject()->ActiveInHierarchy());

    struct Case {
        int frames;  // of 0.25 s each, from the trigger
        float y, alpha;
    };
    int done = 0;
    for (const Case& c : {Case{1, 30.0f, 1.0f}, Case{2, 40.0f, 1.0f}, Case{3, 50.0f, 0.5f}}) {
        Step(c.frames - done, 0.25f);
        done = c.frames;
        EXPECT_NEAR(rect->AnchoredPosition().y, c.y, 1e-3f) << "after " << c.frames;
        EXPECT_NEAR(text->Label()->GetColor().a, c.alpha, 1e-3f) << "after " << c.frames;
    }
    Step(1, 0.25f);
    EXPECT_FALSE(text->IsInUse());
    EXPECT_FALSE(text->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(PoolsManager::TextEffectPool()->CountInactive(), 1);

    PopupEffect* next = PoolsManager::TextEffectPool()->Get(engine::RectOf(parent), {0, 0}, "12", gold);
    EXPECT_EQ(next, text);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, 0));
    EXPECT_NEAR(next->Label()->GetColor().a, 1.0f, 1e-6f) << "starts opaque again";
}

}  // namespace
