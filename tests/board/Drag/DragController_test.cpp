// The drag controller: arming, the travel that starts a drag, cancel and finish, the icon's
// sizes and footprint offset, the range circle, and the pause that ends a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DragBoardWorld.h"

namespace {

using testsupport::DragBoardWorld;
using Slot = GamePieceLayoutSlot;

// Drives the drag controller with pointer input and checks its events, icon, range circle and
// pause. The fixture starts a match, switches to the real controller and records each start,
// cancel and finish in one list, so tests can compare their order as well as their number. A drag
// goes through three steps: a press and SetDrag arm it, enough travel turns it into a running
// drag, and release or pause ends it. Tests about sizes and offsets stop after SetDrag, which
// already lays out the icon.
class DragControllerTest : public DragBoardWorld {
protected:
    void SetUp() override {
        DragBoardWorld::SetUp();
        StartMatch(BoardTemplate(3, 3, false));
        UseRealDrag();
        controller->OnStartDragging().Add([this] { events.push_back("start"); });
        controller->OnCancelDragging().Add([this] { events.push_back("cancel"); });
        controller->OnFinishedDragging().Add([this] {
            // Notes the controller's state at the moment of the event. A plain "finish" in the
            // expected lists therefore also proves that the drag was over before listeners ran.
            events.push_back(controller->IsDragging() ? "finish while dragging" : "finish");
        });
        // A drag visual like a piece's: its visuals hide while it is dragged.
        engine::SceneObject* object = engine::SceneObject::Create("Dragged");
        // The hidden part is a child, so the object carrying the DragObject stays active while its
        // visuals are off.
        visuals = engine::SceneObject::Create("Visuals");
        visuals->GetTransform()->SetParent(object->GetTransform());
        visual = object->AddComponent<DragObject>();
        visual->_visualsParent = visuals;
    }

    // A press far from the cells and the sell button, then arming as a drag source does.
    void PressAndArm(float range = 0.0f) {
        Press(start);
        controller->SetDrag("Sprites/icon", "Sprites/icon_bg", visual, 0, range, Slot::None);
    }

