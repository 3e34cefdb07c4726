// Hit tests: the top element and every hit in order, across siblings, children and canvases,
// and what lets a touch through: hit-test participation, opacity groups, masks, filters and
// an image's cut-out.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using engine::SceneObject;
using engine::Image;
using engine::Vector2;
using uitest::UiWorld;

// Lets touches through inside a rectangle of screen pixels (edges included), as a tutorial
// cover does around its focus target.
struct HoleFilter : engine::Component, engine::IHitFilter {
    engine::Rect hole;
    // Returning false turns the hit down, and the touch goes on to whatever lies below. Both
    // comparisons include the edges, so a point exactly on the border of the hole passes through.
    bool IsRaycastLocationValid(const Vector2& point) const override {
        return !(point.x >= hole.XMin() && point.x <= hole.XMax() && point.y >= hole.YMin() && point.y <= hole.YMax());
    }
};

class HitTests : public UiWorld {
protected:
    // Gives the names of the elements hit at a point in screen pixels, topmost first, which is the
    // reverse of the order in which they are drawn.
    std::vector<std::string> NamesAt(Vector2 point) {
        std::vector<engine::PointerHit> hits;
        engine::UI::HitTestAll(point, hits);
        std::vector<std::string> names;
        for (auto& hit : hits) names.push_back(hit.sceneObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(HitTests, LaterSiblingsAndChildrenAreOnTop) {
    ElementWith<Image>("back", nullptr, {0, 0}, {500, 500});
    auto* front = ElementWith<Image>("front", nullptr, {100, 100}, {300, 300});
    ElementWith<Image>("child", front->GetSceneObject(), {0, 0}, {50, 50});
    // Added last and larger than the rest, so it would head every result here if an object without
    // a graphic could be hit.
    Element("no graphic", nullptr, {0, 0}, {1000, 1000});

    EXPECT_EQ(NamesAt({120, 120}), (Names{"child", "front", "back"}));
    // "child" covers only 100 to 150, "front" reaches 400 and "back" 500, so each further point
    // leaves one more of them behind.
    EXPECT_EQ(NamesAt({300, 300}), (Names{"front", "back"}));
    EXPECT_EQ(NamesAt({450, 450}), (Names{"back"}));
    EXPECT_EQ(NamesAt({700, 700}), Names{}) << "objects without a graphic take no touch";
    EXPECT_EQ(engine::UI::HitTest({120, 120})->Name(), "child");

    // As first sibling "front" is drawn before "back" and therefore lies below it.
    front->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(NamesAt({300, 300}), (Names{"back", "front"}));
    // Exactly the far corner of "back"; a comparison that left out the edge would miss it.
    EXPECT_EQ(NamesAt({500, 500}), (Names{"back"})) << "edges belong to the element";
}

TEST_F(HitTests, CanvasesHitByRenderModeThenSortingOrder) {
    ElementWith<Image>("base", nullptr, {0, 0}, {100, 100});
    engine::Canvas* popup = engine::UI::CreateCanvas("popup canvas");
    popup->SetSortingOrder(5);
    ElementWith<Image>("popup", popup->GetSceneObject(), {0, 0}, {100, 100});
    engine::Canvas* hud = engine::UI::CreateCanvas("hud canvas");
    hud->SetSortingOrder(-1);
    ElementWith<Image>("hud", hud->GetSceneObject(), {0, 0}, {100, 100});
    // Sorting order decides, not the order of creation: 5, then the fixture's canvas, then -1.
    EXPECT_EQ(NamesAt({50, 50}), (Names{"popup", "base", "hud"}));

    // A nested canvas that sorts itself rises above its root's siblings.
    SceneObject* badge = Element("badge", nullptr, {0, 0}, {100, 100});
    badge->AddComponent<Image>();
    auto* nested = badge->AddComponent<engine::Canvas>();
    // The badge hangs below the fixture's canvas. Without the override it would be sorted along
    // with that canvas; with it, its 10 is compared directly with the popup's 5.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"badge", "popup", "base", "hud"}));
}

TEST_F(HitTests, ParticipationGroupsAndActivity) {
    ElementWith<Image>("back", nullptr, {0, 0}, {500, 500});
    auto* panel = ElementWith<Image>("panel", nullptr, {0, 0}, {500, 500});
    auto* button = ElementWith<Image>("button", panel->GetSceneObject(), {0, 0}, {100, 100});
    EXPECT_EQ(NamesAt({50, 50}), (Names{"button", "panel", "back"}));

    // This switch concerns a single graphic, so the button below the panel in the tree still takes
    // touches.
    panel->SetRaycastTarget(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"button", "back"})) << "only the panel's own graphic steps out";
    panel->SetRaycastTarget(true);

    auto* group = panel->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    // The group's switch reaches down the tree, so the panel and its button drop out together.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"back"})) << "the whole group lets touches through";
    // Opacity and blocking are independent: an alpha of 0 hides the group but does not open it to
    // touches.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"button", "panel", "back"})) << "a transparent group still blocks";

    group->SetBlocksRaycasts(false);
    // The button's new group blocks touches and ignores the panel's, so the button is hit again
    // while the panel, still under its own group, is not.
    auto* own = button->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"button", "back"})) << "a group ignoring its parents decides alone";
    // A disabled group has no say, so the panel comes back although its blocking switch is still
    // off.
    group->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"button", "panel", "back"}));

    // Only the image component is switched off; the object stays active.
    button->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"panel", "back"}));
    panel->GetSceneObject()->SetActive(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"back"}));
}

