// A heavy PvP match, headless and seeded, at double speed: per side 200 enemies on the paths,
// 20 towers of mixed kinds, the hero, about 150 shots in flight and the rival acting on its
// board (the shots counted are those alive, the landed bombs and clouds among them; those still
// flying apart). Each iteration is one frame of the real main loop. Counters: simulated seconds per wall
// second, microseconds per frame and per physics step (median and p99), physics queries and
// contact pair tests per step, heap allocations per frame, and what is on the boards. Baseline
// in the same run: the same entity counts doing the least work in plain arrays (every enemy
// advanced along its path, one nearest-in-range scan per tower, every shot moved and tested
// against its side's enemies); "vs_baseline" is the match's median physics step over the
// baseline's.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"
#include "bench/support/CountingAllocator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProfileStore.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/board/Rival/AI_Player.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Levels/EnemiesTemplateMap.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Projectiles/BallisticProjectile.h"
#include "src/towers/Projectiles/Projectile.h"
#include "tests/support/HeavyPvpSides.h"

namespace {

constexpr int EnemiesPerSide = 200;
constexpr int TowersPerSide = 20;
constexpr int ShotsPerSide = 150;  // about 300 in flight over both boards
constexpr float FrameTime = 1.0f / 60.0f;
constexpr float DoubleSpeed = 2.0f;
constexpr int Seed = 1234;
// Enemies nearly through are struck down, so that neither side runs out of lives.
constexpr float StrikeDownShare = 0.9f;
// Enough health that the towers wound rather than clear the paths.
constexpr float EnemyHealth = 4000.0f;
// The towers' shots live a fraction of a second, a poison cloud or toxic bomb a few where it
// landed: at their stats' cadence the towers keep about 55 alive over both boards. Firing this
// many times as often keeps about 300 (about 27 of them flying, the rest lingering clouds).
constexpr float FireRateFactor = 5.25f;
// Tower kinds in turn: ball, bomb, poison, laser, flame and rocket families.
const char* const TowerKinds[] = {"weapons.ball",  "weapons.bomb_toxic", "weapons.poison", "weapons.laser",
                                  "weapons.flame", "weapons.rocket",     "weapons.cannon", "weapons.rail_laser"};

struct Percentiles {
    double median = 0.0;
    double p99 = 0.0;
};
Percentiles Of(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
    };
    return {at(0.5), at(0.99)};
}

// ---- the plain baseline ----

struct PlainEnemy {
    float distance = 0.0f;
    float speed = 1.0f;
    float x = 0.0f, z = 0.0f;
    float health = 1.0f;
};
struct PlainShot {
    float x = 0.0f, z = 0.0f, dx = 0.0f, dz = 0.0f;
    int hits = 0;
};
struct PlainTower {
    float x = 0.0f, z = 0.0f, range = 3.0f;
    int target = -1;
};
struct PlainSide {
    std::vector<float> pathX, pathZ, pathLength;  // a polyline and the length up to each point
    std::vector<PlainEnemy> enemies;
    std::vector<PlainTower> towers;
    std::vector<PlainShot> shots;
};

PlainSide MakePlainSide(float offset) {
    PlainSide side;
    float length = 0.0f;
    for (int i = 0; i < 24; ++i) {
        const float x = offset + static_cast<float>(i % 2) * 6.0f;
        const float z = static_cast<float>(i) * 1.5f;
        if (i > 0) length += std::hypot(x - side.pathX.back(), z - side.pathZ.back());
        side.pathX.push_back(x);
        side.pathZ.push_back(z);
        side.pathLength.push_back(length);
    }
    for (int i = 0; i < EnemiesPerSide; ++i)
        side.enemies.push_back({length * static_cast<float>(i) / EnemiesPerSide, 1.0f + 0.01f * static_cast<float>(i % 7)});
    for (int i = 0; i < TowersPerSide; ++i)
        side.towers.push_back({offset + 3.0f, static_cast<float>(i) * 1.7f, 3.0f, -1});
    for (int i = 0; i < ShotsPerSide; ++i)
        side.shots.push_back({offset + 3.0f, static_cast<float>(i % 34), 0.1f * static_cast<float>(i % 5 - 2), 0.3f});
    return side;
}