    // x = 0 keeps a travel of 0.1 exact in floats.
    const engine::Vector2 start{0.0f, 400.0f};
    std::vector<std::string> events;
    engine::SceneObject* visuals = nullptr;
    DragObject* visual = nullptr;
};

TEST_F(DragControllerTest, APressAndReleaseWithoutTravelCancelsTheArmedDrag) {
    PressAndArm();
    EXPECT_TRUE(controller->IsArmed());
    Release();
    // One cancel and nothing else: an armed drag that never started must not report a finish.
    EXPECT_EQ(events, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(controller->IsArmed());
    EXPECT_TRUE(visuals->ActiveSelf());
}

TEST_F(DragControllerTest, OnlyTravelBeyondTheStartDistanceStartsTheDrag) {
    struct Case {
        float travel;
        bool starts;
    };
    // The limit is exclusive: a travel of exactly 0.1 still cancels, while 0.11 starts the drag.
    const Case cases[] = {{0.05f, false}, {0.1f, false}, {0.11f, true}, {50.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travel);
        // The list grows over the whole test, so each row has to start from an empty one.
        events.clear();
        PressAndArm();
        engine::Input::SetPointerPosition(start + engine::Vector2{c.travel, 0.0f});
        Step();
        EXPECT_EQ(controller->IsDragging(), c.starts);
        EXPECT_EQ(visuals->ActiveSelf(), !c.starts);  // the dragged piece hides
        Release();
        // The same release ends both cases; whether a start came before it decides between finish
        // and cancel.
        EXPECT_EQ(events, c.starts ? (std::vector<std::string>{"start", "finish"}) : std::vector<std::string>{"cancel"});
        EXPECT_TRUE(visuals->ActiveSelf());
    }
}

TEST_F(DragControllerTest, TheIconFollowsThePointerAndIsParkedAfterTheDrag) {
    std::vector<engine::Vector2> moves;
    controller->OnDraggingMoved().Add([&moves](engine::Vector2 point) { moves.push_back(point); });
    engine::RectNode* parent = controller->_dragParent.Get();
    EXPECT_FALSE(parent->GetSceneObject()->ActiveSelf());
    PressAndArm();
    MoveTo({500.0f, 700.0f});
    ASSERT_TRUE(parent->GetSceneObject()->ActiveSelf());
    // The overlay canvas fills the 1080 x 1920 screen with its pivot in the middle.
    const engine::Vector2 expected{500.0f - 540.0f, 700.0f - 960.0f};
    // The screen point (500, 700) becomes (-40, -260) when measured from the middle of the canvas.
    EXPECT_NEAR(parent->AnchoredPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(parent->AnchoredPosition().y, expected.y, 0.01f);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, expected.x, 0.01f);
    // The static pointer keeps raw screen pixels, unlike the move event, which passes the canvas
    // point.
    EXPECT_EQ(DragController::DragPointer, (engine::Vector2{500.0f, 700.0f}));
    Release();
    EXPECT_FALSE(parent->GetSceneObject()->ActiveSelf());
    // Hiding is not enough: the parent also moves away, so the next drag can't show it at the old
    // spot.
    EXPECT_EQ(parent->AnchoredPosition(), (engine::Vector2{-1000.0f, -1000.0f}));
}

TEST_F(DragControllerTest, IconAndBackgroundSizesFollowTheLevelAndFootprint) {
    struct Case {
        const char* name;
        const char* background;
        int level;
        Slot layout;
        float iconSide;
        float backgroundSide;  // 0: the background is off
    };
    // Levels 0 and 1 draw the icon at 0.6 of the background. Level 3 draws the background at 0.7
    // of its size and the icon at full size if the footprint has Top, otherwise at 0.5. The last
    // row falls back to the authored 100, giving 60 for both.
    const Case cases[] = {
        {"no background: the icon's own size", "", 1, Slot::None, IconSize, 0.0f},
        {"a first level", "Sprites/x_bg", 0, Slot::Right, 0.6f * BackgroundSize, 0.6f * BackgroundSize},
        {"an ultimate reaching up", "Sprites/x_bg", 3, Slot::Top | Slot::Right, BackgroundSize, 0.7f * BackgroundSize},
        {"an ultimate without Top", "Sprites/x_bg", 3, Slot::Bot, 0.5f * BackgroundSize, 0.7f * BackgroundSize},
        {"a background without a pixel size: its authored size", "Vector/x_bg", 1, Slot::None, 0.6f * 100.0f, 0.6f * 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drag that is only armed can be armed again, so the rows need no release between them.
        controller->SetDrag("Sprites/x", c.background, nullptr, c.level, 0.0f, c.layout);
        EXPECT_EQ(icon->Sprite(), "Sprites/x");
        EXPECT_EQ(engine::RectOf(icon)->SizeDelta(), (engine::Vector2{c.iconSide, c.iconSide}));
        EXPECT_EQ(background->Enabled(), c.backgroundSide > 0.0f);
        if (c.backgroundSide > 0.0f) {
            EXPECT_EQ(engine::RectOf(background)->SizeDelta(), (engine::Vector2{c.backgroundSide, c.backgroundSide}));
        }
    }
}

TEST_F(DragControllerTest, AnIconWithoutAPixelSizeKeepsItsAuthoredSize) {
    controller->SetDrag("Vector/hero", "", nullptr, 0, 0.0f, Slot::None);
    EXPECT_EQ(engine::RectOf(icon)->SizeDelta(), (engine::Vector2{100.0f, 100.0f}));
}

TEST_F(DragControllerTest, TheBackgroundAndRangeShiftByTheFootprintAndTheIconSitsOnTheLevelsPosition) {
    // _layoutOffset is 30; the level positions sit 10 apart upwards.
    struct Case {
        Slot layout;
        engine::Vector2 offset;
    };
    // Each flag adds 30 along its axes and the sum is clamped to one step. Left and Right cancel
    // out to 0, while Top with TopRight would add up to 60 and is held at 30.
    const Case cases[] = {
        {Slot::None, {0.0f, 0.0f}},
        {Slot::Top | Slot::Right, {30.0f, 30.0f}},
        {Slot::Top | Slot::TopRight, {30.0f, 30.0f}},  // y would be 60: clamped
        {Slot::Left | Slot::Right, {0.0f, 0.0f}},
        {Slot::BotLeft, {-30.0f, -30.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        EXPECT_EQ(controller->_CalculateAnchoredPosition(c.layout), c.offset);
        controller->SetDrag("Sprites/x", "Sprites/x_bg", nullptr, 2, 1.0f, c.layout);
        EXPECT_EQ(engine::RectOf(background)->AnchoredPosition(), c.offset);
        EXPECT_EQ(controller->_draggedRange->AnchoredPosition(), c.offset);
        const engine::Vector3 iconAt = engine::RectOf(icon)->LocalPosition();
        EXPECT_NEAR(iconAt.x, c.offset.x, 0.01f);
        // Level 2 sits 20 up and the footprint offset is added to that: Top with Right gives 50,
        // BotLeft gives -10.
        EXPECT_NEAR(iconAt.y, 20.0f + c.offset.y, 0.01f);
    }
}

TEST_F(DragControllerTest, TheRangeCircleCoversTheWorldRangeOnScreen) {
    // 120 pixels a world unit on the 1080 x 1920 screen, canvas scale 1.
    controller->SetDrag("Sprites/x", "", nullptr, 0, 2.5f, Slot::None);
    // The range is a radius, so the side is the diameter: 2 x 2.5 x 120 = 600.
    const engine::Vector2 size = controller->_draggedRange->SizeDelta();
    EXPECT_NEAR(size.x, 600.0f, 0.5f);
    EXPECT_NEAR(size.y, 600.0f, 0.5f);
    // Arming with no range after a ranged one must shrink the circle to nothing, or the earlier
    // size would remain visible.
    controller->SetDrag("Sprites/x", "", nullptr, 0, 0.0f, Slot::None);
    EXPECT_EQ(controller->_draggedRange->SizeDelta(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(DragControllerTest, ArmingWhileADragRunsIsIgnored) {
    PressAndArm();
    MoveTo({500.0f, 500.0f});
    ASSERT_TRUE(controller->IsDragging());
    // The running drag keeps its icon, and the refused call must not leave a second drag armed
    // behind it.
    controller->SetDrag("Sprites/other", "", nullptr, 0, 0.0f, Slot::None);
    EXPECT_EQ(icon->Sprite(), "Sprites/icon");
    EXPECT_FALSE(controller->IsArmed());
    Release();
}

TEST_F(DragControllerTest, PauseEndsARunningDragOnceAndDoesNothingWithoutOne) {
    // With nothing armed or running, a pause must raise neither a cancel nor a finish.
    controller->PauseDrag();
    EXPECT_TRUE(events.empty());
    PressAndArm();
    MoveTo({500.0f, 500.0f});
    // The match pauses through its link to the drag controller.
    auto* link = engine::FindAnyOf<MatchLinks::IDragController>(false);
    ASSERT_EQ(link, controller);
    link->PauseDrag();
    // The second pause finds the drag already ended, so the list still holds a single finish.
    link->PauseDrag();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_TRUE(visuals->ActiveSelf());
    Release();  // the lifted pointer finds no drag left
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
