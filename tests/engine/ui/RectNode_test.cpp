// Rectangle placement: anchors, pivot, size and corners; children following their parent;
// the canvas scale factor and the screen; camera canvases; point conversions.
#include <array>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::RectNode;
using engine::Vector2;
using engine::Vector3;
using uitest::UiWorld;

// Checks where rectangles end up on screen, mostly by setting anchors, pivot, size and position
// and comparing world corners with pixel values worked out by hand. The root canvas starts as a
// 1080 x 1920 overlay at scale 1, so world units are pixels and its centre is (540, 960). Elements
// made with CreateElement start centred at 100 x 100, whereas the Element helper places a box by
// its bottom-left corner. Corners are read straight after a setter, with no frame stepped, so
// placement has to be current on every read. This helper compares two opposite corners, which
// describes a box only while it is not rotated.
void ExpectCorners(const RectNode& rect, Vector2 bottomLeft, Vector2 topRight, float tolerance = 1e-3f) {
    // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are opposite.
    auto corners = rect.WorldCorners();
    EXPECT_NEAR(corners[0].x, bottomLeft.x, tolerance);
    EXPECT_NEAR(corners[0].y, bottomLeft.y, tolerance);
    EXPECT_NEAR(corners[2].x, topRight.x, tolerance);
    EXPECT_NEAR(corners[2].y, topRight.y, tolerance);
}

using RectNodes = UiWorld;

TEST_F(RectNodes, AnchorsPivotAndSizePlaceTheCorners) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 bottomLeft, topRight;  // screen pixels in the 1080 x 1920 overlay
    };
    // Size is the anchor span times the parent size plus sizeDelta, and the pivot sits at the
    // anchored offset from the anchor point. For "stretched with insets" the width is 1080 - 20 =
    // 1060 about x = 540, giving 10 to 1070. For "stretched across the top" the anchors span no
    // height, so the height is 100, and the pivot on the top edge lies at 1920 - 5 = 1915.
    const Case cases[] = {
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 100}, {0, 1815}, {1080, 1915}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rect = engine::RectOf(engine::UI::CreateElement(c.name, CanvasObject()));
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchored);
        ExpectCorners(*rect, c.bottomLeft, c.topRight);
        // Size is in canvas units, which equal the pixel difference only because the scale factor
        // is 1 here.
        EXPECT_EQ(rect->Size(), c.topRight - c.bottomLeft);
    }
}

TEST_F(RectNodes, RotationAndScaleTurnAboutThePivot) {
    auto* rect = engine::RectOf(engine::UI::CreateElement("bar", CanvasObject()));
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({300, 80});
    rect->SetAnchoredPosition({0, 100});
    rect->SetLocalEulerAngles({0, 0, 90});
    auto corners = rect->WorldCorners();
    // A quarter turn counter-clockwise about (540, 100): x runs up the screen.
    const Vector2 expected[4] = {{540, -50}, {460, -50}, {460, 250}, {540, 250}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }

    // The rotation is cleared first because ExpectCorners needs an upright box. Scaling about the
    // bottom-centre pivot gives 600 x 40, so x runs 540 - 300 to 540 + 300 while the lower edge
    // stays at 100.
    rect->SetLocalEulerAngles({0, 0, 0});
    rect->SetLocalScale({2, 0.5f, 1});
    ExpectCorners(*rect, {240, 100}, {840, 140});
}

TEST_F(RectNodes, ChildrenFollowTheirParentsRectangle) {
    auto* panel = engine::RectOf(engine::UI::CreateElement("panel", CanvasObject()));
    panel->SetSizeDelta({400, 400});
    auto* fill = engine::RectOf(engine::UI::CreateElement("fill", panel->GetSceneObject()));
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    auto* badge = engine::RectOf(engine::UI::CreateElement("badge", panel->GetSceneObject()));
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({50, 50});
    auto* grandchild = engine::RectOf(engine::UI::CreateElement("dot", fill->GetSceneObject()));
    grandchild->SetAnchors({0, 0}, {0, 0});
    grandchild->SetPivot({0, 0});
    grandchild->SetSizeDelta({10, 10});

    // The resize comes after the children are placed, so they have to follow it. Centred on (540,
    // 960), the panel now spans (240, 860) to (840, 1060), and the dot has to follow through the
    // fill, two levels down.
    panel->SetSizeDelta({600, 200});
    ExpectCorners(*fill, {240, 860}, {840, 1060});
    ExpectCorners(*badge, {790, 1010}, {840, 1060});
    ExpectCorners(*grandchild, {240, 860}, {250, 870});
    EXPECT_EQ(badge->AnchoredPosition(), Vector2(0, 0)) << "anchored values stay, the world place moves";

    // Moving the panel's pivot moves the rectangle around its position.
    panel->SetPivot({0, 0});
    ExpectCorners(*fill, {540, 960}, {1140, 1160});
}

