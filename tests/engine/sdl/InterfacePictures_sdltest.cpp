// Interface pictures drawn by the SDL renderer are cut where they should be: at a RectClip,
// at an image's cut-out (each piece shows its own part of the sprite), and at a fill.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempContent.h"

namespace {

// Draws interface images on a HUD canvas in a 270 by 480 frame and checks where their pixels end.
// SetUp writes small vector sprites whose colours mark their parts; the tests place them, set a
// clip, cut-out or fill, call Draw and probe the frame. Points count from the screen's bottom
// left, so a probe's expected colour follows from the element's position and size. The last test
// compares two whole frames instead.
const engine::Color Red{1, 0, 0, 1};
const engine::Color Blue{0, 0, 1, 1};
const engine::Color Green{0, 1, 0, 1};
const engine::Color Black{0, 0, 0, 1};
const engine::Color White{1, 1, 1, 1};

class InterfacePictures : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        engine::VectorSprite::RegisterType();
        // Left half red, right half blue: which half shows tells which part of the picture was drawn.
        content.WriteAsset("Sprites/split", "VectorSprite",
                           R"({"Layers":[{"Shape":0,"X":-0.25,"Width":0.5,"Height":1,"Fill":{"r":1,"g":0,"b":0,"a":1}},)"
                           R"({"Shape":0,"X":0.25,"Width":0.5,"Height":1,"Fill":{"r":0,"g":0,"b":1,"a":1}}]})");
        content.WriteAsset("Sprites/plain", "VectorSprite",
                           R"({"Layers":[{"Shape":0,"Width":1,"Height":1,"Fill":{"r":0,"g":1,"b":0,"a":1}}]})");
        content.WriteAsset("Sprites/badge", "VectorSprite",
                           R"({"Layers":[{"Shape":0,"Width":1,"Height":1,"Fill":{"r":1,"g":1,"b":1,"a":1},)"
                           R"("Outline":{"r":0,"g":0,"b":0,"a":1},"OutlineWidth":0.1}]})");
        content.WriteAsset("Sprites/ring", "VectorSprite",
                           R"({"Layers":[{"Shape":5,"Width":1,"Height":1,"Fill":{"r":0,"g":1,"b":0,"a":1},"OutlineWidth":0.1}]})");
        // A rim, a translucent mark, and a turned face over most of the rim; and each of them
        // as a picture of its own.
        const char* rim = R"({"Shape":0,"Width":1,"Height":0.8,"Fill":{"r":1,"g":0,"b":0,"a":1}})";
        const char* mark = R"({"Shape":1,"X":0.3,"Width":0.5,"Height":0.5,"Fill":{"r":0,"g":0,"b":1,"a":0.5}})";
        const char* face = R"({"Shape":0,"Angle":10,"Width":0.85,"Height":0.7,"Fill":{"r":0,"g":1,"b":0,"a":1},)"
                           R"("Outline":{"r":1,"g":1,"b":1,"a":1},"OutlineWidth":0.05})";
        content.WriteAsset("Sprites/framed", "VectorSprite",
                           std::string(R"({"Layers":[)") + rim + "," + mark + "," + face + "]}");
        // The same three strings make the combined sprite and the single ones, so a layer changed
        // above changes on both sides of the comparison.
        content.WriteAsset("Sprites/framed_rim", "VectorSprite", std::string(R"({"Layers":[)") + rim + "]}");
        content.WriteAsset("Sprites/framed_mark", "VectorSprite", std::string(R"({"Layers":[)") + mark + "]}");
        content.WriteAsset("Sprites/framed_face", "VectorSprite", std::string(R"({"Layers":[)") + face + "]}");
        canvas = engine::UI::CreateCanvas("HUD")->GetSceneObject();
    }

    // The bare sprite name also names the element, while the asset is written under Sprites/. The
    // component is returned so that a test can go on to set its fill or cut-out.
    engine::Image* Picture(engine::SceneObject* parent, engine::Vector2 at, engine::Vector2 size, const char* sprite) {
        auto* image = Element(parent, sprite, at, size)->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        return image;
    }
    engine::SceneObject* Viewport(engine::Vector2 at, engine::Vector2 size) {
        auto* viewport = Element(canvas, "viewport", at, size);
        viewport->AddComponent<engine::RectClip>();
        return viewport;
    }

    testsupport::TempContent content;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(InterfacePictures, ImagesPartlyInsideAMaskAreCutAtItsEdge) {
    // Both children hang half out of their viewport, to the right and (the plain one) upwards.
    auto* colourView = Viewport({50, 100}, {100, 100});
    // The viewport covers 50..150 x 100..200. The child is placed from the viewport's corner and
    // covers 100..200 x 150..250, so only 100..150 x 150..200 may show.
    Element(colourView, "plain colour", {50, 50}, {100, 100})->AddComponent<engine::Image>()->SetColor(Green);
    // Here the sprite spans x 100..200 and turns blue at 150, exactly the mask's edge. Blue just
    // inside the edge would mean the whole sprite was squeezed into the visible half rather than
    // cut.
    Picture(Viewport({50, 300}, {100, 100}), {50, 0}, {100, 100}, "split");

    engine::RgbaImage image = Draw();
    ExpectPixels(image, {
        {{125, 175}, Green, "the plain image inside the mask"},
        {{175, 175}, Background, "the plain image right of the mask"},
        {{125, 225}, Background, "the plain image above the mask"},
        {{147, 197}, Green, "just inside the mask's corner"},
        {{125, 350}, Red, "the sprite's left half, inside the mask"},
        {{147, 350}, Red, "the sprite up to the mask's edge"},
        {{153, 350}, Background, "the sprite just past the mask's edge"},
        {{175, 350}, Background, "the sprite's right half lies outside the mask"},
    });
}

