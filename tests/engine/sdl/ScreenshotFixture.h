// The fixture of the SDL screenshot tests: a software renderer drawing into a surface of a
// fixed size, a camera looking down on the board, and pixel probes and reference comparison.
#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Lines.h"
#include "engine/sdl/Png.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UI.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class ScreenshotTest : public HeadlessWorld {
protected:
    explicit ScreenshotTest(int width = 270, int height = 480) : Width(width), Height(height) {}

    const int Width;
    const int Height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlRenderer> drawer;

    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetSize(Width, Height);
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        drawer = std::make_unique<engine::SdlRenderer>(renderer, surface);

        auto* cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 10, 0});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->LookDown();
        camera->SetOrthographicSize(8.0f);
        camera->SetBackgroundColor(Background);
    }
    void TearDown() override {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        engine::Screen::Reset();
        HeadlessWorld::TearDown();
    }

    engine::RgbaImage Draw() {
        drawer->DrawFrame();
        return drawer->ReadPixels();
    }

    static engine::ShapeRenderer* Shape(engine::ShapeKind kind, engine::Vector3 at, engine::Vector2 size,
                                        engine::Color color, int order = 0) {
        auto* shape = engine::SceneObject::Create("shape")->AddComponent<engine::ShapeRenderer>();
        shape->shape.kind = kind;
        shape->shape.size = size;
        shape->shape.color = color;
        shape->GetTransform()->SetPosition(at);
        shape->SetSortingOrder(order);
        return shape;
    }

    // An interface element placed by its bottom-left corner in screen pixels.
    static engine::SceneObject* Element(engine::SceneObject* parent, const char* name, engine::Vector2 at,
                                       engine::Vector2 size) {
        return engine::UI::CreateElementAt(name, parent, at, size);
    }

    // Pixel at a screen point (bottom-left origin) of the last frame.
    static std::array<int, 4> Probe(const engine::RgbaImage& image, int x, int y) {
        const std::uint8_t* p = image.At(x, image.height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Whether any pixel of the small square around a screen point is far from the same pixel of
    // the frame without the object (what lies under it): the object is drawn.
    static bool DrawnOver(const engine::RgbaImage& image, const engine::RgbaImage& without, engine::Vector2 at) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const auto a = Probe(image, x, y), b = Probe(without, x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) return true;
            }
        }
        return false;
    }
    static bool Near(std::array<int, 4> pixel, engine::Color color, int tolerance = 3) {
        auto c = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return std::abs(pixel[0] - c(color.r)) <= tolerance && std::abs(pixel[1] - c(color.g)) <= tolerance &&
               std::abs(pixel[2] - c(color.b)) <= tolerance;
    }

    // One probe of a table: the colour expected at a screen point, and what it shows.
    struct PixelCase {
        engine::Vector2 at;
        engine::Color expected;
        const char* what;
    };
    static void ExpectPixels(const engine::RgbaImage& image, std::initializer_list<PixelCase> cases, int tolerance = 3) {
        for (const PixelCase& c : cases) {
            EXPECT_TRUE(Near(Probe(image, static_cast<int>(c.at.x), static_cast<int>(c.at.y)), c.expected, tolerance))
                << c.what;
        }
    }

    static constexpr engine::Color Background{0.1f, 0.1f, 0.1f, 1.0f};
    engine::Camera* camera = nullptr;
};

// Share of pixels whose channels all lie within the tolerance of the reference.
inline double Agreement(const engine::RgbaImage& a, const engine::RgbaImage& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) return 0.0;
    std::size_t same = 0, count = static_cast<std::size_t>(a.width) * a.height;
    for (std::size_t i = 0; i < count; ++i) {
        bool close = true;
        for (int c = 0; c < 3; ++c) close &= std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c])) <= tolerance;
        same += close;
    }
    return static_cast<double>(same) / static_cast<double>(count);
}

inline void CompareWithReference(const engine::RgbaImage& image, const std::string& name) {
    std::filesystem::path reference = std::filesystem::path(HEXGUARD_SDL_REFERENCE_DIR) / (name + ".png");
    auto expected = engine::ReadPng(reference);
    if (!expected) {
        std::filesystem::path made = std::filesystem::temp_directory_path() / (name + ".png");
        engine::WritePng(made, image);
        FAIL() << "No reference image " << reference << "; this run's image is at " << made;
    }
    EXPECT_GE(Agreement(image, *expected, 8), 0.995) << "differs from " << reference;
}

}  // namespace testsupport
