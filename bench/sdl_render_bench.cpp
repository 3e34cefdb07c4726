// Frame time of the software renderer drawing the frame of a heavy PvP match at the portrait
// canvas size: both boards of hex cells with their paths, 200 enemies and 300 shots a side, 20
// towers a side, beams, particles and the match's interface with changing texts, all in the
// art set's vector sprites; against drawing as many plain rectangles through SDL directly.
// Each frame is timed on its own, so the report carries the 99th percentile beside the
// budget (a quarter of a 60 Hz frame), and the heap allocations of a drawn frame, counted
// both in our code and in SDL's.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Lines.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UI.h"

namespace {

// Builds a two-sided match, times only the drawing of each of its frames into an off-screen
// surface, and then times plain SDL rectangles on a surface of the same size. BuildScene resets
// the global runtime, makes both boards through BuildSide and the interface after them, and leaves
// in Match the pointers to what will change. Match::Advance moves those things and steps the
// engine; DrawFrame then draws, and MatchFrame reads the clock and the allocation totals around
// that call alone. BuildScene has to run before Advance, and the Target has to outlive the drawer
// that uses its renderer.
constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int EnemiesPerSide = 200, ShotsPerSide = 300, TowersPerSide = 20, BeamsPerSide = 4;
// 4.175 ms. It is reported next to the percentiles and does not make a run fail.
constexpr double BudgetMs = 16.7 / 4.0;

// SDL's own allocations go through these, so that they count with ours.
std::atomic<long> sdlAllocations{0};
// Counts requests and leaves the work to malloc. Relaxed order is enough because the counter
// guards no other data; it is atomic so that calls from several threads are not lost.
void* CountedMalloc(size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* CountedCalloc(size_t count, size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(count, size);
}
// Counts one for each call, whether the block grows in place or moves.
void* CountedRealloc(void* p, size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
// Runs during static initialisation, before main, so that blocks SDL hands out later all come from
// the same allocator that std::free releases. The result is kept because MatchFrame may report its
// counts only if the swap succeeded.
const bool countingSdl = SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, std::free) == 0;
long AllAllocations() { return benchsupport::Allocations() + sdlAllocations.load(std::memory_order_relaxed); }

struct Target {
    // Declared before the renderer, whose initialiser uses it; members are initialised in the
    // order of their declaration. The destructor goes the other way and drops the renderer first,
    // while its surface still exists.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Flat-topped hexes 0.8 world units across; odd columns sit half a cell higher.
constexpr float CellSize = 0.8f;
// Neighbouring columns of flat-topped hexes overlap by a quarter of their width, so the step is
// 0.6; 0.866 is half the square root of three, the height of such a hex for a width of 1.
constexpr float ColumnStep = 0.75f * CellSize, RowStep = 0.866f * CellSize;
// Columns is the highest column number, which makes 15 columns, while Rows is a count.
constexpr int Columns = 7, Rows = 7;  // columns -7..7, rows 0..6 a board

// Testing column & 1 also finds the negative odd columns, for which % 2 would give -1. With boardZ
// 0, column 1 and row 2 give x = 0.6 and z = 1.386 + 0.346 = 1.732.
engine::Vector3 CellCentre(int column, int row, float boardZ) {
    float z = boardZ + RowStep * static_cast<float>(row) + ((column & 1) ? RowStep * 0.5f : 0.0f);
    return {ColumnStep * static_cast<float>(column), 0.0f, z};
}

// The path winds across the board in three rows, left to right, right to left, left to right.
bool OnPath(int column, int row) {
    if (row == 1 || row == 3 || row == 5) return true;
    // The turns between the long rows: row 2 joins rows 1 and 3 at the right edge, and row 4 joins
    // rows 3 and 5 at the left edge.
    return row == 2 ? column == Columns : row == 4 ? column == -Columns : false;
}

// Maps a share of the path to a point on it: t = 0.4 gives leg 1.2, so index 1 and part 0.2, and x
// = 4.2 - 8.4 * 0.2 = 2.52 on the way back left. The turns are not walked: z jumps two rows from
// one leg to the next.
engine::Vector3 AlongPath(float t, float boardZ) {
    // Wraps values of any size into one lap, so callers may let t grow: 1.25 becomes 0.25 and
    // -0.25 becomes 0.75.
    t = t - std::floor(t);
    float leg = t * 3.0f;
    // A tiny negative t can round to exactly 1 after the wrap; the cap keeps that on the last leg
    // and not on a fourth one.
    int index = std::min(static_cast<int>(leg), 2);
    float part = leg - static_cast<float>(index);
    float span = ColumnStep * static_cast<float>(Columns);
    float x = (index == 1 ? span - 2.0f * span * part : -span + 2.0f * span * part);
    // Legs 0, 1 and 2 run on rows 1, 3 and 5. The extra quarter row lies midway between the cell
    // centres of even and odd columns, which are half a row apart.
    float z = boardZ + RowStep * (1.0f + 2.0f * static_cast<float>(index) + 0.25f);
    return {x, 0.0f, z};
}

// The name serves both as the object's name and as the sprite to draw, so it has to be a sprite
// path.
engine::SpriteRenderer* Sprite(const std::string& name, engine::Vector3 at, engine::Vector2 size, int order,
                               engine::Color tint = engine::Color::White) {
    auto* renderer = engine::SceneObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = name;
    renderer->size = size;
    renderer->color = tint;
    renderer->GetTransform()->SetPosition(at);
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::SceneObject* Element(engine::SceneObject* parent, engine::Vector2 at, engine::Vector2 size) {
    return engine::UI::CreateElementAt("element", parent, at, size);
}

engine::TextLabel* Label(engine::SceneObject* parent, const std::string& text, engine::Vector2 at, engine::Vector2 size,
                         float fontSize) {
    auto* label = Element(parent, at, size)->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

struct Side {
    float boardZ = 0.0f;
    // The pointers refer to objects of the runtime and hold until its next Reset.
    std::vector<engine::Transform*> enemies, shots;
    // Runs parallel to enemies: along[i] is the path share of enemies[i], so the two must be
    // extended together, as BuildSide does.
    std::vector<float> along;
};

// The moving parts of the match and its changing texts.
struct Match {
    Side sides[2];
    // These labels are null until BuildScene has made the interface, and Advance uses them without
    // a check.
    engine::TextLabel* cash[2] = {};
    engine::TextLabel* wave = nullptr;
    int frame = 0;

    // Moves enemies and shots on, and changes the counters as a match does: cash a few times
    // a second, the wave's share killed less often.
    void Advance() {
        ++frame;
        for (Side& side : sides) {
            for (std::size_t i = 0; i < side.enemies.size(); ++i) {
                // One lap takes 2500 frames. The value is left to grow past 1, since AlongPath
                // wraps it.
                side.along[i] += 0.0004f;
                side.enemies[i]->SetPosition(AlongPath(side.along[i], side.boardZ) + engine::Vector3(0, 0.06f, 0));
            }
            for (std::size_t i = 0; i < side.shots.size(); ++i) {
                engine::Vector3 p = side.shots[i]->Position();
                p.z += 0.01f;
                // A shot that leaves the top of its board comes back at the height of row 1 with
                // its x unchanged, so the number of shots drawn stays constant.
                if (p.z > side.boardZ + RowStep * static_cast<float>(Rows)) p.z = side.boardZ + RowStep;
                side.shots[i]->SetPosition(p);
            }
        }
        // Ten changes per simulated second: at frame 6 the labels get 1251 and 982, and later the
        // first rises by 1 and the second by 2 each time.
        if (frame % 6 == 0) {
            cash[0]->SetText(std::to_string(1250 + frame / 6));
            cash[1]->SetText(std::to_string(980 + frame / 3));
        }
        // Twice a second; the remainder keeps the share between 0 and 99, so frame 90 shows 3%.
        if (frame % 30 == 0) wave->SetText("Wave 12/30 " + std::to_string((frame / 30) % 100) + "%");
        // Comes last, so that the engine steps with this frame's positions and texts already set.
        engine::Runtime::Frame(1.0f / 60.0f);
    }
};

void BuildSide(Side& side, float boardZ, bool rival) {
    side.boardZ = boardZ;
    for (int q = -Columns; q <= Columns; ++q) {
        for (int r = 0; r < Rows; ++r) {
            // The path test goes first, so row 3 is all path although it divides by 3; the
            // buildable rows are 0 and 6.
            const char* cell = OnPath(q, r) ? "Board/cell_path" : (r % 3 == 0) ? "Board/cell_buildable" : "Board/cell_empty";
            Sprite(cell, CellCentre(q, r, boardZ), engine::Vector2(CellSize), 0);
        }
    }
    const char* towers[] = {"Pieces/ball_level_2",   "Pieces/freeze_level_3", "Pieces/kunai_level_4",
                            "Pieces/poison_level_3", "Pieces/sniper_level_1", "Pieces/inferno_level_1",
                            "Pieces/beam_level_1",   "Pieces/mine_level_1",   "Pieces/minigun_level_1",
                            "Pieces/ball_barrage_level_1"};
    for (int i = 0; i < TowersPerSide; ++i) {
        // The first ten towers stand in row 0, with integer division giving columns -6, -5, -3,
        // -2, 0, 1, 3, 4, 6 and 7.
        int column = -Columns + 1 + (i % 10) * 3 / 2, row = (i < 10) ? 0 : (i < 15 ? 2 : 4);
        // Five more stand in row 2 at columns -7 to 1 and five in row 4 at columns -4 to 4, both
        // in steps of two. That misses the turn cells at column 7 of row 2 and column -7 of row 4,
        // so no tower covers the path.
        if (i >= 10) column = (i < 15 ? -Columns : -Columns + 3) + 2 * (i % 5);
        Sprite(towers[i % 10], CellCentre(column, row, boardZ), engine::Vector2(CellSize * 0.95f), 5);
    }
    const char* enemies[] = {"Enemies/Basic_Green", "Enemies/Runner_Blue", "Enemies/Brute_Red", "Enemies/Diamond_Gold",
                             "Enemies/Explosive_Red"};
    for (int i = 0; i < EnemiesPerSide; ++i) {
        // Spaces the enemies evenly over one lap: number 50 of 200 starts at 0.25.
        float along = static_cast<float>(i) / EnemiesPerSide;
        auto* enemy = Sprite(enemies[i % 5], AlongPath(along, boardZ), engine::Vector2(0.45f), 6);
        side.enemies.push_back(enemy->GetTransform());
        side.along.push_back(along);
        // Each enemy carries its health bar.
        auto* bar = Sprite("Enemies/health_back", {0, 0, 0.28f}, {0.36f, 0.08f}, 7);
        bar->GetTransform()->SetParent(enemy->GetTransform(), false);
        auto* fill = Sprite("Enemies/health_fill", {0, 0.01f, 0.28f}, {0.32f, 0.05f}, 8);
        fill->GetTransform()->SetParent(enemy->GetTransform(), false);
    }
    const engine::Color shotColours[] = {{0.25f, 0.25f, 0.3f, 1}, {0.6f, 0.9f, 1, 1}, {0.8f, 0.8f, 0.85f, 1}, {0.4f, 0.85f, 0.25f, 1}};
    for (int i = 0; i < ShotsPerSide; ++i) {
        // Spread over the board by a fixed sequence, so that every run draws the same frame.
        float x = ColumnStep * static_cast<float>(Columns) * (2.0f * std::fmod(0.618034f * static_cast<float>(i), 1.0f) - 1.0f);
        // The fractional part stays below 1, so each shot starts under the top edge of its board.
        // Shot 1 lands at x = 4.2 * 0.236 = 0.99 and 0.755 of the board's depth, 3.66 above
        // boardZ.
        float z = boardZ + RowStep * static_cast<float>(Rows) * std::fmod(0.754878f * static_cast<float>(i), 1.0f);
        auto* shot = Sprite("Board/projectile", {x, 0.1f, z}, engine::Vector2(0.16f), 9, shotColours[i % 4]);
        side.shots.push_back(shot->GetTransform());
    }
    for (int i = 0; i < BeamsPerSide; ++i) {
        auto* beam = engine::SceneObject::Create("beam")->AddComponent<engine::LineRenderer>();
        // The beams start at columns -6, -3, 0 and 3 of row 0, cells that hold towers, and end on
        // the path at shares 0.1, 0.3, 0.5 and 0.7.
        beam->positions = {CellCentre(-Columns + 1 + 3 * i, 0, boardZ), AlongPath(0.1f + 0.2f * i, boardZ)};
        beam->width = 0.08f;
        beam->startColor = {1.0f, 0.9f, 0.5f, 1.0f};
        beam->endColor = {0.84f, 0.31f, 0.37f, 0.8f};
        beam->SetSortingOrder(10);
    }
    for (int i = 0; i < 4; ++i) {
        auto* object = engine::SceneObject::Create("effect");
        object->GetTransform()->SetPosition(AlongPath(0.15f + 0.25f * i, boardZ));
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        particles->looping = true;
        particles->rateOverTime = 60.0f;
        particles->startLifetime = {0.5f, 1.0f};
        particles->startSpeed = {0.5f, 1.5f};
        particles->startSize = {0.08f, 0.2f};
        particles->startColor = rival ? engine::Color{1, 0.5f, 0.2f, 1} : engine::Color{0.5f, 0.8f, 1, 1};
        // Fixed seeds, 11 to 14 on both sides, for the same reason as the fixed spread of the
        // shots.
        particles->randomSeed = static_cast<std::uint32_t>(11 + i);
        particles->SetSortingOrder(11);
        particles->Play();
    }
}

void BuildScene(Match& match) {
    engine::Runtime::Reset();
    engine::Runtime::Start();
    engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
    engine::VectorSprite::RegisterType();
    engine::Screen::SetSize(Width, Height);
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->LookDown();
    camera->SetOrthographicSize(8.0f);
    camera->SetBackgroundColor({0.106f, 0.122f, 0.165f, 1.0f});
    // A board is about 4.85 deep with its half-shifted columns, so this one ends near z = 0.55 and
    // leaves a gap before the second, which starts at 1.2.
    BuildSide(match.sides[0], -4.3f, false);
    BuildSide(match.sides[1], 1.2f, true);

    // The interface: both players' cash and lives along the top, the wave, the shop and the
    // skill bar below.
    auto* hud = engine::UI::CreateCanvas("HUD")->GetSceneObject();
    Element(hud, {0, Height - 180.0f}, {Width, 180})->AddComponent<engine::Image>()->SetSprite("UI/hud_strip");
    Element(hud, {28, Height - 146.0f}, {112, 112})->AddComponent<engine::Image>()->SetSprite("Currencies/coins");
    match.cash[0] = Label(hud, "1,250", {152, Height - 146.0f}, {220, 112}, 56);
    Element(hud, {Width - 360.0f, Height - 146.0f}, {112, 112})->AddComponent<engine::Image>()->SetSprite("Currencies/coins");
    match.cash[1] = Label(hud, "980", {Width - 236.0f, Height - 146.0f}, {220, 112}, 56);
    match.wave = Label(hud, "Wave 12/30 0%", {400, Height - 146.0f}, {300, 112}, 44);
    Element(hud, {0, 0}, {Width, 444})->AddComponent<engine::Image>()->SetSprite("UI/panel");
    const char* shop[] = {"Pieces/ball_shop", "Pieces/freeze_shop", "Pieces/kunai_shop", "Pieces/poison_shop"};
    for (int i = 0; i < 4; ++i) {
        // Four cards 220 wide at x = 40, 300, 560 and 820; the last ends at 1040, inside the width
        // of 1080.
        float x = 40.0f + 260.0f * static_cast<float>(i);
        Element(hud, {x, 120}, {220, 220})->AddComponent<engine::Image>()->SetSprite(shop[i]);
        Label(hud, std::to_string(10 + 15 * i), {x + 70, 60}, {120, 60}, 40);
    }
    for (int i = 0; i < 3; ++i) {
        Element(hud, {140.0f + 300.0f * static_cast<float>(i), 360}, {200, 70})->AddComponent<engine::Image>()->SetSprite("UI/button");
    }
    engine::Runtime::Frame(1.0f / 60.0f);
}

// Takes a copy, so sorting does not disturb the caller's list. The nearest rank is chosen by
// rounding: for 200 values and 0.99, 197.01 + 0.5 is cut to index 197. An empty list gives 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void MatchFrame(benchmark::State& state) {
    // This does not leave the function: the timed loop is skipped but the code after it still
    // runs, with no times and no frames. The divisions below therefore test frames first.
    if (!countingSdl) state.SkipWithError("SDL's allocations cannot be counted");
    Target target;
    Match match;
    BuildScene(match);
    // Declared after the target, so it is destroyed first, while the renderer and the surface are
    // still there.
    engine::SdlRenderer drawer(target.renderer, target.surface);
    // Warm: every text and sprite seen once, particles flowing.
    for (int i = 0; i < 120; ++i) {
        match.Advance();
        drawer.DrawFrame();
    }
    std::vector<double> times;
    // Reserved up front so that storing a time does not allocate in the loop. Once the list is
    // full, later frames go unrecorded, and the percentiles describe the frames before that.
    times.reserve(1 << 16);
    long allocations = 0, frames = 0, quietFrames = 0;
    for (auto _ : state) {
        // Moving the match and stepping the engine stay outside both the clock and the allocation
        // count.
        match.Advance();
        // The totals are read outside the two clock readings, so reading them adds nothing to the
        // frame's time.
        long before = AllAllocations();
        auto start = std::chrono::steady_clock::now();
        drawer.DrawFrame();
        auto end = std::chrono::steady_clock::now();
        const long made = AllAllocations() - before;
        allocations += made;
        quietFrames += made == 0;
        ++frames;
        double seconds = std::chrono::duration<double>(end - start).count();
        // The benchmark is registered with UseManualTime, so this value, in seconds, is what it
        // reports and what counts towards the minimum time.
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity()) times.push_back(seconds * 1000.0);
    }
    state.counters["p50_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["budget_ms"] = BudgetMs;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // Frames that allocate are those whose counters changed their text.
    state.counters["frames_without_allocs"] = frames ? static_cast<double>(quietFrames) / static_cast<double>(frames) : 0.0;
    engine::Runtime::Reset();
    engine::Screen::Reset();
}
BENCHMARK(MatchFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// The baseline: as many plain filled rectangles as the match has sprites, each the size of
// an enemy on screen.
void PlainRectangles(benchmark::State& state) {
    Target target;
    std::vector<SDL_FRect> rects;
    // 210 cells plus 1840 others: 20 towers, 300 shots and 200 enemies a side, an enemy counting
    // three times for its body and the two parts of its bar. That makes 2050; beams, particles and
    // the interface are not included.
    constexpr int Count = 2 * (Columns * 2 + 1) * Rows + 2 * (TowersPerSide + 3 * EnemiesPerSide + ShotsPerSide);
    for (int i = 0; i < Count; ++i)
        rects.push_back(SDL_FRect{static_cast<float>(i % 40) * 26.0f, static_cast<float>(i / 40) * 40.0f, 54.0f, 54.0f});
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(target.renderer, 20, 20, 20, 255);
        SDL_RenderClear(target.renderer);
        SDL_SetRenderDrawColor(target.renderer, 200, 80, 60, 255);
        SDL_RenderFillRectsF(target.renderer, rects.data(), static_cast<int>(rects.size()));
        // SDL may queue render commands. The flush makes it carry them out before the clock is
        // read, as otherwise the time could cover little more than the queueing.
        SDL_RenderFlush(target.renderer);
        auto end = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        if (times.size() < times.capacity()) times.push_back(seconds * 1000.0);
    }
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["budget_ms"] = BudgetMs;
}
BENCHMARK(PlainRectangles)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