// One physics step of the least work.
void PlainStep(PlainSide& side, float dt) {
    const float total = side.pathLength.back();
    for (PlainEnemy& enemy : side.enemies) {
        enemy.distance += enemy.speed * dt;
        if (enemy.distance >= total) enemy.distance -= total;
        const auto it = std::upper_bound(side.pathLength.begin(), side.pathLength.end(), enemy.distance);
        const std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(it - side.pathLength.begin()), side.pathLength.size() - 1);
        const std::size_t a = b - 1;
        const float span = side.pathLength[b] - side.pathLength[a];
        const float t = span > 0.0f ? (enemy.distance - side.pathLength[a]) / span : 0.0f;
        enemy.x = side.pathX[a] + (side.pathX[b] - side.pathX[a]) * t;
        enemy.z = side.pathZ[a] + (side.pathZ[b] - side.pathZ[a]) * t;
    }
    for (PlainTower& tower : side.towers) {
        float best = tower.range * tower.range;
        tower.target = -1;
        for (std::size_t i = 0; i < side.enemies.size(); ++i) {
            const float dx = side.enemies[i].x - tower.x, dz = side.enemies[i].z - tower.z;
            const float d = dx * dx + dz * dz;
            if (d <= best) {
                best = d;
                tower.target = static_cast<int>(i);
            }
        }
    }
    for (PlainShot& shot : side.shots) {
        shot.x += shot.dx;
        shot.z += shot.dz;
        if (shot.z > 36.0f) shot.z = 0.0f;
        for (PlainEnemy& enemy : side.enemies) {
            const float dx = enemy.x - shot.x, dz = enemy.z - shot.z;
            if (dx * dx + dz * dz < 0.25f) {
                enemy.health -= 0.001f;
                ++shot.hits;
            }
        }
    }
}

struct PlainMatch {
    PlainSide sides[2] = {MakePlainSide(0.0f), MakePlainSide(20.0f)};
    void Step() {
        for (PlainSide& side : sides) PlainStep(side, 0.02f);
        benchmark::DoNotOptimize(sides[0].enemies.data());
        benchmark::DoNotOptimize(sides[1].shots.data());
    }
};

// Microseconds per plain step, the median of several timed runs.
double PlainStepMicros() {
    PlainMatch match;
    std::vector<double> runs;
    for (int run = 0; run < 9; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) match.Step();
        runs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 200.0);
    }
    return Of(runs).median;
}

void PlainArraysStep(benchmark::State& state) {
    PlainMatch match;
    for (auto _ : state) match.Step();
}
BENCHMARK(PlainArraysStep)->Unit(benchmark::kMicrosecond);

// ---- the real match ----

class HeavyMatch {
public:
    HeavyMatch() {
        static benchsupport::BenchFolder folder;
        static bool once = false;
        if (!once) {
            engine::ProfileStore::Open(folder.File("prefs.db"));
            GameDataSetup::RegisterAssetTypes();
            GameDataSetup::InstallHooks();
            engine::Assets::SetContentRoot(engine::Assets::DefaultContentRoot());
            once = true;
        }
        engine::Runtime::Reset();
        _runner = std::make_unique<engine::HeadlessRunner>(FrameTime);
        Mobile::GameManager::MarkLoadedForTests();
        MatchSeams::ClearResult();
        BetterRandom::SetSeed(Seed);
        engine::Random::InitState(Seed);
        GameData::Current_MultiplayerData = {};
        testsupport::HeavyPvpSides::ChooseFirstRival();
        if (const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath)) scene->Clone();
        _runner->Step(1);
        BetterTimer::Timescale = DoubleSpeed;
        _sides.Furnish();
        // Warm: the sides fill up to their enemies and the towers' shots fill their pools.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            Keep();
            _runner->Step(1);
        }
    }
    ~HeavyMatch() {
        BetterTimer::Timescale = 1.0f;
        _runner.reset();
        engine::Runtime::Reset();
        GameData::Multiplayer_Mode = -1;
        GameData::Current_MultiplayerData = {};
    }

    bool Playing() const { return !MatchSeams::LastResult(); }

    // Between frames: see HeavyPvpSides.
    void Keep() { _sides.Keep(); }

    void Step() { _runner->Step(1); }

    int Towers() const { return _sides.Pieces(); }
    testsupport::HeavyPvpSides::FrameMark MarkFrame() const { return _sides.MarkFrame(); }
    bool QuietSince(const testsupport::HeavyPvpSides::FrameMark& before) const { return _sides.QuietSince(before); }