TEST_F(InterfacePictures, EachPieceAroundACutoutShowsItsOwnPartOfTheSprite) {
    auto* cover = Picture(canvas, {20, 20}, {200, 100}, "split");
    // A hole at 100..140 x 40..80 in screen pixels; the sprite turns from red to blue at x = 120.
    cover->SetCutout(engine::Rect(100.0f / 270, 40.0f / 480, 40.0f / 270, 40.0f / 480));

    engine::RgbaImage image = Draw();
    // The picture covers 20..220 x 20..120. The probes by the hole catch a sprite repeated in each
    // piece: squeezed into the left piece, 20..100, it would turn blue at 60 and the probe at 90
    // would fail.
    ExpectPixels(image, {
        {{40, 60}, Red, "left piece, far side"},     {{90, 60}, Red, "left piece, by the hole"},
        {{120, 60}, Background, "the hole"},         {{150, 60}, Blue, "right piece, by the hole"},
        {{200, 60}, Blue, "right piece, far side"},  {{110, 30}, Red, "band below, left of the middle"},
        {{130, 30}, Blue, "band below, right of it"}, {{130, 100}, Blue, "band above"},
    });
}

TEST_F(InterfacePictures, FilledSpritesShowOnlyTheirFilledPart) {
    auto* bar = Picture(canvas, {20, 20}, {200, 40}, "split");
    bar->SetType(engine::ImageMode::Filled);
    bar->SetFillMethod(engine::FillKind::Horizontal);
    // Of 200 pixels, 0.75 fills 150, so the bar ends at x = 170: past the colour change at 120 and
    // short of the probe at 200.
    bar->SetFillAmount(0.75f);
    auto* fromRight = Picture(canvas, {20, 80}, {200, 40}, "split");
    fromRight->SetType(engine::ImageMode::Filled);
    fromRight->SetFillMethod(engine::FillKind::Horizontal);
    fromRight->SetFillOrigin(1);
    // A quarter from the right fills 170..220, all of it in the sprite's blue half.
    fromRight->SetFillAmount(0.25f);
    auto* dial = Picture(canvas, {20, 200}, {100, 100}, "plain");
    dial->SetType(engine::ImageMode::Filled);
    dial->SetFillMethod(engine::FillKind::Radial360);
    dial->SetFillAmount(0.25f);  // clockwise from the top: the top-right quarter
    auto* plainDial = Element(canvas, "plain dial", {150, 200}, {100, 100})->AddComponent<engine::Image>();
    plainDial->SetColor(Green);
    plainDial->SetType(engine::ImageMode::Filled);
    plainDial->SetFillMethod(engine::FillKind::Radial360);
    // Clockwise from the top, half fills x 200..250. The probes at 245 sit about 64 pixels from
    // the centre at (200, 250), beyond the 50 of an inscribed circle, so the fill must reach the
    // corners.
    plainDial->SetFillAmount(0.5f);

    engine::RgbaImage image = Draw();
    ExpectPixels(image, {
        {{60, 40}, Red, "three quarters filled: the red half"},
        {{150, 40}, Blue, "and part of the blue half"},
        {{200, 40}, Background, "but not the last quarter"},
        {{60, 100}, Background, "filled from the right: the red half is empty"},
        {{200, 100}, Blue, "the last quarter shows"},
        {{90, 280}, Green, "the dial's top-right quarter"},
        {{50, 280}, Background, "not its top-left"},
        {{90, 220}, Background, "nor its bottom-right"},
        {{245, 295}, Green, "a plain dial half filled reaches its top-right corner"},
        {{245, 205}, Green, "and its bottom-right corner"},
        {{155, 250}, Background, "but not its left half"},
    });
}

