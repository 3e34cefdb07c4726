// Screenshots of small fixture scenes drawn by the SDL front end's software renderer, checked
// by pixel probes at known places and against a reference image kept beside this file.
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/sdl/ScreenshotFixture.h"
#include "tests/support/TempDir.h"

namespace {

// Each scene test sets up shapes or widgets through the fixture, draws one frame, reads the pixels
// back and probes single points before it compares the whole picture with a named reference.
// Probes count pixels from the bottom left, 30 to a world unit, with world (0, 0) at pixel (135,
// 240). The last two tests draw no scene: one sends an image through a PNG file, the other checks
// a text measurer's advances and line height.
class Screenshot : public testsupport::ScreenshotTest {};

using testsupport::CompareWithReference;

TEST_F(Screenshot, BoardOfHexesEnemiesAndALink) {
    const engine::Color cell{0.25f, 0.55f, 0.35f, 1.0f};
    const engine::Color tower{0.2f, 0.45f, 0.9f, 1.0f};
    const engine::Color enemy{0.9f, 0.3f, 0.25f, 1.0f};
    for (int q = -1; q <= 1; ++q) {
        for (int r = -2; r <= 2; ++r) {
            float x = 1.5f * static_cast<float>(q);
            // For q = -1 the mask q & 1 gives 1, where q % 2 would give -1 and shift the left
            // column down instead of up. Both odd columns thus move up half a row: q = -1, r = 0
            // lands at z = 0.866.
            float z = 1.732f * (static_cast<float>(r) + 0.5f * static_cast<float>(q & 1));  // odd columns shifted
            Shape(engine::ShapeKind::HexFlat, {x, 0, z}, {1.9f, 1.65f}, cell);
        }
    }
    auto* towerShape = Shape(engine::ShapeKind::Circle, {0, 0, 0}, {1.0f, 1.0f}, tower, 5);
    towerShape->shape.outline = engine::Color::White;
    towerShape->shape.outlineWidth = 0.1f;
    Shape(engine::ShapeKind::Diamond, {3.5f, 0, 6}, {0.8f, 0.8f}, enemy, 6);
    auto* link = engine::SceneObject::Create("link")->AddComponent<engine::LineRenderer>();
    // The link starts at the tower's centre, but its order 4 lies below the tower's 5, so the disc
    // covers its first 15 pixels.
    link->positions = {{0, 0, 0}, {1.5f, 0, 0.866f}};
    link->width = 0.15f;
    link->startColor = link->endColor = engine::Color::Yellow;
    link->SetSortingOrder(4);
    auto* hidden = Shape(engine::ShapeKind::Rectangle, {-3, 0, -6}, {1, 1}, engine::Color::Magenta, 9);
    hidden->GetSceneObject()->SetActive(false);

    drawer->DrawFrame();
    engine::RgbaImage image = drawer->ReadPixels();
    ASSERT_EQ(image.width, Width);

    // 30 screen pixels a world unit: the board's centre is the screen's centre.
    EXPECT_TRUE(Near(Probe(image, 135, 240), tower)) << "the tower sits on top of its cell";
    EXPECT_TRUE(Near(Probe(image, 135, 240 + 14), engine::Color::White)) << "outline of the tower";
    // Pixel 203 is in the cell below the tower's own: that cell's centre is at 240 - 52 = 188 and
    // it reaches about 25 pixels up, to 213.
    EXPECT_TRUE(Near(Probe(image, 135, 240 - 37), cell)) << "a filled hex is its colour";
    EXPECT_TRUE(Near(Probe(image, 135 + 105, 240 + 180), enemy));
    EXPECT_TRUE(Near(Probe(image, 169, 260), engine::Color::Yellow)) << "the link";
    EXPECT_TRUE(Near(Probe(image, 135 - 90, 240 - 180), {0.1f, 0.1f, 0.1f, 1})) << "an inactive object is not drawn";
    EXPECT_TRUE(Near(Probe(image, 5, 5), {0.1f, 0.1f, 0.1f, 1})) << "background";
    CompareWithReference(image, "board");
}

TEST_F(Screenshot, InterfaceWidgetsOverTheWorld) {
    Shape(engine::ShapeKind::HexFlat, {0, 0, 0}, {4, 4}, {0.25f, 0.55f, 0.35f, 1});
    engine::Canvas* canvas = engine::UI::CreateCanvas("HUD");
    auto element = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
        return engine::UI::CreateElementAt(name, canvas->GetSceneObject(), at, size);
    };
    const engine::Color panel{0.95f, 0.75f, 0.2f, 1.0f};
    element("button", {20, 400}, {100, 40})->AddComponent<engine::Image>()->SetColor(panel);
    auto* fill = element("bar", {20, 20}, {200, 20})->AddComponent<engine::Image>();
    fill->SetColor(engine::Color::Blue);
    fill->SetType(engine::ImageMode::Filled);
    fill->SetFillMethod(engine::FillKind::Horizontal);
    // The bar spans x 20 to 220, so half full it ends at 120; the probes at 60 and 180 fall on
    // either side.
    fill->SetFillAmount(0.5f);
    auto* label = element("label", {20, 300}, {230, 40})->AddComponent<engine::TextLabel>();
    label->SetText("Wave 3");
    label->SetFontSize(28);
    label->SetColor(engine::Color::White);
    auto* hidden = element("hidden", {150, 400}, {100, 40});
    hidden->AddComponent<engine::Image>()->SetColor(engine::Color::Magenta);
    hidden->SetActive(false);

