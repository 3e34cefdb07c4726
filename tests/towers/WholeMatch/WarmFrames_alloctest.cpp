// Once a match is warm (its towers placed, enemies walking and shots in flight) the frames that
// bring no new enemy onto the board almost never allocate on the heap: the first stage played by the
// test strategy. Frames that spawn may still fill the enemy and hex pools, and a pooled object's
// first use may fill its own buffers once.
#include <gtest/gtest.h>

#include <cstdio>

#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GameplaySceneWorld.h"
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

}  // namespace
