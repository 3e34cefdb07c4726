// A match's world effects for one frame: 40 looping particle systems, 300 shots with trails
// and 200 enemies of two renderers each in draw-order groups, stepped and collected into the
// draw list; against a plain loop doing the same particle, trail and sort work on flat arrays.
// Both report the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/ui/Screen.h"

namespace {

// Times a frame of world effects through the engine and similar work on flat arrays, and counts
// the allocations of both. BuildScene resets the global runtime and fills it; BM_EffectsFrame then
// moves the shots, steps the runner and collects the draw items, in that order, first as warm-up
// and then in the measured loop. BM_PlainBaseline needs no scene but takes its system, shot and
// enemy counts from the same constants, so a change to one of them reaches both. Allocations per
// frame are the growth of a running total divided by the iterations.
constexpr int Systems = 40, Shots = 300, Enemies = 200;

void BuildScene() {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::Screen::SetSize(540, 960);
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->LookDown();
    camera->SetOrthographicSize(8.0f);
    for (int i = 0; i < Systems; ++i) {
        auto* system = engine::SceneObject::Create("fx")->AddComponent<engine::ParticleSystem>();
        system->GetTransform()->SetPosition({-4.0f + 0.2f * i, 0, 0});
        system->looping = true;
        // 100 particles a second living 0.5 s, the middle of the range below, make about 50 alive
        // at once, under the cap of 60. The flat baseline uses the same 50 per system.
        system->rateOverTime = 100.0f;
        system->startLifetime = {0.3f, 0.7f};
        system->maxParticles = 60;
        system->Play();
    }
    for (int i = 0; i < Shots; ++i) {
        auto* trail = engine::SceneObject::Create("shot")->AddComponent<engine::TrailRenderer>();
        trail->GetTransform()->SetPosition({-4.0f + 0.027f * i, 0, -3.0f});
        trail->time = 0.2f;
        trail->minVertexDistance = 0.05f;
    }
    for (int i = 0; i < Enemies; ++i) {
        auto* enemy = engine::SceneObject::Create("enemy");
        enemy->GetTransform()->SetPosition({-4.0f + 0.04f * i, 0, 6.0f - 0.06f * i});
        // Orders run from 20 down to 14 and repeat after seven enemies, so many groups share an
        // order. The baseline computes its outer key by the same formula.
        enemy->AddComponent<engine::DrawOrderGroup>()->SetSortingOrder(20 - i % 7);
        for (int part = 0; part < 2; ++part) {
            auto* child = engine::SceneObject::Create("part");
            child->GetTransform()->SetParent(enemy->GetTransform(), false);
            child->AddComponent<engine::ShapeRenderer>()->SetSortingOrder(part);
        }
    }
}

void BM_EffectsFrame(benchmark::State& state) {
    BuildScene();
    engine::HeadlessRunner runner(1.0f / 60.0f);
    std::vector<engine::WorldDrawItem> items;
    // Gathered once, after the scene is built. The pointers stay good through the loop because
    // shots are moved and cleared here, not destroyed.
    auto shots = engine::FindAllOf<engine::TrailRenderer>();
    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 60.0f;
        for (auto* shot : shots) shot->GetTransform()->Translate({0, 0, 0.1f}, engine::Space::World);
        if (t > 0.5f) {  // shots go back to the start, as pooled shots do
            t = 0.0f;
            for (auto* shot : shots) {
                engine::Vector3 p = shot->GetTransform()->Position();
                shot->GetTransform()->SetPosition({p.x, 0, -3.0f});
                // Cleared after the jump back, so that points laid near the end of the flight do
                // not remain on a shot that is at z = -3 again.
                shot->Clear();
            }
        }
        runner.Step(1);
        engine::RenderWorld::Collect(items);
    };
    // 120 frames are two simulated seconds: longer than the longest particle lifetime of 0.7 s,
    // and enough for the shots to go back several times, so that path is warm as well.
    for (int i = 0; i < 120; ++i) frame();  // warm: buffers at their steady sizes
    // Read after the warm-up, so that the growth of buffers there is left out of the count.
    long before = benchsupport::Allocations();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["items"] = static_cast<double>(items.size());
    engine::Runtime::Reset();
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond);

// The same work on flat arrays: particles aged, moved, culled and re-emitted, trail points
// shifted, draw items written and sorted by a two-level key.
void BM_PlainBaseline(benchmark::State& state) {
    struct P {
        float x, z, vx, vz, age, life;
    };
    struct Item {
        int outer, inner;
        unsigned index;
        float x, z;
    };
    std::vector<P> particles(static_cast<std::size_t>(Systems) * 50);
    // Starting ages are staggered from 0 to 0.49 against a life of 0.5, so the re-emissions spread
    // over the frames and do not all fall in one.
    for (std::size_t i = 0; i < particles.size(); ++i) particles[i] = {0, 0, 1, 0, 0.01f * (i % 50), 0.5f};
    // Eight points of three floats for each shot, which is where the stride of 24 below comes
    // from.
    std::vector<float> trails(static_cast<std::size_t>(Shots) * 8 * 3);
    std::vector<Item> items;
    // Room for 2000 + 300 + 400 = 2700 items, taken before the count starts, so the pushes in the
    // loop never reallocate.
    items.reserve(particles.size() + Shots + 2 * Enemies);
    long before = benchsupport::Allocations();
    for (auto _ : state) {
        for (auto& p : particles) {
            p.age += 1.0f / 60.0f;
            p.x += p.vx / 60.0f;
            if (p.age >= p.life) p = {0, 0, 1, 0, 0, 0.5f};
        }
        for (std::size_t s = 0; s < static_cast<std::size_t>(Shots); ++s) {
            // Rotates one shot's 24 floats left by one point: the first point goes to the end and
            // the other seven move down a place.
            std::rotate(trails.begin() + s * 24, trails.begin() + s * 24 + 3, trails.begin() + s * 24 + 24);
        }
        items.clear();
        unsigned n = 0;
        for (const auto& p : particles) items.push_back({0, 0, n++, p.x, p.z});
        for (int s = 0; s < Shots; ++s) items.push_back({0, 0, n++, trails[s * 24], 0});
        // e / 2 is the enemy and e % 2 its part: e = 5 is part 1 of enemy 2, with outer key 18 and
        // inner key 1.
        for (int e = 0; e < 2 * Enemies; ++e) items.push_back({20 - (e / 2) % 7, e % 2, n++, 0, 0});
        // The running index breaks ties, so items with equal keys, such as all particles and
        // trails, keep the order they were pushed in although std::sort is not stable.
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.outer != b.outer) return a.outer < b.outer;
            if (a.inner != b.inner) return a.inner < b.inner;
            return a.index < b.index;
        });
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

