// The window's canvas: frames filled in software at the canvas size draw the same pixels as
// the software target the benchmark and the screenshot tests draw into, and reach the window
// scaled by its logical size, letterboxed when the window has another shape.
#include "engine/sdl/SdlWindowCanvas.h"

#include <SDL.h>

#include <memory>

#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/sdl/ScreenshotFixture.h"

namespace {

using engine::Color;

class WindowCanvas : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // A board cell, a translucent disc over it and an interface strip with a text.
        Shape(engine::ShapeKind::HexFlat, {0, 0, 0}, {4, 4}, Cell);
        Shape(engine::ShapeKind::Circle, {1, 0, 1}, {2, 2}, {1, 1, 1, 0.5f}, 1);
        auto* canvas = engine::UI::CreateCanvas("HUD")->GetSceneObject();
        Element(canvas, "strip", {0, 400}, {270, 80})->AddComponent<engine::Image>()->SetColor(Strip);
        auto* label = Element(canvas, "label", {20, 420}, {200, 40})->AddComponent<engine::TextLabel>();
        label->SetText("Wave 7");
        label->SetFontSize(24);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ScreenshotTest::TearDown();
    }

    // The window's own pixels after the canvas was shown in a window of the given size.
    engine::RgbaImage Shown(int windowWidth, int windowHeight, engine::RgbaImage& canvasPixels) {
        SDL_Window* window = SDL_CreateWindow("canvas", 0, 0, windowWidth, windowHeight, 0);
        EXPECT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* output = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        EXPECT_NE(output, nullptr) << SDL_GetError();
        SDL_PumpEvents();  // the window's own start-up events, which size the renderer's output
        SDL_RenderSetLogicalSize(output, Width, Height);
        engine::RgbaImage image;
        {
            engine::SdlWindowCanvas canvas(output, Width, Height);
            EXPECT_TRUE(canvas.Ok());
            engine::SdlRenderer drawer(canvas.Renderer(), canvas.Surface());
            drawer.DrawFrame();
            canvasPixels = drawer.ReadPixels();
            canvas.Present();
            // Read back whole, bars and all: pixels are read inside the logical viewport otherwise.
            SDL_RenderSetLogicalSize(output, 0, 0);
            SDL_RenderSetViewport(output, nullptr);
            image = engine::ReadRendererPixels(output);
        }
        SDL_DestroyRenderer(output);
        SDL_DestroyWindow(window);
        return image;
    }

    static constexpr Color Cell{0.25f, 0.55f, 0.35f, 1.0f};
    static constexpr Color Strip{0.2f, 0.3f, 0.8f, 1.0f};
};

TEST_F(WindowCanvas, DrawsWhatTheSoftwareTargetDrawsScaledAndLetterboxedInTheWindow) {
    const engine::RgbaImage target = Draw();
    struct Case {
        int width, height;  // of the window
        int left, bottom;   // the canvas's corner in the window, from the bottom left
        float scale;        // window pixels a canvas pixel
    };
    const Case cases[] = {
        {135, 240, 0, 0, 0.5f},    // the canvas's shape, half its size
        {300, 240, 82, 0, 0.5f},   // wider: bars left and right
        {135, 400, 0, 80, 0.5f},   // taller: bars above and below
        {540, 960, 0, 0, 2.0f},    // twice the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::RgbaImage canvas;
        engine::RgbaImage window = Shown(c.width, c.height, canvas);
        EXPECT_EQ(canvas.pixels, target.pixels) << "the canvas is filled as the software target is";
        ASSERT_EQ(window.width, c.width);
        auto at = [&](float x, float y) {
            return Probe(window, c.left + static_cast<int>(x * c.scale), c.bottom + static_cast<int>(y * c.scale));
        };
        EXPECT_TRUE(Near(at(135, 200), Cell, 4)) << "the cell, in the middle";
        EXPECT_TRUE(Near(at(135, 460), Strip, 4)) << "the strip, at the top";
        EXPECT_TRUE(Near(at(20, 20), Background, 4)) << "the background, bottom left";
        if (c.left > 0) {
            EXPECT_TRUE(Near(Probe(window, c.left / 2, c.height / 2), Color::Black, 2)) << "a bar at the side";
        }
        if (c.bottom > 0) {
            EXPECT_TRUE(Near(Probe(window, c.width / 2, c.bottom / 2), Color::Black, 2)) << "a bar below";
        }
    }
}

// The platform's window draws through its canvas: frames come back at the canvas's size,
// whatever the window's.
class PlatformCanvas : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::SdlOptions options;
        options.logicalWidth = 270;
        options.logicalHeight = 480;
        options.windowWidth = 135;
        options.windowHeight = 240;
        options.software = true;
        ASSERT_TRUE(engine::SdlPlatform::Start(options)) << SDL_GetError();
    }
    void TearDown() override {
        engine::SdlPlatform::Stop();
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }
};

TEST_F(PlatformCanvas, FramesAreDrawnAtTheCanvasSize) {
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->LookDown();
    camera->SetOrthographicSize(8.0f);
    auto* square = engine::SceneObject::Create("square")->AddComponent<engine::ShapeRenderer>();
    square->shape.kind = engine::ShapeKind::Rectangle;
    square->shape.size = {2, 2};
    square->shape.color = Color::Red;
    engine::SdlPlatform::RenderFrame();
    engine::RgbaImage image = engine::SdlPlatform::Renderer()->ReadPixels();
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    const std::uint8_t* centre = image.At(135, 240);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
}

}  // namespace
