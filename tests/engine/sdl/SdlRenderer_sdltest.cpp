// The SDL back end drawing the world's effects: particles, lines with a colour gradient and
// a taper, trails, fill displays read from per-renderer parameters, draw-order groups, and
// the grayscale material on interface images; checked by pixel probes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Particles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempContent.h"

namespace {

using engine::Color;
using engine::Vector3;

// 30 screen pixels a world unit; world (x, z) is at screen (135 + 30 x, 240 + 30 z).
engine::Vector2 At(float x, float z) { return {135.0f + 30.0f * x, 240.0f + 30.0f * z}; }

// The tests set up one effect each in the fixture's scene, draw it and check pixels against
// expected colours, with At turning world points into screen points. Many probes inside an effect
// are matched by others just outside it, which must still read as background. The last test has no
// expected colours: it compares the fixture's long-lived drawer with a new one made for every
// frame.
class WorldEffects : public testsupport::ScreenshotTest {
protected:
    static constexpr Color Green{0.2f, 0.8f, 0.3f, 1.0f};
};

TEST_F(WorldEffects, ParticlesDrawWhereTheyLiveUntilTheyDie) {
    auto* object = engine::SceneObject::Create("burst");
    object->GetTransform()->SetPosition({2, 0, 1});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // One particle that neither moves nor fades, so its place and colour are known in advance: a
    // square of side 1 around (2, 1).
    system->burst = 1;
    system->rateOverTime = 0.0f;
    system->startSpeed = 0.0f;
    system->startSize = 1.0f;
    system->startLifetime = 0.5f;
    system->fadeOut = false;
    system->startColor = Color::Red;
    system->particleShape = engine::ShapeKind::Rectangle;
    system->Play();
    Step(5, 0.02f);
    ExpectPixels(Draw(), {{At(2, 1), Color::Red, "the particle"},
                          {At(2.4f, 1.4f), Color::Red, "its square's corner"},
                          {At(0, 0), Background, "nothing at the board's centre"}});
    // 5 steps and then 25 of 0.02 seconds make 0.6, past the lifetime of 0.5.
    Step(25, 0.02f);
    ExpectPixels(Draw(), {{At(2, 1), Background, "a dead particle is not drawn"}});
}

TEST_F(WorldEffects, ALineTakesItsColoursFromItsGradientAndTapersToItsEndWidth) {
    auto* line = engine::SceneObject::Create("beam")->AddComponent<engine::LineRenderer>();
    // Seven points a unit apart make six segments over 6 units, so the middle of the first is 1/12
    // of the way along and that of the last 11/12. The expected colours are the gradient's at
    // those two midpoints.
    for (int i = 0; i <= 6; ++i) line->positions.push_back({-3.0f + static_cast<float>(i), 0, -4});
    line->width = 0.2f;
    line->endWidth = 1.0f;
    engine::Gradient gradient({{Color::Red, 0.0f}, {Color::Blue, 1.0f}}, {{1.0f, 0.0f}});
    line->colorGradient = gradient;
    engine::RgbaImage image = Draw();
    // The probes at z = -3.7 lie 0.3 off the line's axis. Near the end the half width is almost
    // 0.5 and covers that; near the start it is about 0.12 and does not.
    ExpectPixels(image, {{At(-2.7f, -4), gradient.Evaluate(1.0f / 12.0f), "first segment"},
                         {At(2.7f, -4), gradient.Evaluate(11.0f / 12.0f), "last segment"},
                         {At(2.7f, -3.7f), gradient.Evaluate(11.0f / 12.0f), "wide at the end"},
                         {At(-2.7f, -3.7f), Background, "narrow at the start"}});
}

TEST_F(WorldEffects, ABentLineHasNoGapOutsideItsCorner) {
    auto* line = engine::SceneObject::Create("string")->AddComponent<engine::LineRenderer>();
    // The line turns left at (0, 0), which leaves a wedge open on the outer side, below and right
    // of the corner. A bevel closes it up to x - z = 0.5: the probe at (0.2, -0.2) gives 0.4 and
    // is filled, the one at (0.45, -0.45) gives 0.9 and is not.
    line->positions = {{-2, 0, 0}, {0, 0, 0}, {0, 0, 2}};
    line->width = 1.0f;
    line->startColor = line->endColor = Color::Yellow;
    ExpectPixels(Draw(), {{At(0.2f, -0.2f), Color::Yellow, "outside the corner"},
                          {At(0.45f, -0.45f), Background, "a bevel, not a square corner"}});
}

TEST_F(WorldEffects, ATrailFollowsItsObjectAndAClearedOneShowsNothing) {
    auto* object = engine::SceneObject::Create("shot");
    object->GetTransform()->SetPosition({-3, 0, 4});
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->time = 10.0f;
    trail->width = 0.5f;
    trail->colorGradient = engine::Gradient({{Color::Yellow, 0.0f}, {Color::Yellow, 1.0f}}, {{1.0f, 0.0f}});
    // Eleven positions 0.4 apart, with a step of the world after each so that the trail can take
    // them up, end at x = 1; the probe at 2 is therefore ahead of the object.
    for (int i = 0; i <= 10; ++i) {
        object->GetTransform()->SetPosition({-3.0f + 0.4f * static_cast<float>(i), 0, 4});
        Step();
    }
    ExpectPixels(Draw(), {{At(-2.5f, 4), Color::Yellow, "where the shot flew"},
                          {At(0.5f, 4), Color::Yellow, "just behind the shot"},
                          {At(2.0f, 4), Background, "ahead of the shot"},
                          {At(0, 5), Background, "beside the path"}});
    trail->Clear();
    object->GetTransform()->SetPosition({3, 0, -5});
    ExpectPixels(Draw(), {{At(-2.5f, 4), Background, "cleared"}});
}

TEST_F(WorldEffects, FillDisplaysShowOnlyTheirFilledPart) {
    struct Case {
        const char* what;
        float type, direction, amount;
        bool lit[4];  // left-bottom, right-bottom, left-top, right-top quarter of the bar
        float yaw = 0.0f;
    };
    const Case cases[] = {
        {"horizontal quarter from the left", 1, 0, 0.25f, {true, false, true, false}},
        {"horizontal quarter from the right", 1, 1, 0.25f, {false, true, false, true}},
        {"vertical half from the bottom", 2, 0, 0.5f, {true, true, false, false}},
        {"vertical half from the top", 2, 1, 0.5f, {false, false, true, true}},
        {"radial quarter clockwise from the top", 3, 0, 0.25f, {false, false, false, true}},
        {"radial quarter the other way", 3, 1, 0.25f, {false, false, true, false}},
        {"full", 1, 0, 1.0f, {true, true, true, true}},
        {"empty", 2, 0, 0.0f, {false, false, false, false}},
        {"no fill type: drawn whole", 0, 0, 0.0f, {true, true, true, true}},
        {"turned a quarter: its left edge is on top", 1, 0, 0.25f, {false, false, true, true}, 90.0f},
    };
    auto* bar = Shape(engine::ShapeKind::Rectangle, {0, 0, 0}, {4, 4}, Green);
    for (const Case& c : cases) {
        engine::ParameterBlock block;
        // The block is read back before it is changed, so parameters other than these three stay
        // as they were. All three and the rotation are set in every case, since the same bar
        // serves all cases and would keep the last one's values.
        bar->GetParameters(block);
        block.SetFloat(engine::FillParameters::Type, c.type);
        block.SetFloat(engine::FillParameters::Direction, c.direction);
        block.SetFloat(engine::FillParameters::Amount, c.amount);
        bar->SetParameters(block);
        bar->GetTransform()->SetEulerAngles({0, c.yaw, 0});
        engine::RgbaImage image = Draw();
        // The bar reaches 2 units from its centre, so a quarter fill from the left ends at x = -1,
        // between the probes at -1.5 and 1.5. They fall on whole pixels (90 and 180 across), so
        // the casts below lose nothing.
        const engine::Vector2 probes[4] = {At(-1.5f, -1.5f), At(1.5f, -1.5f), At(-1.5f, 1.5f), At(1.5f, 1.5f)};
        const char* names[4] = {"left-bottom", "right-bottom", "left-top", "right-top"};
        for (int q = 0; q < 4; ++q) {
            EXPECT_TRUE(Near(Probe(image, static_cast<int>(probes[q].x), static_cast<int>(probes[q].y)),
                             c.lit[q] ? Green : Background))
                << c.what << ": " << names[q];
        }
    }
}

TEST_F(WorldEffects, ASpritesLayersAreCutTogetherByItsFill) {
    testsupport::TempContent content;
    engine::VectorSprite::RegisterType();
    content.WriteAsset("Sprites/bar", "VectorSprite",
                       R"({"Layers":[{"Shape":0,"Width":1,"Height":1,"Fill":{"r":1,"g":1,"b":1,"a":1}},)"
                       R"({"Shape":0,"Width":1,"Height":0.5,"Fill":{"r":0,"g":0,"b":1,"a":1}}]})");
    auto* object = engine::SceneObject::Create("health bar");
    object->GetTransform()->SetPosition({0, 0, -5});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "bar";
    sprite->size = {4, 2};
    engine::ParameterBlock block;
    // Half of the 4-unit sprite is filled, so the cut is at x = 0 for both layers. The front layer
    // is half as high and spans z -5.5 to -4.5, which leaves the back layer alone at z = -5.8.
    block.SetFloat(engine::FillParameters::Type, 1);
    block.SetFloat(engine::FillParameters::Amount, 0.5f);
    sprite->SetParameters(block);
    ExpectPixels(Draw(), {{At(-1, -5.8f), Color::White, "the back layer's filled half"},
                          {At(-1, -5), Color::Blue, "the front layer's filled half"},
                          {At(1, -5.8f), Background, "the back layer's empty half"},
                          {At(1, -5), Background, "the front layer's empty half"}});
}

TEST_F(WorldEffects, AGroupsOrderDecidesOverItsRenderersOwnOrders) {
    auto* under = engine::SceneObject::Create("under");
    under->AddComponent<engine::DrawOrderGroup>()->SetSortingOrder(1);
    auto* over = engine::SceneObject::Create("over");
    over->AddComponent<engine::DrawOrderGroup>()->SetSortingOrder(2);
    // Own orders are set against the group orders: blue has 0 in group 2 and red 50 in group 1, so
    // sorting by own order alone would put red on top. Red is the larger, so it shows at x = 1.2,
    // past blue's edge at 1.
    Shape(engine::ShapeKind::Rectangle, {0, 0, 0}, {2, 2}, Color::Blue, 0)->GetTransform()->SetParent(over->GetTransform());
    Shape(engine::ShapeKind::Rectangle, {0, 0, 0}, {3, 3}, Color::Red, 50)->GetTransform()->SetParent(under->GetTransform());
    ExpectPixels(Draw(), {{At(0, 0), Color::Blue, "the higher group on top"}, {At(1.2f, 0), Color::Red, "the lower group"}});
}

TEST_F(WorldEffects, AnImageWearingTheGrayscaleMaterialDrawsInGrey) {
    engine::Canvas* canvas = engine::UI::CreateCanvas("HUD");
    auto* plain = Element(canvas->GetSceneObject(), "plain", {20, 20}, {60, 60})->AddComponent<engine::Image>();
    auto* locked = Element(canvas->GetSceneObject(), "locked", {120, 20}, {60, 60})->AddComponent<engine::Image>();
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    plain->SetColor(orange);
    locked->SetColor(orange);
    locked->SetMaterial(std::make_shared<engine::Material>(std::string(engine::Material::GrayscaleShader)));
    // Grey is a weighted sum of the channels, not their mean: red gives 0.299, half green 0.2935
    // and the missing blue nothing, 0.5925 in all, where the mean would be 0.5.
    const float grey = 0.299f + 0.587f * 0.5f;
    ExpectPixels(Draw(), {{{50, 50}, orange, "its normal material"}, {{150, 50}, {grey, grey, grey, 1}, "greyed out"}});
    locked->SetMaterial(nullptr);
    ExpectPixels(Draw(), {{{150, 50}, orange, "the normal material back"}});
}

// The unchanged start of the world is kept from frame to frame; whatever changes, each frame
// must be the very picture a renderer drawing everything afresh makes of it.
TEST_F(WorldEffects, FramesOverTheKeptBoardLayerMatchFramesDrawnAfresh) {
    std::vector<engine::ShapeRenderer*> cells;
    for (int i = 0; i < 12; ++i) {
        cells.push_back(Shape(engine::ShapeKind::HexFlat, {-3.0f + 1.1f * static_cast<float>(i % 6), 0, -1.0f + 1.3f * static_cast<float>(i / 6)},
                              {1.0f, 1.0f}, Green, 0));
        cells.back()->shape.outline = Color::Black;
        cells.back()->shape.outlineWidth = 0.08f;
    }
    auto* walker = Shape(engine::ShapeKind::Circle, {-3, 0, 0}, {0.6f, 0.6f}, {0.9f, 0.3f, 0.2f, 0.8f}, 5);
    auto afresh = [&] {
        engine::SdlRenderer fresh(renderer, surface);
        fresh.DrawFrame();
        return fresh.ReadPixels();
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up and their order matters: the walker moves again after a cell has changed
    // colour, so a layer kept from before that change would show the old colour.
    const Change changes[] = {
        {"nothing moved", [] {}},
        {"the walker moved", [&] { walker->GetTransform()->SetPosition({-1, 0, 0.4f}); }},
        {"the walker moved again", [&] { walker->GetTransform()->SetPosition({1, 0, 0.8f}); }},
        {"a cell changed its colour", [&] { cells[7]->shape.color = Color::Yellow; }},
        {"the walker moved after that", [&] { walker->GetTransform()->SetPosition({2, 0, 0.1f}); }},
        {"the first cell went away", [&] { cells[0]->GetSceneObject()->SetActive(false); }},
        {"a cell came to the front of the list", [&] { cells[0]->GetSceneObject()->SetActive(true); }},
        {"the camera moved", [&] { camera->GetTransform()->SetPosition({0.5f, 10, 0}); }},
        {"the background changed", [&] { camera->SetBackgroundColor(Color::Blue); }},
    };
    // A first frame gives the drawer something to keep, so that even the case in which nothing
    // moved has an earlier frame behind it.
    drawer->DrawFrame();
    for (const Change& change : changes) {
        change.apply();
        Step();
        // The drawer's pixels are copied out before afresh() runs, because the new renderer paints
        // over the same surface.
        const engine::RgbaImage kept = Draw();
        const engine::RgbaImage fresh = afresh();
        EXPECT_TRUE(kept.pixels == fresh.pixels) << change.what;
    }
}

}  // namespace
