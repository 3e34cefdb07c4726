// The drag-to-move reader: start, movement per frame in screen widths against the finger,
// and every way it stops (release, second finger, refused presses, no camera yet).
#include "src/core/Input/MouseDragMovementScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/Input/PointerWorld.h"

namespace {

using engine::Vector2;
using testsupport::FakeWorldScope;
using Log = std::vector<std::string>;

// Steps a drag reader through presses, holds and releases and compares the text log that its three
// listeners write. SetUp puts the reader on an object of its own, subscribes listeners that append
// to the shared log, then runs one frame so that the first stop is out of the way. The tests start
// from an empty log and check the order of the events as well as the movement values.
class MouseDragMovementTest : public inputtest::PointerWorld {
protected:
    void SetUp() override {
        PointerWorld::SetUp();
        mover = engine::SceneObject::Create("Pan")->AddComponent<MouseDragMovementScript>();
        mover->OnStart().AddListener([this] { log.push_back("start"); });
        mover->OnMove().AddListener([this](Vector2 v) { log.push_back("move " + engine::ToString(v, "F3")); });
        mover->OnStop().AddListener([this] { log.push_back("stop"); });
        Step();  // takes the main camera, and says stop
        EXPECT_EQ(log, Log{"stop"});
        log.clear();
    }

    MouseDragMovementScript* mover = nullptr;
    Log log;
};

TEST_F(MouseDragMovementTest, ReportsEachFramesMovementInScreenWidthsAgainstTheFinger) {
    const Vector2 start{540, 960};
    Press(start);
    Hold(start + Vector2(108, 0));   // a tenth of the width to the right
    Hold(start + Vector2(108, 216)); // a fifth of the width up
    Release(start + Vector2(108, 216));
    // The move in the frame of the press is zero. Then 108 pixels right over a width of 1080 give
    // 0.1, reported as -0.100. The 216 pixels up are divided by the width too: 216 / 1080 = 0.2.
    EXPECT_EQ(log, (Log{"start", "move (0.000, 0.000)", "move (-0.100, 0.000)", "move (0.000, -0.200)", "stop"}));
    EXPECT_FALSE(mover->IsDown());
}

TEST_F(MouseDragMovementTest, RefusedPressesStopInsteadOfStarting) {
    Panel({0, 0}, {200, 200});
    Press({100, 100});
    EXPECT_EQ(log, Log{"stop"}) << "over the interface";
    Release({100, 100});
    EXPECT_EQ(log, Log{"stop"}) << "a refused press leaves nothing to stop on release";

    log.clear();
    mover->SetLayerMask(1u << 8);
    Press(ScreenOf(0, 0));
    EXPECT_EQ(log, Log{"stop"}) << "nothing on the accepted layers under the finger";
    Release(ScreenOf(0, 0));
    FakeWorldScope::Sphere("Ground", {0, -1, 0}, 2.0f, 8);
    log.clear();
    Press(ScreenOf(0, 0));
    EXPECT_EQ(log, (Log{"start", "move (0.000, 0.000)"}));
    Release(ScreenOf(0, 0));

    log.clear();
    // The ground sphere is still there and would accept the press, so the stop must come from the
    // blocker at height 3, between the camera and the ground.
    mover->SetBlockingMask(1u << BlockingLayer);
    FakeWorldScope::Sphere("Blocker", {0, 3, 0}, 0.5f, BlockingLayer);
    Press(ScreenOf(0, 0));
    EXPECT_EQ(log, Log{"stop"}) << "a blocking layer under the finger";
}

TEST_F(MouseDragMovementTest, ASecondFingerStopsAMoveUnderWay) {
    Press({540, 960});
    SecondFinger({540, 960}, {100, 100});
    EXPECT_EQ(log, (Log{"start", "move (0.000, 0.000)", "stop"}));
    EXPECT_FALSE(mover->IsDown());
    Release({540, 960});
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