TEST_F(RectNodes, LocalPositionWrittenOutsideIsTakenBack) {
    auto* rect = engine::RectOf(engine::UI::CreateElement("moved", CanvasObject()));
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    // A tween or world move through the plain transform.
    rect->SetLocalPosition({-440, -860, 0});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 100));
    rect->SetPosition({300, 400, 0});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(300, 400));

    // The offsets of a cover that slides: lower and upper offsets from the anchors.
    auto* cover = engine::RectOf(engine::UI::CreateElement("cover", CanvasObject()));
    cover->SetAnchors({0, 0}, {1, 1});
    cover->SetSizeDelta({0, 0});
    // Between these two calls the cover has no height, as its lower edge is already at 1920 and
    // its upper edge still is. The second call restores the full size one screen higher.
    cover->SetOffsetMin({0, 1920});
    cover->SetOffsetMax({0, 1920});
    ExpectCorners(*cover, {0, 1920}, {1080, 3840});
    EXPECT_EQ(cover->OffsetMin(), Vector2(0, 1920));
    EXPECT_EQ(cover->OffsetMax(), Vector2(0, 1920));
}

TEST_F(RectNodes, ReparentingAndCopyingKeepThePlacement) {
    auto* left = engine::RectOf(Element("left", nullptr, {0, 0}, {500, 500}));
    auto* right = engine::RectOf(Element("right", nullptr, {500, 1000}, {300, 300}));
    auto* item = engine::RectOf(Element("item", left->GetSceneObject(), {10, 10}, {50, 50}));

    // With true the world place is kept and the anchored position is recomputed: 10 - 500 = -490
    // and 10 - 1000 = -990.
    item->SetParent(right, true);
    ExpectCorners(*item, {10, 10}, {60, 60});
    EXPECT_EQ(item->AnchoredPosition(), Vector2(-490, -990)) << "re-expressed against the new parent";

    // With false the anchored values are kept instead, so the item jumps to (-490, -990) measured
    // from the left panel's origin.
    item->SetParent(left, false);
    ExpectCorners(*item, {-490, -990}, {-440, -940});

    item->SetAnchoredPosition({20, 30});
    // The clone also keeps its anchored values, so under the right panel (20, 30) becomes (520,
    // 1030).
    engine::SceneObject* copy = engine::Clone(item->GetSceneObject(), right, false);
    auto* copied = engine::RectOf(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->AnchoredPosition(), Vector2(20, 30));
    ExpectCorners(*copied, {520, 1030}, {570, 1080});
    ExpectCorners(*item, {20, 30}, {70, 80});  // the original stays
}

TEST_F(RectNodes, ScaleFactorAndScreenChangesResizeTheCanvas) {
    auto* centre = engine::RectOf(engine::UI::CreateElement("centre", CanvasObject()));
    auto* corner = engine::RectOf(Element("corner", nullptr, {10, 10}, {100, 100}));
    auto* topRight = engine::RectOf(engine::UI::CreateElement("top-right", CanvasObject()));
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});

    canvas->SetScaleFactor(2.0f);
    EXPECT_EQ(engine::RectOf(canvas)->Size(), Vector2(540, 960)) << "canvas units are pixels / scale";
    // The default 100 units now cover 200 pixels about the unchanged centre.
    ExpectCorners(*centre, {440, 860}, {640, 1060});
    ExpectCorners(*corner, {20, 20}, {220, 220});

    canvas->SetScaleFactor(1.0f);
    engine::Screen::SetSize(1920, 1080);
    ExpectCorners(*topRight, {1820, 980}, {1920, 1080});
    EXPECT_EQ(engine::Screen::SafeArea(), engine::Rect(0, 0, 1920, 1080)) << "a new size has a full safe area";
}

TEST_F(RectNodes, CanvasScaleMatchesWidthHeightOrBetween) {
    auto* scaler = CanvasObject()->AddComponent<engine::CanvasScale>();
    scaler->SetScaleMode(engine::CanvasScale::ScaleRule::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    struct Case {
        int width, height;
        float match, factor;
    };
    // The last three rows have a width ratio of 1 and a height ratio of 2. A match of 0.5 gives
    // the square root of 2, not 1.5, because the two ratios are blended on a logarithmic scale.
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f},  {2160, 3840, 0.0f, 2.0f}, {1080, 3840, 0.0f, 1.0f},
        {1080, 3840, 1.0f, 2.0f}, {1080, 3840, 0.5f, 1.41421356f},
    };
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(RectNodes, NestedCanvasesShareTheRootsScaleAndSpace) {
    canvas->SetScaleFactor(2.0f);
    engine::SceneObject* panel = Element("panel", nullptr, {100, 100}, {200, 200});
    auto* nested = panel->AddComponent<engine::Canvas>();
    nested->SetRenderMode(engine::CanvasMode::WorldSpace);  // ignored below a root
    auto* inner = engine::RectOf(Element("inner", panel, {10, 10}, {20, 20}));

    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_EQ(nested->EffectiveRenderMode(), engine::CanvasMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 2.0f);
    // The root's scale applies once: (100 + 10) x 2 = 220, and 20 units become 40 pixels. Applying
    // it again at the nested canvas would double these distances.
    ExpectCorners(*inner, {220, 220}, {260, 260});
    ExpectCorners(*engine::RectOf(panel), {200, 200}, {600, 600});  // a nested canvas is not fitted
}

