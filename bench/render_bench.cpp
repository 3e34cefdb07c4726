// Renderer placement and collection at 1,600 shape renderers (400 small trees of four), one
// frame's visibility pass and draw-list collection, against a plain loop over shapes.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Screen.h"

namespace {

// Times two ways of filling a vector of world draw items: a bare loop over flat shapes, and the
// engine's UpdateVisibility followed by Collect over a scene of parented renderers. The scene is
// measured once standing still and once with its tree roots moved before the pass, so the gap
// between those two shows what movement costs. SetUpWorld builds into the global runtime, so both
// scene benchmarks call it before they look up the camera, and reset the runtime and the screen
// after their loop.
constexpr int Trees = 400;
constexpr int RenderersPerTree = 4;

// The baseline: shapes already in world space, tested against a view box and copied into
// the draw list.
void PlainShapeCollection(benchmark::State& state) {
    std::vector<engine::WorldShape> shapes(Trees * RenderersPerTree);
    // x runs from -4 to 3.8 and repeats after 40 shapes, inside the 4.5 bound below, so every
    // shape tests visible and the copy loop can take them all.
    for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i].center = {static_cast<float>(i % 40) * 0.2f - 4, 0, 0};
    std::vector<engine::WorldDrawItem> out;
    std::vector<bool> visible(shapes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < shapes.size(); ++i) visible[i] = std::abs(shapes[i].center.x) < 4.5f;
        // clear() keeps the capacity, so only the first pass pays for growing the vector.
        out.clear();
        for (const auto& shape : shapes) {
            engine::WorldDrawItem item;
            item.shape = shape;
            out.push_back(item);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainShapeCollection);

void SetUpWorld(std::vector<engine::Transform*>& roots) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::Screen::SetSize(1080, 1920);
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    cameraObject->AddComponent<engine::Camera>()->LookDown();
    for (int t = 0; t < Trees; ++t) {
        engine::Transform* root = engine::SceneObject::Create("enemy")->GetTransform();
        // Lays the trees out 40 to a row in 10 rows, by integer division: tree 85 has t % 40 = 5
        // and t / 40 = 2, so it stands at x = -3, z = -3.
        root->SetPosition({static_cast<float>(t % 40) * 0.2f - 4, 0, static_cast<float>(t / 40) - 5});
        root->SetRotation(engine::Euler({0, static_cast<float>(t), 0}));
        roots.push_back(root);
        for (int r = 0; r < RenderersPerTree; ++r) {
            auto* part = engine::SceneObject::Create("part");
            part->GetTransform()->SetParent(root, false);
            part->GetTransform()->SetLocalPosition({0, 0.1f * static_cast<float>(r), 0});
            part->AddComponent<engine::ShapeRenderer>()->SetSortingOrder(r);
        }
    }
}

// Nothing moves: the placements can be reused from frame to frame.
void RendererVisibilityAndCollection(benchmark::State& state) {
    std::vector<engine::Transform*> roots;
    SetUpWorld(roots);
    // Looked up only after SetUpWorld, which resets the runtime and then creates this camera.
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<engine::WorldDrawItem> out;
    for (auto _ : state) {
        engine::RenderWorld::UpdateVisibility(camera);
        engine::RenderWorld::Collect(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
    engine::Screen::Reset();
}
BENCHMARK(RendererVisibilityAndCollection);

// Every tree moves each frame, as enemies do.
void RendererVisibilityAndCollectionMoving(benchmark::State& state) {
    std::vector<engine::Transform*> roots;
    SetUpWorld(roots);
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<engine::WorldDrawItem> out;
    for (auto _ : state) {
        // Only the root is written; its four parts hang below it, so one write per tree displaces
        // four renderers.
        for (engine::Transform* root : roots) root->SetLocalPosition(root->LocalPosition() + glm::vec3(0, 0, 0.001f));
        engine::RenderWorld::UpdateVisibility(camera);
        engine::RenderWorld::Collect(out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    engine::Runtime::Reset();
    engine::Screen::Reset();
}
BENCHMARK(RendererVisibilityAndCollectionMoving);

}  // namespace
