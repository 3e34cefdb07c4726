// Once a match is warm (its towers placed, enemies walking and shots in flight) the frames that
// bring no new enemy onto the board almost never allocate on the heap: the first stage played by the
// test strategy. Frames that spawn may still fill the enemy and hex pools, and a pooled object's
// first use may fill its own buffers once. In a heavy PvP stretch (both boards full of poison,
// slow, fire and bomb towers, crowds of enemies, floating texts) the frames without new enemies or
// board changes allocate nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/BetterRandom.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Design/Rivals/AIPersonality.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Effects/PopupEffect.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Pooling/EnemiesPool.h"
#include "src/match/Pooling/PoolsManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectKinds.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeavyPvpSides.h"
#include "tests/support/StagePlayer.h"

namespace {

class WarmFrames : public testsupport::GameplaySceneWorld {
protected:
    ~WarmFrames() override {
        GameData::Multiplayer_Mode = -1;
        GameData::Current_MultiplayerData = {};
        GameData::Current_MultiplayerExtraData = {};
    }

    // Frames played without acting, with the allocations of those that spawned no enemy.
    struct Counted {
        int frames = 0;
        int spawningFrames = 0;
        long allocations = 0;
        int framesThatAllocated = 0;
    };
    static int Enemies() { return EnemiesManager::Count() + EnemiesManager::AICount(); }
    Counted CountFrames(int frames) {
        Counted counted;
        for (int i = 0; i < frames && !MatchSeams::LastResult(); ++i) {
            const int before = Enemies();
            testsupport::CountAllocations count;
            Step();
            const long made = count.Count();
            ++counted.frames;
            if (Enemies() > before) {
                ++counted.spawningFrames;
                continue;
            }
            counted.allocations += made;
            if (made > 0) ++counted.framesThatAllocated;
        }
        return counted;
    }
};

constexpr std::uint32_t Seed = 20261229;

TEST_F(WarmFrames, AStageWithTowersFiringAllocatesInAtMostOneFrameOfFifty) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's build gives every routine frame an allocation of its own (so that
    // a freed frame's misuse is caught), and its allocator is not the one counted here.
    GTEST_SKIP() << "allocations are counted in builds without the address sanitizer";
#endif
    testsupport::StagePlayer player([this] { Step(); });
    ASSERT_TRUE(player.Start(0, Seed));
    testsupport::StageEndState state;
    player.PlayFrames({}, state, 60 * 90);
    ASSERT_FALSE(MatchSeams::LastResult()) << "the match is still on";
    ASSERT_GT(player.Pieces().size(), 0u);
    const Counted counted = CountFrames(600);
    EXPECT_GT(counted.frames - counted.spawningFrames, 300);
    EXPECT_GT(Enemies(), 0);
    // What still allocates is the first use of a freshly pooled object (a hex's first flash
    // timer, a health bar's first fill parameters): rare frames, never every frame.
    EXPECT_LE(counted.framesThatAllocated * 50, counted.frames) << counted.allocations << " allocations";
}

// A PvP match at double speed with both boards full: towers that poison, slow, burn and mark
// for a bomb on death beside plain shooters, the heroes, the rival acting, and each side kept
// topped up with enemies that the towers wound rather than clear.
class HeavyPvpFrames : public WarmFrames {
protected:
    static constexpr int EnemiesPerSide = 200;
    static constexpr const char* TowerKinds[] = {"weapons.poison",      "weapons.freeze", "weapons.flame_explode",
                                                 "weapons.laser_status", "weapons.flame",  "weapons.bomb_toxic",
                                                 "weapons.ball",         "weapons.rocket"};

    ~HeavyPvpFrames() override { BetterTimer::Timescale = 1.0f; }

    bool Start() {
        BetterRandom::SetSeed(Seed);
        engine::Random::InitState(Seed);
        testsupport::HeavyPvpSides::ChooseFirstRival();
        const auto scene = engine::Assets::Load<engine::SceneTemplate>(GameplayScene::TemplatePath);
        if (!scene || !scene->Clone()) return false;
        Step();
        BetterTimer::Timescale = 2.0f;
        const bool furnished = _sides.Furnish();
        // Grown ahead for both crowds, as a wave's start does for its enemies.
        if (EnemiesPool* pool = _sides.Pool()) pool->Prefill(2 * EnemiesPerSide);
        return furnished;
    }
    void Keep() { _sides.Keep(); }
    testsupport::HeavyPvpSides::FrameMark MarkFrame() const { return _sides.MarkFrame(); }
    bool QuietSince(const testsupport::HeavyPvpSides::FrameMark& before) const { return _sides.QuietSince(before); }

