// World rendering without a window: the top-down and perspective cameras' conversions, the
// main camera, draw-order groups, renderer registration, shared placements, visibility
// notifications and particle emitters.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Particles.h"
#include "engine/ui/Screen.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempContent.h"

namespace {

// Counts each kind of notification apart, so a test can tell a missing call from a doubled one.
struct VisibilityProbe : engine::Component {
    int shown = 0, hidden = 0, stopped = 0;
    void OnVisible() override { ++shown; }
    void OnHidden() override { ++hidden; }
    void OnParticlesStopped() override { ++stopped; }
};

// Fixture with a tagged top-down camera at height 10 over a 1080 by 1920 screen. With 16 units
// across 1920 pixels, one unit is 120 pixels, the factor behind the expected screen positions.
class Rendering : public testsupport::HeadlessWorld {
protected:
    engine::Camera* camera = nullptr;
    void SetUp() override {
        // The base world has to exist before objects can be created in it; TearDown goes the other
        // way round and lets the base finish last.
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(1080, 1920);
        auto* object = engine::SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition({0, 10, 0});
        camera = object->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);  // 16 units tall, 9 wide
    }
    void TearDown() override {
        // The screen size is set through static calls and outlives the test, so it is put back
        // here for whichever test runs next.
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }
};

// Compares by distance, with the same 0.001 tolerance for world units and for pixels.
auto near = [](engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-3f; };

TEST_F(Rendering, TopDownCameraMapsTheBoardPlaneToScreenPixels) {
    EXPECT_EQ(engine::Camera::Main(), camera);
    // The plane's origin lands in the middle of the screen, and the third value is the distance
    // along the view, here the camera's height of 10.
    EXPECT_TRUE(near(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}));
    // World +x is screen right, world +z is screen up.
    EXPECT_TRUE(near(camera->WorldToScreenPoint({4.5f, 0, 8}), {1080, 1920, 10}));
    EXPECT_TRUE(near(camera->WorldToScreenPoint({-4.5f, 0, -8}), {0, 0, 10}));
    // From the centre, (810 - 540) / 120 = 2.25 to the right and (480 - 960) / 120 = -4 up the
    // screen. A depth of 10 brings the point back to y = 0.
    engine::Vector3 back = camera->ScreenToWorldPoint({810, 480, 10});
    EXPECT_TRUE(near(back, {2.25f, 0, -4}));
    // An orthographic view has parallel rays: the direction is straight down for every pixel, and
    // the pixel's offset sits in the origin instead.
    engine::Ray ray = camera->ScreenPointToRay({810, 480});
    EXPECT_TRUE(near(ray.direction, {0, -1, 0}));
    EXPECT_NEAR(ray.origin.x, 2.25f, 1e-3f);
    EXPECT_NEAR(ray.origin.z, -4.0f, 1e-3f);
}

TEST_F(Rendering, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    auto* other = engine::SceneObject::Create("Other")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), camera) << "the tag wins over the order";
    // A disabled camera does not count even with the tag, so the choice falls to the untagged one.
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), other) << "else the first enabled camera";
    // Deactivating the object rules its camera out just as disabling the component does, and with
    // none left the result is null, which callers have to expect.
    other->GetSceneObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(), camera);
}

TEST_F(Rendering, APerspectiveCameraSeesWhatLiesInsideItsViewCone) {
    auto* object = engine::SceneObject::Create("Perspective");
    object->GetTransform()->SetPosition({0, 0, -10});
    auto* eye = object->AddComponent<engine::Camera>();
    eye->SetOrthographic(false);
    // Half the height at 10 units is 10 * tan 45° = 10, and the width follows the screen's 9:16
    // shape: 20 * 9 / 16 = 11.25, so 5.625 to each side.
    eye->SetFieldOfView(90.0f);  // at 10 units the view is 20 tall and 11.25 wide
    EXPECT_TRUE(near(eye->WorldToScreenPoint({0, 10, 0}), {540, 1920, 10}));
    EXPECT_TRUE(near(eye->ScreenToWorldPoint({0, 0, 10}), {-5.625f, -10, 0}));
    // The top centre pixel looks 45° up, as much along y as along z. Both sides are normalized
    // because just the direction is compared, not its length.
    const engine::Ray ray = eye->ScreenPointToRay({540, 1920});
    EXPECT_TRUE(near(glm::normalize(ray.direction), glm::normalize(engine::Vector3(0, 1, 1))));

    struct Case {
        engine::Vector3 min, max;
        bool seen;
    };
    // The corner case works because the view reaches x = 5.625 and y = 10 at z = 0, so the box
    // from (5, 9) just covers that corner although its centre lies outside.
    for (const Case& c : {Case{{-1, -1, -1}, {1, 1, 1}, true},       // straight ahead
                          Case{{-1, -1, -20}, {1, 1, -12}, false},    // behind the eye
                          Case{{30, -1, -1}, {32, 1, 1}, false},      // far off to the side
                          Case{{5, 9, -1}, {7, 12, 1}, true},         // reaching into a corner
                          Case{{-1, -1, -10.1f}, {1, 1, -9.8f}, false}}) {  // closer than the near plane
        EXPECT_EQ(eye->SeesBox(c.min, c.max), c.seen) << c.min.x << "," << c.min.y << "," << c.min.z;
    }
}