TEST_F(HitTests, FiltersMasksAndCutoutsLetTouchesThrough) {
    auto* target = ElementWith<Image>("target", nullptr, {200, 200}, {100, 100});
    // Added after the target and covering the whole screen, so it takes the touch first wherever
    // its filter doesn't turn it down.
    auto* cover = ElementWith<Image>("cover", nullptr, {0, 0}, {1080, 1920});
    auto* filter = cover->GetSceneObject()->AddComponent<HoleFilter>();
    // The hole lies exactly over the target, x and y from 200 to 300.
    filter->hole = engine::Rect(200, 200, 100, 100);
    EXPECT_EQ(NamesAt({250, 250}), (Names{"target"}));
    EXPECT_EQ(NamesAt({300, 300}), (Names{"target"})) << "the hole's edge passes through";
    // One pixel past the hole, and past the target too, so only the cover is left to be hit.
    EXPECT_EQ(NamesAt({301, 250}), (Names{"cover"}));
    // A disabled filter is not asked any more: the cover takes touches over its whole area again,
    // with the target behind it.
    filter->SetEnabled(false);
    EXPECT_EQ(NamesAt({250, 250}), (Names{"cover", "target"}));

    // The image's own cut-out in screen fractions does the same.
    cover->SetCutout(engine::Rect(200.0f / 1080, 200.0f / 1920, 100.0f / 1080, 100.0f / 1920));
    EXPECT_EQ(NamesAt({250, 250}), (Names{"target"}));
    EXPECT_EQ(NamesAt({300, 300}), (Names{"target"}));
    EXPECT_EQ(NamesAt({199, 250}), (Names{"cover"}));
    cover->ClearCutout();

    // A mask keeps its children from being hit outside it.
    cover->GetSceneObject()->SetActive(false);
    SceneObject* viewport = Element("viewport", nullptr, {0, 0}, {100, 100});
    viewport->AddComponent<engine::RectClip>();
    // The row reaches from y 50 to 250 but its viewport ends at 100. Both points below lie on the
    // row, and only the first lies within the viewport as well. With the cover inactive, nothing
    // else can take the second.
    ElementWith<Image>("row", viewport, {0, 50}, {100, 200});
    EXPECT_EQ(NamesAt({50, 90}), (Names{"row"}));
    EXPECT_EQ(NamesAt({50, 150}), Names{});
    (void)target;
}

TEST_F(HitTests, WorldCanvasesAreHitThroughTheMainCamera) {
    SceneObject* cameraObject = SceneObject::Create("camera");
    // The tag is what makes this the main camera. The canvas is given no camera of its own and has
    // to find this one.
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->AddComponent<engine::Camera>()->SetOrthographic(false);
    // A 2 x 2 unit sign 10 units in front of the camera, made of 100 x 100 canvas units.
    engine::Canvas* world = engine::UI::CreateCanvas("sign", engine::CanvasMode::WorldSpace);
    auto* rect = engine::RectOf(world);
    rect->SetSizeDelta({100, 100});
    rect->SetPosition({0, 0, 10});
    // 100 canvas units at 0.02 make 2 world units, so the sign reaches from -1 to 1 around its
    // centre.
    rect->SetLocalScale({0.02f, 0.02f, 0.02f});
    world->GetSceneObject()->AddComponent<Image>();
    EXPECT_EQ(world->EventCamera(), engine::Camera::Main());

    Vector2 centre = world->WorldToScreenPoint({0, 0, 10});
    // The camera looks straight at the sign's centre, which therefore falls in the middle of the
    // 1080 x 1920 screen.
    EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
    EXPECT_EQ(NamesAt(centre), (Names{"sign"}));
    // 0.05 units past the sign's edge at 1, close enough to show that the hit area is not larger
    // than the sign.
    Vector2 edge = world->WorldToScreenPoint({1.05f, 0, 10});
    EXPECT_EQ(NamesAt(edge), Names{});

    // Turned away from the camera it takes no touches.
    rect->SetLocalEulerAngles({0, 180, 0});
    // The turn is about the sign's own centre, so the same point is still on it; only the side
    // that faces the camera has changed.
    EXPECT_EQ(NamesAt(centre), Names{});
}

