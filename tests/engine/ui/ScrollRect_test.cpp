// Scroll views: dragging within the view, clamped and elastic edges, coasting after release,
// axes switched off, and the normalized position.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::ScrollRect;
using engine::Vector2;
using uitest::UiWorld;

// A 400 x 400 view at the screen's bottom-left holding a 400 x 1000 list, top aligned.
class ScrollViews : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        engine::SceneObject* view = Element("view", nullptr, {0, 0}, {400, 400});
        view->AddComponent<engine::Image>();
        scroll = view->AddComponent<ScrollRect>();
        content = engine::RectOf(Element("content", view, {0, -600}, {400, 1000}));
        scroll->SetContent(content);
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    void DragBy(Vector2 from, Vector2 delta, int frames) {
        Press(from);
        MoveTo(from + Vector2(0, delta.y > 0 ? 20.0f : -20.0f));  // past the threshold: the drag starts here
        Vector2 start = from + Vector2(0, delta.y > 0 ? 20.0f : -20.0f);
        for (int i = 1; i <= frames; ++i) MoveTo(start + delta * (static_cast<float>(i) / frames));
    }

    ScrollRect* scroll = nullptr;
    engine::RectNode* content = nullptr;
};

TEST_F(ScrollViews, ClampedMovementStopsAtTheEdges) {
    scroll->SetMovementType(ScrollRect::ScrollBounds::Clamped);
    scroll->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    DragBy({200, 200}, {0, 100}, 2);
    Release({200, 320});
    EXPECT_FLOAT_EQ(ContentY(), -500.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 500.0f / 600.0f, 1e-5f);

    DragBy({200, 100}, {0, 900}, 3);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "the list's bottom meets the view's bottom";
    Release({200, 1020});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);

    DragBy({200, 300}, {0, -2000}, 3);
    Release({200, 0});
    EXPECT_FLOAT_EQ(ContentY(), -600.0f);
}

TEST_F(ScrollViews, ElasticMovementOverStretchesAndSpringsBack) {
    scroll->SetMovementType(ScrollRect::ScrollBounds::Elastic);
    scroll->SetInertia(false);
    DragBy({200, 300}, {0, -100}, 1);
    // Pulled 100 past the top: it moves (1 - 1 / (100 x 0.55 / 400 + 1)) x 400 of that.
    float stretch = (1.0f - 1.0f / (100.0f * 0.55f / 400.0f + 1.0f)) * 400.0f;
    EXPECT_NEAR(ContentY(), -600.0f - stretch, 1e-3f);
    Release({200, 180});
    Step(3);
    EXPECT_GT(ContentY(), -600.0f - stretch) << "springing back";
    EXPECT_LT(ContentY(), -600.0f);
    runner->RunFor(1.0f);
    EXPECT_NEAR(ContentY(), -600.0f, 0.01f);
    EXPECT_EQ(scroll->Velocity(), Vector2(0.0f));
}

TEST_F(ScrollViews, ReleasedContentCoastsAndSlowsDown) {
    content->SetSizeDelta({400, 100000});
    content->SetAnchoredPosition({0, -50000});
    scroll->SetMovementType(ScrollRect::ScrollBounds::Clamped);

    // Dragged at 600 units per second: the view learns the speed as it goes.
    DragBy({200, 100}, {0, 300}, 30);
    float dragged = scroll->Velocity().y;
    EXPECT_NEAR(dragged, 600.0f, 20.0f);
    Release({200, 420});
    float released = ContentY();

    // Left alone, the speed falls to the deceleration rate's share each second.
    scroll->SetVelocity({0, 600});
    Step(60);
    EXPECT_NEAR(scroll->Velocity().y, 600.0f * 0.135f, 1.0f);
    // It covered about the integral of 600 x 0.135^t over one second.
    float expected = 600.0f * (1.0f - 0.135f) / std::log(1.0f / 0.135f);
    EXPECT_NEAR(ContentY() - released, expected, 5.0f);

    runner->RunFor(5.0f);
    EXPECT_EQ(scroll->Velocity().y, 0.0f) << "it stops below 1 unit per second";

    scroll->SetInertia(false);
    scroll->SetVelocity({0, 600});
    float before = ContentY();
    Step(10);
    EXPECT_EQ(ContentY(), before);
}

TEST_F(ScrollViews, SwitchedOffAxesDoNotMove) {
    scroll->SetMovementType(ScrollRect::ScrollBounds::Unrestricted);
    scroll->SetInertia(false);
    scroll->SetHorizontal(false);
    Press({200, 200});
    MoveTo({230, 230});
    MoveTo({300, 330});
    Release({300, 330});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0, -500));

    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    Press({200, 200});
    MoveTo({230, 230});
    MoveTo({300, 330});
    Release({300, 330});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(70, -500));
}

TEST_F(ScrollViews, WheelScrollsTheViewUnderThePointer) {
    scroll->SetMovementType(ScrollRect::ScrollBounds::Clamped);
    scroll->SetScrollSensitivity(10);
    MoveTo({200, 200});
    engine::Input::AddScrollDelta({0, -3});  // the wheel turned toward the user: down the list
    Step();
    EXPECT_FLOAT_EQ(ContentY(), -570.0f);
    engine::Input::AddScrollDelta({0, 3});
    engine::Input::AddScrollDelta({0, 3});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), -600.0f) << "clamped at the top";
    MoveTo({600, 200});
    engine::Input::AddScrollDelta({0, -3});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), -600.0f) << "only the view under the pointer scrolls";
}

TEST_F(ScrollViews, NormalizedPositionPlacesTheContent) {
    std::vector<Vector2> changes;
    scroll->OnValueChanged().AddListener([&](Vector2 position) { changes.push_back(position); });
    Step();
    changes.clear();

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), -300.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    Step();
    ASSERT_EQ(changes.size(), 1u) << "reported once, in the next frame step";
    EXPECT_FLOAT_EQ(changes[0].y, 0.0f);

    // Content no larger than the view reads as at its start.
    content->SetSizeDelta({400, 300});
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
}

}  // namespace