TEST_F(Rendering, DrawOrderGroupsSortAndKeepTheirOrderWithinAGroup) {
    auto add = [](const char* name, int order, engine::ShapeKind kind) {
        auto* renderer = engine::SceneObject::Create(name)->AddComponent<engine::ShapeRenderer>();
        renderer->shape.kind = kind;
        renderer->SetSortingOrder(order);
        return renderer;
    };
    // The highest order is added first, so drawing in order of creation would fail. The two cells
    // share order 0 and must stay in the order they were added.
    add("enemy", 5, engine::ShapeKind::Circle);
    add("cell", 0, engine::ShapeKind::HexFlat);
    add("cell2", 0, engine::ShapeKind::HexPointy);
    std::vector<engine::WorldDrawItem> items;
    engine::RenderWorld::Collect(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].shape.kind, engine::ShapeKind::HexFlat);
    EXPECT_EQ(items[1].shape.kind, engine::ShapeKind::HexPointy);
    EXPECT_EQ(items[2].shape.kind, engine::ShapeKind::Circle);
}

TEST_F(Rendering, RenderersHearWhenTheyComeIntoAndLeaveTheView) {
    auto* object = engine::SceneObject::Create("enemy");
    auto* probe = object->AddComponent<VisibilityProbe>();
    object->AddComponent<engine::ShapeRenderer>();
    // Visibility is worked out during a frame, so a moved object is told about its change at the
    // next Step and not at the move.
    Step();
    EXPECT_EQ(probe->shown, 1);
    // The view ends 4.5 units from the centre, so x = 20 is far outside it.
    object->GetTransform()->SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(probe->hidden, 1);
    object->GetTransform()->SetPosition({4.6f, 0, 0});  // its half-size still overlaps the edge
    Step();
    EXPECT_EQ(probe->shown, 2);
    // No Step follows: deactivating a visible renderer sends the hidden notification at once,
    // without waiting for the next visibility pass.
    object->SetActive(false);
    EXPECT_EQ(probe->hidden, 2) << "a renderer that goes away is no longer visible";
}

TEST_F(Rendering, ParticleSystemsEmitAgeAndTellTheirObjectWhenTheyStop) {
    auto* object = engine::SceneObject::Create("burst");
    auto* probe = object->AddComponent<VisibilityProbe>();
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->burst = 10;
    particles->rateOverTime = 0.0f;
    particles->startLifetime = 0.5f;
    particles->duration = 0.2f;
    particles->Play();
    EXPECT_EQ(particles->ParticleCount(), 10u);
    // 0.24 s is past the 0.2 s cycle but short of the 0.5 s lifetime; the 20 frames further down
    // bring it to 0.64 s, past both.
    Step(12, 0.02f);
    EXPECT_FALSE(particles->IsEmitting());
    EXPECT_TRUE(particles->IsPlaying()) << "it plays on without emitting while its particles live";
    EXPECT_EQ(particles->ParticleCount(), 10u) << "alive until their lifetime ends";
    EXPECT_EQ(probe->stopped, 0);
    Step(20, 0.02f);
    EXPECT_TRUE(particles->IsStopped());
    EXPECT_EQ(probe->stopped, 1);

    particles->looping = true;
    particles->rateOverTime = 50.0f;
    particles->Play();
    // 0.2 s at 50 per second adds about 10 particles to the new burst of 10, and none has reached
    // its 0.5 s lifetime.
    Step(10, 0.02f);
    EXPECT_GT(particles->ParticleCount(), 10u);
    particles->StopAndClear();
    EXPECT_EQ(particles->ParticleCount(), 0u);
    EXPECT_EQ(probe->stopped, 2);
}