    drawer->DrawFrame();
    engine::RgbaImage image = drawer->ReadPixels();
    EXPECT_TRUE(Near(Probe(image, 70, 420), panel)) << "a button's image";
    EXPECT_TRUE(Near(Probe(image, 60, 30), engine::Color::Blue)) << "the filled half of the bar";
    EXPECT_TRUE(Near(Probe(image, 180, 30), {0.1f, 0.1f, 0.1f, 1})) << "the empty half";
    EXPECT_TRUE(Near(Probe(image, 200, 420), {0.1f, 0.1f, 0.1f, 1})) << "a hidden widget is not drawn";
    // Pixels with red above 200 are counted, so no glyph's exact place matters. White text reaches
    // that value, while the background's red is about 26 and the hex's about 64.
    int lit = 0;
    for (int x = 20; x < 200; ++x) {
        for (int y = 300; y < 340; ++y) lit += Probe(image, x, y)[0] > 200;
    }
    EXPECT_GT(lit, 50) << "the label's area is not empty";
    EXPECT_TRUE(Near(Probe(image, 135, 240), {0.25f, 0.55f, 0.35f, 1})) << "the world shows under the interface";
    CompareWithReference(image, "hud");
}

TEST_F(Screenshot, PngFilesRoundTrip) {
    testsupport::TempDir folder;
    // The second pixel has full blue at half alpha, so a file that dropped alpha or stored colour
    // multiplied by it would read back different.
    engine::RgbaImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    ASSERT_TRUE(engine::WritePng(folder / "a.png", image));
    auto back = engine::ReadPng(folder / "a.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_FALSE(engine::ReadPng(folder / "missing.png"));
}

}  // namespace

namespace {

TEST(SdlTextMeasurer, MeasuresWithTheFontTheTextIsDrawnIn) {
    engine::SdlTextMeasurer measurer;
    ASSERT_TRUE(measurer.Ok());
    // A proportional font: "i" is narrow, "W" wide; advances scale with the size.
    EXPECT_LT(measurer.Advance(U'i', 32, "", false), measurer.Advance(U'W', 32, "", false));
    // Doubling must hold to a thousandth of a pixel, which rules out advances rounded to whole
    // pixels: 30.4 at size 32 must give 60.8 at 64, not 61.
    EXPECT_NEAR(measurer.Advance(U'W', 64, "", false), 2.0f * measurer.Advance(U'W', 32, "", false), 1e-3f);
    EXPECT_GE(measurer.Advance(U'W', 32, "", true), measurer.Advance(U'W', 32, "", false)) << "bold is not narrower";
    EXPECT_GT(measurer.LineHeight(32, ""), 32.0f);
    EXPECT_LT(measurer.LineHeight(32, ""), 48.0f);
}

}  // namespace
