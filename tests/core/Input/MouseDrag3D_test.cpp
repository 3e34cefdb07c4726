// Drags that start on a 3D collider: the threshold, the per-frame movement and position, the
// end on release, and cancelling by a second finger.
#include "src/core/Input/MouseDrag3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "tests/core/Input/PointerWorld.h"

namespace {

using engine::Vector2;
using testsupport::FakeWorldScope;

// The three callbacks write into one log, so a test can compare the order, number and values of
// all events at once.
class MouseDrag3DTest : public inputtest::PointerWorld {
protected:
    void SetUp() override {
        PointerWorld::SetUp();
        auto* target = FakeWorldScope::Sphere("Piece", {0, 0, 0}, 1.0f);
        drag = target->GetSceneObject()->AddComponent<MouseDrag3D>();
        drag->SetCollider(target);
        drag->SetDragStartAction([this] { log.push_back("start"); });
        drag->SetDragAction([this](Vector2 delta, Vector2 position) {
            // F0 prints no decimals, so small rounding errors in the screen positions do not
            // change the log.
            log.push_back("drag " + engine::ToString(delta, "F0") + " at " + engine::ToString(position, "F0"));
        });
        drag->SetDragEndAction([this] { log.push_back("end"); });
        Step();
    }

    MouseDrag3D* drag = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(MouseDrag3DTest, StartsOnTheFirstMovementThenReportsEachFramesMovementAndEndsOnRelease) {
    const Vector2 start = ScreenOf(0, 0);  // (540, 960)
    Press(start);
    Hold(start);  // no movement yet
    EXPECT_TRUE(drag->IsDown());
    EXPECT_FALSE(drag->IsDragging());
    Hold(start + Vector2(10, 0));
    Hold(start + Vector2(10, 25));
    Release(start + Vector2(10, 25));
    // The movement is the previous position minus the current one: from 540 to 550 gives -10, and
    // from 960 to 985 gives -25. The release happens where the pointer already was and adds no
    // further drag line.
    EXPECT_EQ(log, (Log{"start", "drag (-10, 0) at (550, 960)", "drag (0, -25) at (550, 985)", "end"}));
    EXPECT_FALSE(drag->IsDown());
    EXPECT_FALSE(drag->IsDragging());
}

TEST_F(MouseDrag3DTest, ARaisedThresholdMeasuresFromThePressPoint) {
    drag->SetDragDelta(20.0f);
    const Vector2 start = ScreenOf(0, 0);
    Press(start);
    Hold(start + Vector2(12, 0));
    Hold(start + Vector2(16, 0));
    // The last frame moved only 4 px, but the distance that counts is the 16 px from the press
    // point.
    EXPECT_TRUE(log.empty()) << "16 px from the press point is not yet 20";
    Hold(start + Vector2(21, 0));
    Release(start + Vector2(21, 0));
    // The first drag reports everything since the press, -21, and not just the 5 px of the last
    // frame.
    EXPECT_EQ(log, (Log{"start", "drag (-21, 0) at (561, 960)", "end"}));
}

TEST_F(MouseDrag3DTest, PressesOffTheColliderOnTheInterfaceOrBehindABlockerAreIgnored) {
    struct Case {
        const char* what;
        Vector2 at;
    };
    Panel(ScreenOf(-0.5f, 0) - Vector2(20, 20), {40, 40});  // over a part of the piece
    FakeWorldScope::Sphere("Blocker", {0.5f, 4, 0.5f}, 0.3f, BlockingLayer);
    drag->SetBlockingMask(1u << BlockingLayer);
    const Case cases[] = {{"off the collider", ScreenOf(2, 2)},
                          {"through the interface", ScreenOf(-0.5f, 0)},
                          {"behind a blocker", ScreenOf(0.5f, 0.5f)}};
    for (const Case& c : cases) {
        Press(c.at);
        // 30 px is more than enough to start a drag, so an empty log can only mean that the press
        // itself was refused.
        Hold(c.at + Vector2(30, 0));
        Release(c.at + Vector2(30, 0));
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_FALSE(drag->IsDown()) << c.what;
    }
    // Panel and blocker are still in place. Only the press point differs, so this shows that the
    // refusals above came from where the pointer was. The two entries are the start and the first
    // drag.
    Press(ScreenOf(-0.5f, -0.5f));
    Hold(ScreenOf(-0.5f, -0.5f) + Vector2(5, 0));
    EXPECT_EQ(log.size(), 2u) << "beside the blocker the drag starts";
}

TEST_F(MouseDrag3DTest, ASecondFingerEndsTheDragAndTheNextPressStartsAfresh) {
    const Vector2 start = ScreenOf(0, 0);
    Press(start);
    Hold(start + Vector2(5, 0));
    SecondFinger(start + Vector2(5, 0), ScreenOf(3, 3));
    // The end comes with the second finger, while the first is still down.
    EXPECT_EQ(log, (Log{"start", "drag (-5, 0) at (545, 960)", "end"}));
    EXPECT_FALSE(drag->IsDown());
    EXPECT_FALSE(drag->IsDragging());
    Release(start + Vector2(5, 0));
    EXPECT_EQ(log.size(), 3u) << "no second end on release";

    log.clear();
    Press(start);
    Hold(start + Vector2(0, 4));
    EXPECT_EQ(log, (Log{"start", "drag (0, -4) at (540, 964)"}));

    // Cancelled before it moved: no events at all.
    Release(start + Vector2(0, 4));
    // Cleared after the release, because releasing the running drag adds its own end to the log.
    log.clear();
    Press(start);
    SecondFinger(start, ScreenOf(3, 3));
    // The first finger moves on after the cancelling. That must not start a drag, since only a new
    // press can.
    Hold(start + Vector2(10, 0));
    Release(start + Vector2(10, 0));
    EXPECT_TRUE(log.empty());
}

}  // namespace