TEST_F(Rendering, VectorSpritesExpandIntoTheirLayers) {
    // Holds the asset written below and has to stay in scope for as long as the sprite is looked
    // up.
    testsupport::TempContent content;
    engine::VectorSprite::RegisterType();
    content.WriteAsset("Sprites/tower", "VectorSprite",
                       R"({"Layers":[{"Shape":2,"Width":1,"Height":1,"Fill":{"r":0.2,"g":0.4,"b":0.8,"a":1}},)"
                       R"({"Shape":1,"Z":0.1,"Width":0.4,"Height":0.4,"Fill":{"r":1,"g":1,"b":1,"a":1}}]})");
    auto* renderer = engine::SceneObject::Create("tower")->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = "tower";
    renderer->size = {2, 2};
    renderer->GetTransform()->SetPosition({1, 0, 1});
    std::vector<engine::WorldDrawItem> items;
    engine::RenderWorld::Collect(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].shape.kind, engine::ShapeKind::HexFlat);
    EXPECT_FLOAT_EQ(items[0].shape.size.x, 2.0f);
    // Layer offsets scale with the renderer's size: Z 0.1 times 2 is 0.2, added to the object's z
    // of 1. The first layer's width of 1 becomes 2 in the same way.
    EXPECT_TRUE(near(items[1].shape.center, {1, 0, 1.2f}));

    renderer->sprite = "Sprites/tower";
    // Collect replaces what the vector held. The same two layers give 2 items here, not 4, so a
    // vector can be reused from call to call.
    engine::RenderWorld::Collect(items);
    EXPECT_EQ(items.size(), 2u) << "design data names pictures by their asset path too";

    renderer->sprite = "no-such-sprite";
    engine::RenderWorld::Collect(items);
    ASSERT_EQ(items.size(), 1u) << "a missing picture still marks the object";
}

// An orthographic view is a box in space, so its height matters as well as its rectangle: what
// lies wholly above the camera is behind it.
TEST_F(Rendering, TheTopDownCameraSeesBoxesOverlappingItsViewRectangle) {
    // 9 units wide (x) and 16 tall (z) around the origin, looking down from y = 10.
    struct Case {
        engine::Vector3 min, max;
        bool seen;
    };
    for (const Case& c : {Case{{-1, 0, -1}, {1, 0, 1}, true},
                          Case{{4.6f, 0, 0}, {5, 0, 1}, false},          // just right of the view
                          Case{{4.4f, 0, 0}, {5, 0, 1}, true},           // over the right edge
                          Case{{0, 0, 8.2f}, {1, 0, 9}, false},          // beyond the top
                          Case{{-20, 0, -20}, {20, 0, 20}, true},        // around the whole view
                          Case{{-1, 11, -1}, {1, 12, 1}, false},         // above the camera
                          Case{{-1, 9, -1}, {1, 12, 1}, true}}) {        // reaching below it
        EXPECT_EQ(camera->SeesBox(c.min, c.max), c.seen) << c.min.x << "," << c.min.y << "," << c.min.z;
    }
    // Turned a quarter about the vertical, the long side of the view lies along x.
    camera->GetTransform()->Rotate({0, 90, 0}, engine::Space::World);
    // After the turn the view reaches 8 units along x and 4.5 along z. The box at x = 7 was
    // outside before and is now inside, and the one at z = 7 the reverse.
    EXPECT_TRUE(camera->SeesBox({7, 0, 0}, {7.5f, 0, 0.5f}));
    EXPECT_FALSE(camera->SeesBox({0, 0, 7}, {0.5f, 0, 7.5f}));
}