// An outline width of 0.1 is ten pixels on these 100-pixel pictures. At half height the badge's
// left band covers x 20..30 and the ring's 150..160, so the probes at 24 and 154 fall inside them.
TEST_F(InterfacePictures, SpriteOutlinesAndRingsAreBandsInsideTheShape) {
    Picture(canvas, {20, 20}, {100, 100}, "badge");
    Picture(canvas, {150, 20}, {100, 100}, "ring");

    engine::RgbaImage image = Draw();
    EXPECT_TRUE(Near(Probe(image, 70, 70), White)) << "the fill inside the outline";
    EXPECT_TRUE(Near(Probe(image, 24, 70), Black)) << "the outline, a tenth of the width inside the edge";
    EXPECT_TRUE(Near(Probe(image, 200, 70), Background)) << "a ring is open in the middle";
    EXPECT_TRUE(Near(Probe(image, 154, 70), Green)) << "and drawn at its edge";
}

TEST_F(InterfacePictures, ALayerUnderALaterOpaqueOneLooksAsIfPaintedWhole) {
    // One picture of three layers against its three layers as pictures stacked, which nothing
    // can leave out: the frames must be the same, pixel for pixel, in a fill's cut too.
    struct Case {
        engine::Color tint;
        float fill;
        const char* what;
    };
    const Case cases[] = {
        {White, 1.0f, "untinted"},
        {{1, 1, 1, 0.5f}, 1.0f, "seen through: the face hides nothing"},
        {{0.5f, 0.8f, 1, 1}, 0.6f, "tinted and cut by a fill"},
    };
    for (const Case& c : cases) {
        auto place = [&](const char* sprite) {
            // The fractional position and size put the edges between pixels, so both ways of
            // drawing must also agree on how such edges come out.
            auto* picture = Picture(canvas, {30.3f, 60.6f}, {201.5f, 150.2f}, sprite);
            picture->SetColor(c.tint);
            picture->SetType(engine::ImageMode::Filled);
            picture->SetFillMethod(engine::FillKind::Radial360);
            picture->SetFillAmount(c.fill);
            return picture->GetSceneObject();
        };
        engine::SceneObject* whole = place("framed");
        engine::RgbaImage one = Draw();
        // Hidden before the parts are drawn; left active, it would still be in the second frame.
        whole->SetActive(false);
        // A braced list is evaluated left to right, so the rim is created first and the face last,
        // the order of the layers in the combined sprite.
        engine::SceneObject* parts[] = {place("framed_rim"), place("framed_mark"), place("framed_face")};
        engine::RgbaImage stacked = Draw();
        // No tolerance here, unlike the probes. EXPECT lets the loop go on to the other cases
        // after a difference.
        EXPECT_EQ(one.pixels, stacked.pixels) << c.what;
        // The canvas outlives the loop, so the parts must be hidden before the next case draws its
        // whole picture.
        for (engine::SceneObject* part : parts) part->SetActive(false);
    }
}

}  // namespace
