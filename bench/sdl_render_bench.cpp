// Frame time of the software renderer drawing a board of 60 hex cells, 200 enemy sprites,
// 300 projectiles and a match's interface layer, against drawing as many plain rectangles
// through SDL directly.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int Cells = 60, Enemies = 200, Projectiles = 300;

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BuildScene() {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::Screen::SetSize(Width, Height);
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->LookDown();
    camera->SetOrthographicSize(8.0f);
    auto shape = [](engine::ShapeKind kind, engine::Vector3 at, float size, engine::Color color, int order) {
        auto* renderer = engine::SceneObject::Create("s")->AddComponent<engine::ShapeRenderer>();
        renderer->shape.kind = kind;
        renderer->shape.size = {size, size};
        renderer->shape.color = color;
        renderer->shape.outline = engine::Color::Black;
        renderer->shape.outlineWidth = kind == engine::ShapeKind::HexFlat ? 0.05f : 0.0f;
        renderer->GetTransform()->SetPosition(at);
        renderer->SetSortingOrder(order);
    };
    for (int i = 0; i < Cells; ++i) shape(engine::ShapeKind::HexFlat, {-4.5f + 1.5f * (i % 6), 0, -7.0f + 1.6f * (i / 6.0f)}, 1.6f, {0.3f, 0.6f, 0.4f, 1}, 0);
    for (int i = 0; i < Enemies; ++i) shape(engine::ShapeKind::Circle, {-4.0f + 0.04f * i, 0, 6.0f - 0.06f * i}, 0.4f, {0.9f, 0.3f, 0.2f, 1}, 5);
    for (int i = 0; i < Projectiles; ++i) shape(engine::ShapeKind::Diamond, {-4.0f + 0.027f * i, 0, -3.0f + 0.02f * i}, 0.15f, {1, 1, 0.3f, 1}, 6);
    // The interface layer of a match: a top bar, the shop's slots with prices, the skill bar.
    engine::Canvas* canvas = engine::UI::CreateCanvas("HUD");
    auto element = [&](engine::Vector2 at, engine::Vector2 size) {
        return engine::UI::CreateElementAt("e", canvas->GetSceneObject(), at, size);
    };
    element({0, Height - 80.0f}, {static_cast<float>(Width), 80})->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    for (int i = 0; i < 3; ++i) {
        auto* label = element({20.0f + 170.0f * i, Height - 70.0f}, {160, 60})->AddComponent<engine::TextLabel>();
        label->SetText(i == 0 ? "Wave 12/30" : i == 1 ? "Cash 1,250" : "Lives 18");
        label->SetFontSize(26);
    }
    for (int i = 0; i < 5; ++i) {
        element({10.0f + 105.0f * i, 10}, {100, 120})->AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
        auto* price = element({20.0f + 105.0f * i, 20}, {80, 30})->AddComponent<engine::TextLabel>();
        price->SetText(std::to_string(100 + 25 * i));
        price->SetFontSize(22);
    }
    for (int i = 0; i < 4; ++i) element({20.0f + 130.0f * i, 140}, {110, 50})->AddComponent<engine::Image>()->SetColor({0.9f, 0.7f, 0.2f, 1});
    engine::Runtime::Frame(0.016f);
}

void RendererFrame(benchmark::State& state) {
    Target target;
    BuildScene();
    engine::SdlRenderer drawer(target.renderer);
    for (auto _ : state) drawer.DrawFrame();
    engine::Runtime::Reset();
    engine::Screen::Reset();
}
BENCHMARK(RendererFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same number of items as plain filled rectangles.
void PlainRectangles(benchmark::State& state) {
    Target target;
    std::vector<SDL_FRect> rects;
    for (int i = 0; i < Cells + Enemies + Projectiles; ++i)
        rects.push_back(SDL_FRect{static_cast<float>(i % 27) * 20.0f, static_cast<float>(i / 27) * 40.0f, 24.0f, 24.0f});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 20, 20, 20, 255);
        SDL_RenderClear(target.renderer);
        SDL_SetRenderDrawColor(target.renderer, 200, 80, 60, 255);
        SDL_RenderFillRectsF(target.renderer, rects.data(), static_cast<int>(rects.size()));
    }
}
BENCHMARK(PlainRectangles)->Unit(benchmark::kMicrosecond);

}  // namespace