TEST_F(Rendering, DrawOrderFollowsGroupsThenTheOrderOfEnablingThroughDisablesAndRemovals) {
    const int orders[] = {5, -3, 0, -3, 2, 0};
    std::vector<engine::ShapeRenderer*> renderers;
    for (int i = 0; i < 6; ++i) {
        auto* renderer = engine::SceneObject::Create("r")->AddComponent<engine::ShapeRenderer>();
        // The index goes into the shape's centre and the objects stay at the origin, so the drawn
        // x tells which renderer an item came from.
        renderer->shape.center = {static_cast<float>(i), 0, 0};
        // The order is set after the component was added, so a renderer has to take its place in
        // the right group on a later change too.
        renderer->SetSortingOrder(orders[i]);
        renderers.push_back(renderer);
    }
    auto drawn = [] {
        std::vector<engine::WorldDrawItem> items;
        engine::RenderWorld::Collect(items);
        std::vector<int> out;
        for (const auto& item : items) out.push_back(static_cast<int>(item.shape.center.x));
        return out;
    };
    // Group -3 holds 1 and 3, group 0 holds 2 and 5, then come 4 with order 2 and 0 with order 5.
    EXPECT_EQ(drawn(), (std::vector<int>{1, 3, 2, 5, 4, 0}));
    // Disabling gives up the place within the group. Renderer 1 was ahead of 3 and now follows it,
    // though its order is still -3.
    renderers[1]->SetEnabled(false);  // re-enabled, it comes after the others of its group
    renderers[1]->SetEnabled(true);
    engine::DestroyNow(renderers[2]->GetSceneObject());
    // Inactive objects drop out of the count like destroyed ones: 6 renderers less number 2 and
    // number 5 leave 4.
    renderers[5]->GetSceneObject()->SetActive(false);
    EXPECT_EQ(engine::RenderWorld::RendererCount(), 4u);
    EXPECT_EQ(drawn(), (std::vector<int>{3, 1, 4, 0}));
    renderers[5]->GetSceneObject()->SetActive(true);
    // A frame runs before the check, so the order has to survive the update as well as the
    // reactivation.
    Step();
    EXPECT_EQ(drawn(), (std::vector<int>{3, 1, 5, 4, 0}));
    EXPECT_EQ(engine::RenderWorld::RendererCount(), 5u);
}

