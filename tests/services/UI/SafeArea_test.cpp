// Tests of the safe-area panel: anchors from the platform's safe area, applied once per change
// of area, size or orientation, the axes that do not conform, refused areas, and the event.
#include "src/services/UI/SafeArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/UI/UIWorld.h"

namespace {

using engine::Rect;
using engine::Screen;
using engine::Vector2;

class SafeAreaTest : public testsupport::UIWorld {
protected:
    SafeArea* MakeSafeArea(bool conformX = true, bool conformY = true) {
        auto* object = MakeElement("safe");
        object->SetActive(false);  // authored before it wakes
        auto* safeArea = object->AddComponent<SafeArea>();
        safeArea->SetConformX(conformX);
        safeArea->SetConformY(conformY);
        object->SetActive(true);
        return safeArea;
    }
    // Counts the changes after the call made at subscription.
    int CountChanges(SafeArea* safeArea) {
        safeArea->AddOnSafeAreaChanged([this](engine::RectNode* panel) {
            ++changes;
            lastPanel = panel;
        });
        return changes;
    }

    int changes = 0;
    engine::RectNode* lastPanel = nullptr;
};

TEST_F(SafeAreaTest, AScreenWithoutNotchGetsTheWholeScreenOnceAndThenNothingUntilSomethingChanges) {
    auto* safeArea = MakeSafeArea();
    engine::RectNode* panel = safeArea->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(panel->AnchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(safeArea->LastSafeArea(), Rect(0.0f, 0.0f, kWidth, kHeight));

    EXPECT_EQ(CountChanges(safeArea), 1);  // the subscription's own call
    EXPECT_EQ(lastPanel, panel);
    Step(10);
    EXPECT_EQ(changes, 1);

    // Rotation alone re-applies.
    Screen::SetOrientation(engine::DeviceOrientation::LandscapeLeft);
    Step();
    EXPECT_EQ(changes, 2);
    Step(5);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(safeArea->LastOrientation(), engine::DeviceOrientation::LandscapeLeft);

    // A new size (the area resets to the whole new screen) and a new area each re-apply once.
    Screen::SetSize(2000, 1000);
    Step(3);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(safeArea->LastScreenSize(), engine::Vector2Int(2000, 1000));
    Screen::SetSafeArea(Rect(100.0f, 50.0f, 1800.0f, 900.0f));
    Step(3);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(panel->AnchorMin(), Vector2(0.05f, 0.05f));
    EXPECT_EQ(panel->AnchorMax(), Vector2(0.95f, 0.95f));
}

TEST_F(SafeAreaTest, AnAxisThatDoesNotConformSpansTheScreen) {
    struct Case {
        bool conformX, conformY;
        Vector2 anchorMin, anchorMax;
    };
    // A notch of 100 pixels at the top and 40 at the bottom, 50 at each side.
    const Rect area(50.0f, 40.0f, 900.0f, 1860.0f);
    const Case cases[] = {
        {true, true, {0.05f, 0.02f}, {0.95f, 0.95f}},
        {false, true, {0.0f, 0.02f}, {1.0f, 0.95f}},
        {true, false, {0.05f, 0.0f}, {0.95f, 1.0f}},
        {false, false, {0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    Screen::SetSafeArea(area);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "conform " << c.conformX << c.conformY);
        auto* safeArea = MakeSafeArea(c.conformX, c.conformY);
        EXPECT_NEAR(safeArea->Panel()->AnchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(safeArea->Panel()->AnchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(safeArea->Panel()->AnchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(safeArea->Panel()->AnchorMax().y, c.anchorMax.y, 1e-6f);
        // The stored area is the platform's, so the next frame sees no change.
        EXPECT_EQ(safeArea->LastSafeArea(), area);
        CountChanges(safeArea);
        Step(2);
        EXPECT_EQ(changes, 1);
        changes = 0;
    }
}

TEST_F(SafeAreaTest, AnAreaThatGivesNegativeAnchorsIsRefusedAndRaisesNothing) {
    auto* safeArea = MakeSafeArea();
    CountChanges(safeArea);
    Screen::SetSafeArea(Rect(-10.0f, 0.0f, 1010.0f, 2000.0f));
    Step();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(safeArea->Panel()->AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(safeArea->Panel()->AnchorMax(), Vector2(1.0f, 1.0f));
    // Refused once, not retried every frame.
    EXPECT_EQ(safeArea->LastSafeArea(), Rect(-10.0f, 0.0f, 1010.0f, 2000.0f));
    Step(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(SafeAreaTest, UnsubscribedHandlersAreNotCalledAgain) {
    auto* safeArea = MakeSafeArea();
    int calls = 0;
    auto id = safeArea->AddOnSafeAreaChanged([&](engine::RectNode*) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(safeArea->RemoveOnSafeAreaChanged(id));
    Screen::SetOrientation(engine::DeviceOrientation::LandscapeRight);
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SafeAreaTest, WithoutARectangleItLogsAndRemovesItsObject) {
    testsupport::LogCapture log;
    auto* object = engine::SceneObject::Create("plain");
    engine::Ref<engine::SceneObject> handle(object);
    auto* safeArea = object->AddComponent<SafeArea>();
    EXPECT_EQ(safeArea->Panel(), nullptr);
    EXPECT_TRUE(log.Contains(engine::ConsoleLevel::Error, "plain"));
    Step();
    EXPECT_FALSE(handle);
}

}  // namespace