private:
    std::unique_ptr<engine::HeadlessRunner> _runner;
    testsupport::HeavyPvpSides _sides{{.enemiesPerSide = EnemiesPerSide,
                                       .towersPerSide = TowersPerSide,
                                       .enemyHealth = EnemyHealth,
                                       .strikeDownShare = StrikeDownShare,
                                       .towerKinds = TowerKinds,
                                       .fireRateFactor = FireRateFactor},
                                      [this] { _runner->Step(1); }};
};

void HeavyPvpMatch(benchmark::State& state) {
    HeavyMatch match;
    const double plainStep = PlainStepMicros();
    std::vector<double> frames, steps;
    frames.reserve(1 << 16);
    steps.reserve(1 << 16);
    double wall = 0.0, simulated = 0.0;
    long allocations = 0, quietAllocations = 0;
    int quietFrames = 0;
    std::uint64_t queries = 0, pairTests = 0, physicsSteps = 0;
    double enemies = 0.0, shots = 0.0, flying = 0.0;
    int shotSamples = 0;
    for (auto _ : state) {
        if (!match.Playing()) {
            state.SkipWithError("the match ended");
            break;
        }
        match.Keep();
        const auto mark = match.MarkFrame();
        const double fixedBefore = engine::Clock::FixedTime();
        const std::uint64_t queriesBefore = engine::PhysicsWorld::QueryCount();
        const std::uint64_t pairTestsBefore = engine::PhysicsWorld::PairTestCount();
        const long allocationsBefore = benchsupport::Allocations();
        const auto start = std::chrono::steady_clock::now();
        match.Step();
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const long made = benchsupport::Allocations() - allocationsBefore;
        allocations += made;
        // Quiet frames, as the warm-frame test counts them.
        if (match.QuietSince(mark)) {
            ++quietFrames;
            quietAllocations += made;
        }
        state.SetIterationTime(micros * 1e-6);
        const auto stepped = static_cast<std::uint64_t>(
            std::lround((engine::Clock::FixedTime() - fixedBefore) / static_cast<double>(engine::Clock::FixedDeltaTime())));
        queries += engine::PhysicsWorld::QueryCount() - queriesBefore;
        pairTests += engine::PhysicsWorld::PairTestCount() - pairTestsBefore;
        physicsSteps += stepped;
        frames.push_back(micros);
        if (stepped > 0) steps.push_back(micros / static_cast<double>(stepped));
        wall += micros * 1e-6;
        simulated += FrameTime * DoubleSpeed;
        enemies += EnemiesManager::Count() + EnemiesManager::AICount();
        // Counting the shots builds a list: sampled, outside the timed frame.
        if (frames.size() % 60 == 1) {
            for (Projectile* shot : engine::FindAllOf<Projectile>(false)) {
                shots += 1.0;
                // A landed bomb or cloud lingers where it fell, giving its effects.
                const auto* ballistic = dynamic_cast<const BallisticProjectile*>(shot);
                flying += !ballistic || !ballistic->HasLanded();
            }
            ++shotSamples;
        }
    }
    const double n = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
    const Percentiles frame = Of(frames), step = Of(steps);
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["frame_us_median"] = frame.median;
    state.counters["frame_us_p99"] = frame.p99;
    state.counters["step_us_median"] = step.median;
    state.counters["step_us_p99"] = step.p99;
    state.counters["queries_per_step"] = physicsSteps ? static_cast<double>(queries) / static_cast<double>(physicsSteps) : 0.0;
    state.counters["pair_tests_per_step"] =
        physicsSteps ? static_cast<double>(pairTests) / static_cast<double>(physicsSteps) : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocations) / quietFrames : 0.0;
    state.counters["quiet_frames"] = quietFrames;
    state.counters["enemies"] = enemies / n;
    state.counters["shots"] = shotSamples ? shots / shotSamples : 0.0;
    state.counters["shots_flying"] = shotSamples ? flying / shotSamples : 0.0;
    state.counters["towers"] = match.Towers();
    // Objects and components of the spares set aside (pieces, merge flashes), kept ready for purchases.
    state.counters["set_aside"] = static_cast<double>(engine::detail::ObjectTable::AsideCount());
    state.counters["baseline_step_us"] = plainStep;
    state.counters["vs_baseline"] = plainStep > 0.0 ? step.median / plainStep : 0.0;
}
BENCHMARK(HeavyPvpMatch)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
