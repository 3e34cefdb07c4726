// Taps on a 3D collider: quick and short enough, not through the interface or a blocking
// layer, not cancelled by a second finger, timed on real time.
#include "src/core/Input/MouseClick3D.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/core/Input/PointerWorld.h"

namespace {

using engine::Vector2;
using testsupport::FakeWorldScope;

class MouseClick3DTest : public inputtest::PointerWorld {
protected:
    void SetUp() override {
        PointerWorld::SetUp();
        target = FakeWorldScope::Sphere("Target", {0, 0, 0}, 1.0f);
        tap = target->GetSceneObject()->AddComponent<MouseClick3D>();
        tap->SetCollider(target);
        tap->SetAction([this] { ++clicks; });
        Step();  // takes the main camera
    }

    // Press, hold for frames (1/60 s each) with the pointer moved by the offset, release there.
    void Tap(Vector2 at, int heldFrames, Vector2 offset = {0, 0}) {
        Press(at);
        Hold(at + offset, heldFrames);
        Release(at + offset);
    }

    testsupport::FakeSphereCollider* target = nullptr;
    MouseClick3D* tap = nullptr;
    int clicks = 0;
};

TEST_F(MouseClick3DTest, AQuickShortTapClicksAndASlowOrLongOneDoesNot) {
    struct Case {
        const char* what;
        int heldFrames;  // the release comes one frame after the last held frame
        Vector2 offset;
        int clicks;
    };
    const Case cases[] = {
        {"released after 0.3 s at the press point", 17, {0, 0}, 1},
        {"released after 0.4 s", 23, {0, 0}, 0},
        {"moved 15 px (1.4 % of the width)", 3, {15, 0}, 1},
        {"moved 30 px sideways (2.8 % of the width)", 3, {30, 0}, 0},
        {"moved 30 px up (in widths as well)", 3, {0, 30}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Tap(ScreenOf(0, 0), c.heldFrames, c.offset);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(tap->IsDown()) << c.what;
    }
}

TEST_F(MouseClick3DTest, ThePressTimeIsRealTimeNotGameTime) {
    engine::Clock::SetTimeScale(8.0f);  // 0.3 s of real time is 2.4 s of game time
    Tap(ScreenOf(0, 0), 17);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseClick3DTest, PressesOffTheColliderThroughTheInterfaceOrABlockerAreIgnored) {
    Tap(ScreenOf(3, 3), 2);
    EXPECT_EQ(clicks, 0) << "off the collider";

    engine::SceneObject* panel = Panel(ScreenOf(0, 0) - Vector2(50, 50), {100, 100});
    Tap(ScreenOf(0, 0), 2);
    EXPECT_EQ(clicks, 0) << "over the interface";
    engine::Destroy(panel);
    Step();

    tap->SetBlockingMask(1u << BlockingLayer);
    Tap(ScreenOf(0, 0), 2);
    EXPECT_EQ(clicks, 1) << "a blocking mask with nothing on it blocks nothing";
    FakeWorldScope::Sphere("Blocker", {0, 3, 0}, 0.5f, BlockingLayer);
    Tap(ScreenOf(0, 0), 2);
    EXPECT_EQ(clicks, 1) << "a blocking layer in front of the collider";
    Tap(ScreenOf(0.8f, 0), 2);
    EXPECT_EQ(clicks, 2) << "beside the blocker the collider takes it";
}

TEST_F(MouseClick3DTest, ASecondFingerCancelsTheTap) {
    Press(ScreenOf(0, 0));
    SecondFinger(ScreenOf(0, 0), ScreenOf(2, 2));
    Release(ScreenOf(0, 0));
    EXPECT_EQ(clicks, 0);
    Tap(ScreenOf(0, 0), 2);
    EXPECT_EQ(clicks, 1) << "the next tap counts again";
}

TEST_F(MouseClick3DTest, WithoutAColliderNothingHappensAndWithoutACameraTheMainOneIsTaken) {
    auto* other = FakeWorldScope::Sphere("Other", {2, 0, 0}, 0.5f)->GetSceneObject()->AddComponent<MouseClick3D>();
    int otherClicks = 0;
    other->SetAction([&] { ++otherClicks; });
    Tap(ScreenOf(2, 0), 2);
    EXPECT_EQ(otherClicks, 0) << "no collider set";

    other->SetCollider(other->GetSceneObject()->GetComponent<testsupport::FakeSphereCollider>());
    Press(ScreenOf(2, 0));  // this frame only finds the camera
    Release(ScreenOf(2, 0));
    EXPECT_EQ(otherClicks, 0);
    Tap(ScreenOf(2, 0), 2);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