TEST_F(HitTests, ResultsCarryWhereTheyWereHit) {
    // At this scale the image covers 20 to 120 in screen pixels, not 10 to 60. That is why (100,
    // 100) below is a hit and x 121 is just past the edge.
    canvas->SetScaleFactor(2.0f);
    auto* image = ElementWith<Image>("image", nullptr, {10, 10}, {50, 50});
    std::vector<engine::PointerHit> hits;
    engine::UI::HitTestAll({40, 60}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic.Get(), image);
    EXPECT_EQ(hits[0].screenPosition, Vector2(40, 60));
    // On this canvas the world position has the same x and y as the screen position, already
    // scaled.
    EXPECT_NEAR(hits[0].worldPosition.x, 40.0f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPosition.y, 60.0f, 1e-3f);
    EXPECT_TRUE(engine::UI::IsOverElement({100, 100}));
    EXPECT_FALSE(engine::UI::IsOverElement({121, 100}));
}

// The deepest element's world rectangle as its own transform places it decides the hit, also
// when every element above it is moved, turned and scaled and takes no touches itself.
TEST_F(HitTests, DeepElementsAreHitWhereTheirTransformsPlaceThem) {
    struct Case {
        const char* name;
        Vector2 outerAt;
        float outerTurn;  // degrees about the view axis
        float outerScale;
        Vector2 middleAt;
        float middleTurn;
    };
    const Case cases[] = {
        {"placed only", {200, 300}, 0.0f, 1.0f, {20, 10}, 0.0f},
        {"turned outer", {400, 400}, 90.0f, 1.0f, {30, 0}, 0.0f},
        {"scaled and turned twice", {300, 700}, 30.0f, 2.5f, {12, -8}, -75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* outer = Element("outer", nullptr, c.outerAt, {40, 40});
        outer->GetTransform()->SetLocalEulerAngles({0, 0, c.outerTurn});
        // One number for all three axes, so the element is scaled evenly and its sides stay at
        // right angles when turned.
        outer->GetTransform()->SetLocalScale(engine::Vector3(c.outerScale));
        auto* middle = ElementWith<Image>("middle", outer, c.middleAt, {30, 30});
        // The middle image takes no touch, which leaves "deep" as the only possible hit although
        // its parent lies under the same points.
        middle->SetRaycastTarget(false);
        middle->GetTransform()->SetLocalEulerAngles({0, 0, c.middleTurn});
        auto* deep = ElementWith<Image>("deep", middle->GetSceneObject(), {5, 5}, {10, 6});

        // Corners bottom-left, top-left, top-right, bottom-right: the centre, and points just
        // beyond the rectangle along both of its sides.
        const auto corners = engine::RectOf(deep->GetSceneObject())->WorldCorners();
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        // The sides are taken as vectors between corners, so steps along them follow the rectangle
        // however it is turned.
        const engine::Vector3 alongWidth = corners[3] - corners[0];
        const engine::Vector3 alongHeight = corners[1] - corners[0];
        // World x and y are screen pixels on this canvas, so dropping z is all the conversion
        // needed.
        const auto screen = [](const engine::Vector3& p) { return Vector2(p.x, p.y); };
        std::vector<engine::PointerHit> hits;
        engine::UI::HitTestAll(screen(centre), hits);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].graphic.Get(), deep);
        EXPECT_NEAR(hits[0].worldPosition.x, centre.x, 1e-2f);
        EXPECT_NEAR(hits[0].worldPosition.y, centre.y, 1e-2f);
        EXPECT_EQ(hits[0].depth, 2) << "the middle image counts in the depth though it takes no touch";
        // An edge is half a side, 0.5, away from the centre: 0.45 stays inside and 0.55 falls
        // outside. For the unscaled height of 6 that leaves a margin of only 0.3 pixels on either
        // side of the edge.
        EXPECT_EQ(NamesAt(screen(centre + alongWidth * 0.45f)), Names{"deep"});
        EXPECT_EQ(NamesAt(screen(centre + alongWidth * 0.55f)), Names{});
        EXPECT_EQ(NamesAt(screen(centre - alongHeight * 0.45f)), Names{"deep"});
        EXPECT_EQ(NamesAt(screen(centre - alongHeight * 0.55f)), Names{});
        // Removed at once, because the next case builds its own elements without a frame in
        // between and expects exactly one hit.
        engine::DestroyNow(outer);
    }
}

}  // namespace
