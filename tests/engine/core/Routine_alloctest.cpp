// Routines ended by putting their object away, counted for heap allocations: pooled objects
// are put away and taken out every frame of a match, and that must allocate nothing once warm.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/HeadlessWorld.h"

namespace {

struct Host : engine::Component {};

// Stops every routine of another host when its frame goes (a routine's locals die as it is
// stopped), so that one stop of all runs inside another.
struct StopsOnEnd {
    Host* other = nullptr;
    ~StopsOnEnd() {
        if (other) other->StopAllRoutines();
    }
};

engine::Routine Forever(int& ticks, Host* other) {
    StopsOnEnd guard{other};
    for (;;) {
        ++ticks;
        co_await engine::Wait::NextFrame{};
    }
}

class RoutineAllocations : public testsupport::HeadlessWorld {};

TEST_F(RoutineAllocations, PuttingAwayObjectsWithRoutinesAllocatesNothingOnceWarm) {
    constexpr int Hosts = 40;
    constexpr int PerHost = 3;
    std::vector<Host*> hosts;
    std::vector<Host*> partners;
    for (int i = 0; i < Hosts; ++i) {
        hosts.push_back(engine::SceneObject::Create("host")->AddComponent<Host>());
        partners.push_back(engine::SceneObject::Create("partner")->AddComponent<Host>());
    }
    int ticks = 0;
    auto startAll = [&] {
        for (int i = 0; i < Hosts; ++i) {
            for (int k = 0; k < PerHost; ++k) hosts[i]->StartRoutine(Forever(ticks, k == 0 ? partners[i] : nullptr));
            partners[i]->StartRoutine(Forever(ticks, nullptr));
        }
    };
    startAll();
    Step();
    ASSERT_EQ(engine::Runtime::RunningRoutineCount(), static_cast<std::size_t>(Hosts * (PerHost + 1)));
    // The first one put away warms the kept storage, the nested stop's too.
    hosts[0]->GetSceneObject()->SetActive(false);
    ASSERT_EQ(engine::Runtime::RunningRoutineCount(), static_cast<std::size_t>((Hosts - 1) * (PerHost + 1)))
        << "the host's own routines and, from the end of one of them, its partner's";
    long counted = 0;
    {
        testsupport::CountAllocations allocations;
        for (int i = 1; i < Hosts; ++i) hosts[i]->GetSceneObject()->SetActive(false);
        counted = allocations.Count();
    }
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
    const int before = ticks;
    Step();
    EXPECT_EQ(ticks, before) << "every stopped routine stays stopped";
}

}  // namespace