TEST_F(Rendering, DrawOrderHoldsForOrdersCloseTogetherAndFarApart) {
    struct Case {
        std::vector<int> orders;
        std::vector<int> drawn;  // indices in draw order
    };
    // The last case spans the whole int range: the difference between its largest and smallest
    // order does not fit an int, so orders have to be compared and not subtracted. The smallest is
    // written as a sum because its positive literal would not fit either.
    const Case cases[] = {
        {{2, 1, 1, 0, 2}, {3, 1, 2, 0, 4}},
        {{1 << 20, -(1 << 20), 0, 1 << 20, -(1 << 20)}, {1, 4, 2, 0, 3}},
        {{2147483647, -2147483647 - 1, 7}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        std::vector<engine::SceneObject*> made;
        for (std::size_t i = 0; i < c.orders.size(); ++i) {
            auto* renderer = engine::SceneObject::Create("r")->AddComponent<engine::ShapeRenderer>();
            renderer->shape.center = {static_cast<float>(i), 0, 0};
            renderer->SetSortingOrder(c.orders[i]);
            made.push_back(renderer->GetSceneObject());
        }
        std::vector<engine::WorldDrawItem> items;
        engine::RenderWorld::Collect(items);
        std::vector<int> drawn;
        for (const auto& item : items) drawn.push_back(static_cast<int>(item.shape.center.x));
        EXPECT_EQ(drawn, c.drawn);
        // Without this the next case would collect these renderers too, and its drawn list would
        // be too long.
        for (engine::SceneObject* object : made) engine::DestroyNow(object);
    }
}

// Turns renderers off from a visibility notification: one disabled, one destroyed at once.
struct SwitchesOthersOff : engine::Component {
    engine::ShapeRenderer* disable = nullptr;
    engine::SceneObject* destroy = nullptr;
    void OnVisible() override {
        if (disable) disable->SetEnabled(false);
        if (destroy) engine::DestroyNow(destroy);
        // Cleared so that the handler acts once. After DestroyNow the pointer leads to an object
        // that is gone, and a later notification must not use it.
        disable = nullptr;
        destroy = nullptr;
    }
};

// Moves the main camera from a visibility notification, or destroys it.
struct MovesTheCamera : engine::Component {
    engine::Camera* camera = nullptr;
    bool destroy = false;
    void OnVisible() override {
        // A null camera means the move or the destruction has been done already, or that no camera
        // was given.
        if (!camera) return;
        if (destroy)
            engine::DestroyNow(camera->GetSceneObject());
        else
            camera->GetTransform()->SetPosition({100, 10, 0});
        camera = nullptr;
    }
};

// The pass tests every renderer against the camera as it is when that renderer's turn comes.
TEST_F(Rendering, ACameraMovedOrDestroyedByAVisibilityHandlerCountsForTheRestOfThePass) {
    // Moving comes first and destroying second, because the next turn would need the camera again
    // to put it back over the origin.
    for (bool destroy : {false, true}) {
        camera->GetTransform()->SetPosition({0, 10, 0});
        // Created ahead of the other two so that its turn in the pass comes first. Its handler
        // then changes the camera before either of them is tested.
        auto* first = engine::SceneObject::Create("first");
        first->AddComponent<engine::ShapeRenderer>();
        auto* mover = first->AddComponent<MovesTheCamera>();
        mover->camera = camera;
        mover->destroy = destroy;
        auto* atOrigin = engine::SceneObject::Create("origin");
        auto* originRenderer = atOrigin->AddComponent<engine::ShapeRenderer>();
        auto* originProbe = atOrigin->AddComponent<VisibilityProbe>();
        auto* farOff = engine::SceneObject::Create("far");
        farOff->GetTransform()->SetPosition({100, 0, 0});
        auto* farRenderer = farOff->AddComponent<engine::ShapeRenderer>();
        Step();
        // The origin was in view when the pass began. By its turn the camera is 100 units away or
        // gone, so it must not be shown on the strength of the earlier position.
        EXPECT_FALSE(originRenderer->IsVisible()) << "destroy " << destroy;
        EXPECT_EQ(originProbe->shown, 0);
        // The far object shows the opposite: it comes into view when the camera moves over it, and
        // stays unseen when there is no camera left.
        EXPECT_EQ(farRenderer->IsVisible(), !destroy);
        if (destroy) break;
        for (auto* object : {first, atOrigin, farOff}) engine::DestroyNow(object);
    }
}

TEST_F(Rendering, ARendererTurnedOffByAVisibilityHandlerIsNotNotifiedInThatPass) {
    auto* first = engine::SceneObject::Create("first");
    first->AddComponent<engine::ShapeRenderer>();
    auto* switcher = first->AddComponent<SwitchesOthersOff>();
    auto* second = engine::SceneObject::Create("second");
    auto* secondRenderer = second->AddComponent<engine::ShapeRenderer>();
    auto* secondProbe = second->AddComponent<VisibilityProbe>();
    auto* third = engine::SceneObject::Create("third");
    third->AddComponent<engine::ShapeRenderer>();
    // Both targets come after the first renderer, so the pass loses one entry to a disable and one
    // to destruction before it has reached either.
    switcher->disable = secondRenderer;
    switcher->destroy = third;
    Step();
    EXPECT_EQ(secondProbe->shown, 0) << "disabled before its turn, it is skipped";
    EXPECT_FALSE(secondRenderer->IsVisible());
    // The first renderer alone is left: one of the others is disabled and one destroyed, and
    // neither may linger in the registered list.
    EXPECT_EQ(engine::RenderWorld::RendererCount(), 1u);
    // Skipping a renderer in one pass must not mark it as already handled. Once enabled again it
    // gets its shown notification at the next frame.
    secondRenderer->SetEnabled(true);
    Step();
    EXPECT_EQ(secondProbe->shown, 1);
}

TEST_F(Rendering, APlacementFollowsItsTransformAfterBeingShared) {
    auto* parent = engine::SceneObject::Create("enemy");
    auto* body = engine::SceneObject::Create("body");
    body->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* renderer = body->AddComponent<engine::ShapeRenderer>();
    renderer->shape.size = {1, 2};
    std::vector<engine::WorldDrawItem> items;
    // Collected once before anything moves, so that a placement worked out now would be out of
    // date after the changes below.
    engine::RenderWorld::Collect(items);
    EXPECT_FLOAT_EQ(items[0].shape.angle, 0.0f);
    parent->GetTransform()->SetPosition({2, 0, 1});
    parent->GetTransform()->SetRotation(engine::Euler({0, 90, 0}));
    // The parent changes, not the object that carries the renderer, so the change has to reach the
    // child's placement. Width follows the x scale, 1 * 2 = 2, and the shape's height the z scale,
    // 2 * 3 = 6.
    parent->GetTransform()->SetLocalScale({2, 1, 3});
    engine::RenderWorld::Collect(items);
    EXPECT_NEAR(items[0].shape.angle, 90.0f, 1e-3f);
    EXPECT_TRUE(near(items[0].shape.center, {2, 0, 1}));
    EXPECT_FLOAT_EQ(items[0].shape.size.x, 2.0f);
    EXPECT_FLOAT_EQ(items[0].shape.size.y, 6.0f);
    // The shape's own angle is added to the one from the transform, 90 + 10 = 100, although no
    // transform has changed since the last collection.
    renderer->shape.angle = 10.0f;  // the shape's own values apply on every collection
    engine::RenderWorld::Collect(items);
    EXPECT_NEAR(items[0].shape.angle, 100.0f, 1e-3f);
}

}  // namespace
