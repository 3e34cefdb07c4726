// Interface per-frame costs: a hit test and collecting the draw list of a menu-sized tree
// (a scrolling list of 200 rows, each a background, an icon and a label).
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/ChildLayout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace {

// Times three interface operations on a 200-row menu tree: a hit test, collecting the draw list
// and a forced layout rebuild. Each benchmark builds its own Menu before its timed loop, so
// construction stays out of the figures. Menu resets the runtime at both ends of its life, so two
// of them must not be alive together.
struct Menu {
    Menu() {
        engine::Runtime::Reset();
        runner = std::make_unique<engine::HeadlessRunner>();
        engine::Canvas* canvas = engine::UI::CreateCanvas("Canvas");
        engine::SceneObject* view = engine::UI::CreateElement("view", canvas->GetSceneObject());
        engine::RectOf(view)->SetSizeDelta({1000, 1600});
        view->AddComponent<engine::RectClip>();
        content = engine::UI::CreateElement("content", view);
        content->AddComponent<engine::ColumnLayout>()->SetSpacing(8);
        engine::RectOf(content)->SetSizeDelta({1000, 200 * 128});
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject* row = engine::UI::CreateElement("row", content);
            row->AddComponent<engine::Image>()->SetSprite("row");
            engine::UI::Create<engine::Image>("icon", row)->SetSprite("icon");
            auto* label = engine::UI::Create<engine::RichTextLabel>("label", row);
            // Texts differ by row and carry colour markup: row 3 reads +150 in green, then gold.
            label->SetText("<color=green>+" + std::to_string(i * 50) + "</color> gold");
        }
        // Lays the rows out now, so the first timed call does not meet a tree that was never laid
        // out.
        engine::LayoutPass::ForceRebuildLayoutImmediate(engine::RectOf(content));
    }
    ~Menu() { engine::Runtime::Reset(); }

    std::unique_ptr<engine::HeadlessRunner> runner;
    engine::SceneObject* content = nullptr;
};

void BM_HitTestAll(benchmark::State& state) {
    Menu menu;
    // Kept outside the loop, so capacity grown in one call can serve the next.
    std::vector<engine::PointerHit> hits;
    for (auto _ : state) {
        engine::UI::HitTestAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_HitTestAll);

void BM_CollectDrawList(benchmark::State& state) {
    Menu menu;
    std::vector<engine::UIDrawItem> items;
    for (auto _ : state) {
        engine::UI::CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_CollectDrawList);

void BM_ForceRebuildLayout(benchmark::State& state) {
    Menu menu;
    // Nothing changes between calls: this is the cost of rebuilding a column already laid out.
    for (auto _ : state) engine::LayoutPass::ForceRebuildLayoutImmediate(engine::RectOf(menu.content));
}
BENCHMARK(BM_ForceRebuildLayout);

}  // namespace