TEST_F(RectNodes, CameraCanvasCoversTheViewAndConvertsPoints) {
    auto* cameraObject = engine::SceneObject::Create("camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    // Away from the origin, so the canvas has to be placed relative to the camera to fill its
    // view.
    cameraObject->GetTransform()->SetPosition({5, 2, -30});
    ASSERT_EQ(engine::Camera::Main(), camera);

    engine::Canvas* world = engine::UI::CreateCanvas("camera canvas", engine::CanvasMode::ScreenSpaceCamera);
    world->SetWorldCamera(camera);
    world->SetPlaneDistance(50.0f);
    auto* rect = engine::RectOf(Element("bottom-left", world->GetSceneObject(), {10, 20}, {100, 50}));

    // The canvas's corners land on the screen's corners, so canvas units stay pixels.
    auto canvasCorners = engine::RectOf(world)->WorldCorners();
    Vector3 lowCorner = camera->WorldToScreenPoint(canvasCorners[0]);
    Vector3 highCorner = camera->WorldToScreenPoint(canvasCorners[2]);
    EXPECT_NEAR(lowCorner.x, 0.0f, 0.05f);
    EXPECT_NEAR(lowCorner.y, 0.0f, 0.05f);
    EXPECT_NEAR(highCorner.x, 1080.0f, 0.05f);
    EXPECT_NEAR(highCorner.y, 1920.0f, 0.05f);
    // The z of a screen point is its depth in front of the camera, here the plane distance.
    EXPECT_NEAR(lowCorner.z, 50.0f, 1e-3f);

    Vector2 local;
    // The conversion can fail and local is meaningful only on success, hence the assert. The
    // result is relative to the element's bottom-left pivot: 60 - 10 = 50 and 45 - 20 = 25.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({60, 45}, world->EventCamera(), local));
    EXPECT_NEAR(local.x, 50.0f, 0.05f);
    EXPECT_NEAR(local.y, 25.0f, 0.05f);
    EXPECT_TRUE(rect->ContainsScreenPoint({12, 22}, world->EventCamera()));
    // The right edge is at 10 + 100 = 110.
    EXPECT_FALSE(rect->ContainsScreenPoint({112, 22}, world->EventCamera()));

    // The way back: the local point found above returns to the same screen pixel.
    Vector2 screen = world->WorldToScreenPoint(rect->TransformPoint({50, 25, 0}));
    EXPECT_NEAR(screen.x, 60.0f, 0.05f);
    EXPECT_NEAR(screen.y, 45.0f, 0.05f);

    // Without its camera a camera canvas behaves as an overlay.
    world->SetWorldCamera(nullptr);
    EXPECT_EQ(world->EventCamera(), nullptr);
    ExpectCorners(*rect, {10, 20}, {110, 70});
}

TEST_F(RectNodes, OverlayPointConversionsFollowRotationAndScale) {
    auto* rect = engine::RectOf(engine::UI::CreateElement("dial", CanvasObject()));
    rect->SetSizeDelta({200, 100});
    rect->SetLocalScale({2, 2, 1});
    rect->SetLocalEulerAngles({0, 0, 90});
    Vector2 local;
    // Screen point 100 px above the centre lies on the dial's +x axis, 50 units out.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({540, 1060}, nullptr, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Turned and doubled, the 200 unit width runs 400 pixels up the screen, from 760 to 1160, so
    // these two points lie just inside and just outside the end.
    EXPECT_TRUE(rect->ContainsScreenPoint({540, 1159}, nullptr));
    EXPECT_FALSE(rect->ContainsScreenPoint({540, 1161}, nullptr));

    Vector2 canvasPoint;
    ASSERT_TRUE(canvas->ScreenToCanvasPoint({0, 0}, canvasPoint));
    // Canvas points are measured from the centre, so the screen's bottom-left corner is minus half
    // its size.
    EXPECT_EQ(canvasPoint, Vector2(-540, -960));
    EXPECT_EQ(canvas->CanvasToScreenPoint({540, 960}), Vector2(1080, 1920));

    // A zero scale cannot be inverted to bring the screen point into local space, so even the
    // element's own centre must count as a miss.
    rect->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rect->ContainsScreenPoint({540, 960}, nullptr)) << "a collapsed element covers nothing";
}

}  // namespace