    // What is on the boards now, outside the counting.
    struct Seen {
        int poisoned = 0;
        int slowed = 0;
        int marked = 0;
        int texts = 0;
    };
    static Seen Look() {
        Seen seen;
        for (bool ai : {false, true}) {
            for (EnemyBase* enemy : ai ? EnemiesManager::GetAiPlayerEnemies() : EnemiesManager::GetPlayerEnemies()) {
                auto* solver = dynamic_cast<StatusEffectsSolver*>(enemy->GetStatusEffectsSolver());
                if (!solver) continue;
                bool poisoned = false, marked = false;
                for (const auto& effect : solver->StatusEffects()) {
                    poisoned = poisoned || dynamic_cast<StatusEffect_TickDamage*>(effect.Get());
                    marked = marked || dynamic_cast<StatusEffect_ExplodeOnDeath*>(effect.Get());
                }
                seen.poisoned += poisoned;
                seen.marked += marked;
                seen.slowed += solver->GetSpeedModifier() < 1.0f;
            }
        }
        seen.texts = static_cast<int>(engine::FindAllOf<PopupEffect>(false).size());
        return seen;
    }

private:
    testsupport::HeavyPvpSides _sides{{.enemiesPerSide = EnemiesPerSide, .towerKinds = TowerKinds}, [this] { Step(); }};
};

TEST_F(HeavyPvpFrames, AHeavyPvpStretchWithStatusEffectsAndFloatingTextsAllocatesNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted in builds without the address sanitizer";
#endif
    ASSERT_TRUE(Start());
    // Warm: the sides fill up, every pool and every enemy's effects meet their first use. The
    // busiest moments of damage numbers and poison clouds come late (an enemy set up before them
    // keeps fewer effects idle): 40 s of play reach them.
    for (int frame = 0; frame < 60 * 40 && !MatchSeams::LastResult(); ++frame) {
        Keep();
        Step();
    }
    ASSERT_FALSE(MatchSeams::LastResult()) << "the match is still on";
    constexpr int CountedFrames = 240;
    long allocations = 0, eventAllocations = 0;
    int framesThatAllocated = 0, frames = 0, eventFrames = 0;
    Seen most;
    for (; frames < CountedFrames && !MatchSeams::LastResult(); ++frames) {
        Keep();
        const Seen seen = Look();
        most = {std::max(most.poisoned, seen.poisoned), std::max(most.slowed, seen.slowed),
                std::max(most.marked, seen.marked), std::max(most.texts, seen.texts)};
        const auto mark = MarkFrame();
        testsupport::CountAllocations count;
        Step();
        const long made = count.Count();
        // A frame that brings an enemy of the waves onto a path or changes a board (the rival
        // buys, merges or moves a tower) makes that object: counted apart.
        if (!QuietSince(mark)) {
            ++eventFrames;
            eventAllocations += made;
            continue;
        }
        allocations += made;
        framesThatAllocated += made > 0;
    }
    EXPECT_EQ(frames, CountedFrames) << "the match is still on";
    EXPECT_GT(Enemies(), EnemiesPerSide) << "both sides crowded";
    EXPECT_GT(most.poisoned, 0);
    EXPECT_GT(most.slowed, 0);
    EXPECT_GT(most.marked, 0);
    EXPECT_GT(most.texts, 0);
    // Nothing: effects past the busiest moment so far are set aside ahead (each poison cloud is a
    // source of its own), as are the flames' mark owners; a health's death event has its lists
    // made with it; shots and bombs copy their source ids into kept room. A component per
    // effect hit, texts or hexes made and destroyed past a small pool, a handler per hex joining
    // a stack, a start list grown anew each frame or every enemy's own effect peak each made
    // tens per frame here; a first effect past the peak, a first death listener or a bomb's
    // source id copied into a new string one now and then.
    const int quietFrames = frames - eventFrames;
    EXPECT_GT(quietFrames, CountedFrames / 2) << "mostly quiet frames counted";
    EXPECT_EQ(allocations, 0L)
        << framesThatAllocated << " of " << quietFrames << " frames allocated (at most " << most.texts << " texts, "
        << most.poisoned << " enemies poisoned)";
}

}  // namespace
