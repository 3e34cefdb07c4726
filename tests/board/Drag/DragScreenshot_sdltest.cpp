// A drag in progress as the player sees it: the dragged tower's icon under the pointer inside
// its range circle, drawn by the SDL front end from the real art.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "src/board/Drag/DragController.h"
#include "src/board/Drag/MatchWorldSize.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

// Runs a single drag through a hand-built drag interface, draws the frame and compares chosen
// pixels with the background colour. SetUp switches the asset system to the default content root
// so the real sprites load, and the test then presses, arms the drag with SetDrag, moves the
// pointer and steps before it draws. The content root, the drag pointer and the input state live
// outside the fixture, so TearDown puts them back for the next test.
class DragScreenshot : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        GameDataSetup::RegisterAssetTypes();
        previousRoot = engine::Assets::ContentRoot();
        engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    }
    void TearDown() override {
        engine::Assets::SetContentRoot(previousRoot);
        DragController::DragPointer = {0.0f, 0.0f};
        engine::Input::Reset();
        ScreenshotTest::TearDown();
    }

    // The drag interface as the gameplay scene authors it, at this screen's scale.
    DragController* BuildDragInterface() {
        engine::Canvas* canvas = engine::UI::CreateCanvas("DragInterface");
        engine::SceneObject* root = canvas->GetSceneObject();
        // The root stays inactive until every reference below is assigned, so the controller and
        // the range setter first become active fully wired.
        root->SetActive(false);
        auto* controller = root->AddComponent<DragController>();
        engine::SceneObject* parent = engine::UI::CreateElement("DragParent", root);
        engine::RectOf(parent)->SetSizeDelta({0.0f, 0.0f});
        engine::SceneObject* range = engine::UI::CreateElement("Range", parent);
        auto* circle = range->AddComponent<engine::Image>();
        circle->SetSprite("UI/range_circle");
        // The circle, background and icon take no raycasts: they sit under the pointer during a
        // drag and must not count as interface there.
        circle->SetRaycastTarget(false);
        auto* setter = range->AddComponent<MatchWorldSize>();
        setter->_canvas = canvas;
        auto* background = engine::UI::Create<engine::Image>("Background", parent);
        background->SetRaycastTarget(false);
        auto* icon = engine::UI::Create<engine::Image>("Icon", parent);
        icon->SetRaycastTarget(false);
        engine::RectOf(icon)->SetSizeDelta({IconSide, IconSide});
        controller->_dragParent = engine::RectOf(parent);
        controller->_rangeSetter = setter;
        controller->_dragImage = icon;
        controller->_backgroundImage = background;
        controller->_draggedRange = engine::RectOf(range);
        controller->_positions.emplace_back(engine::RectOf(engine::UI::CreateElement("Position0", parent)));
        root->SetActive(true);
        return controller;
    }

    static constexpr float IconSide = 30.0f;
    std::filesystem::path previousRoot;
};

TEST_F(DragScreenshot, TheDraggedTowerFollowsThePointerInsideItsRangeCircle) {
    DragController* controller = BuildDragInterface();
    const engine::Vector2 press{135.0f, 200.0f};
    const engine::Vector2 pointer{150.0f, 300.0f};
    // The press gets a frame of its own at the starting point, before the drag is armed and the
    // pointer moves.
    engine::Input::PointerDown(press);
    Step();
    // A range of 2 world units: 60 pixels at 30 pixels a unit.
    controller->SetDrag("Towers/weapons.ball", "", nullptr, 0, 2.0f, GamePieceLayoutSlot::None);
    engine::Input::SetPointerPosition(pointer);
    Step();
    Step();
    // Stops here if no drag began, since the pixel checks would then say nothing about the
    // drawing.
    ASSERT_TRUE(controller->IsDragging());
    const engine::RgbaImage image = Draw();

    // True when the pixel is further than the tolerance of 4 from the background, so it tells that
    // something was drawn there, not what.
    auto differs = [&](engine::Vector2 at) {
        return !Near(Probe(image, static_cast<int>(at.x), static_cast<int>(at.y)), Background, 4);
    };
    EXPECT_TRUE(differs(pointer)) << "the tower's icon under the pointer";
    // 40 pixels is past the icon's half side of 15 and inside the radius of 60, so only the circle
    // can colour it.
    EXPECT_TRUE(differs(pointer + engine::Vector2{40.0f, 0.0f})) << "the circle's light disc beside the icon";
    // One pixel inside the edge at 60, which fails if the circle is drawn noticeably too small.
    EXPECT_TRUE(differs(pointer + engine::Vector2{0.0f, -59.0f})) << "the circle's rim at the range";
    EXPECT_FALSE(differs(pointer + engine::Vector2{75.0f, 0.0f})) << "nothing past the range";
    // The press point is about 101 pixels from the pointer (15 across, 100 along y), well outside
    // the circle.
    EXPECT_FALSE(differs(press)) << "nothing left where the drag began";
}

}  // namespace
