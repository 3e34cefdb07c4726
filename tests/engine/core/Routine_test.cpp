// Routines over frames: each kind of wait, nesting, stopping, and routines ending with
// their object.
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Clock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Runs routines on a bare host component and checks when each kind of wait resumes them. A routine
// runs up to its first wait inside StartRoutine; later parts run as Step advances the frames.
// Tests record entries in a log or counter, often clearing it after the start so that it shows a
// single frame's work. The later tests cover order within a pass, stopping, failures, tasks from
// other threads, and handles that outlive their routine.
struct Host : engine::Component {};

class Routines : public testsupport::HeadlessWorld {
protected:
    Host* host = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        // The base set-up comes first, because the host is created in the world it prepares.
        HeadlessWorld::SetUp();
        host = engine::SceneObject::Create("host")->AddComponent<Host>();
    }
    std::uint64_t Frame() const { return engine::Clock::FrameCount(); }
};

TEST_F(Routines, RunAtOnceUntilTheFirstWaitThenOncePerFrame) {
    // A coroutine keeps its parameters in its frame but not the captures of the lambda that made
    // it. This one gets the log as a parameter; lambdas that capture must outlive their routines,
    // so they are held in named locals.
    auto body = [](std::vector<std::string>& out) -> engine::Routine {
        out.push_back("a");
        co_await engine::Wait::NextFrame{};
        out.push_back("b");
        co_await engine::Wait::NextFrame{};
        out.push_back("c");
    };
    auto handle = host->StartRoutine(body(log));
    // The first part has already run by the time StartRoutine returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(handle.IsDone());
    Step();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
}

TEST_F(Routines, SecondsOfGameAndRealTime) {
    std::uint64_t gameDone = 0, realDone = 0;
    auto game = [&]() -> engine::Routine {
        co_await engine::Wait::Seconds(0.5f);
        gameDone = Frame();
    };
    auto real = [&]() -> engine::Routine {
        co_await engine::Wait::RealSeconds(0.5f);
        realDone = Frame();
    };
    // Thirty frames of 1/60 s make 0.5 s of real time but 0.25 s of game time, so the real wait
    // ends at frame 30 and the game wait at frame 60.
    engine::Clock::SetTimeScale(0.5f);  // game time runs at half speed
    host->StartRoutine(game());
    host->StartRoutine(real());
    Step(30, 1.0f / 60.0f);
    EXPECT_EQ(gameDone, 0u);
    EXPECT_EQ(realDone, 30u);
    Step(30, 1.0f / 60.0f);
    EXPECT_EQ(gameDone, 60u);
}

TEST_F(Routines, PredicatesAreCheckedEachFrameFromTheNextOn) {
    // Until waits for the flag to be false and While waits as long as it is true, so both must end
    // on the same change.
    bool flag = true;
    int untilAt = -1, whileAt = -1;
    int frame = 0;
    auto until = [&]() -> engine::Routine {
        co_await engine::Wait::Until([&] { return !flag; });
        untilAt = frame;
    };
    auto whileFlag = [&]() -> engine::Routine {
        co_await engine::Wait::While([&] { return flag; });
        whileAt = frame;
    };
    host->StartRoutine(until());
    host->StartRoutine(whileFlag());
    // The loop leaves frame at 4, the number both routines record in the step after the flag
    // changes.
    for (frame = 1; frame <= 3; ++frame) Step();
    EXPECT_EQ(untilAt, -1);
    flag = false;
    Step();
    EXPECT_EQ(untilAt, 4);
    EXPECT_EQ(whileAt, 4);
}

TEST_F(Routines, EndOfFrameAndPhysicsStepWaits) {
    struct Probe : engine::Component {
        std::vector<std::string>* out;
        // Constructor arguments can be given through AddComponent, which is how the probe gets the
        // shared log.
        explicit Probe(std::vector<std::string>* o) : out(o) {}
        void AfterUpdate() override { out->push_back("late"); }
        void PhysicsUpdate() override { out->push_back("fixed"); }
    };
    engine::SceneObject::Create("probe")->AddComponent<Probe>(&log);
    // A first frame gets the probe running; what it logs is dropped so that the checks start from
    // an empty list.
    Step(1, 0.001f);
    log.clear();
    auto atEnd = [&]() -> engine::Routine {
        co_await engine::Wait::FrameEnd{};
        log.push_back("end");
        co_await engine::Wait::PhysicsStep{};
        log.push_back("afterFixed");
    };
    host->StartRoutine(atEnd());
    Step(1, 0.001f);  // no physics step in this frame
    // The end-of-frame wait resumes after the AfterUpdate calls of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
    log.clear();
    Step(1, 0.02f);
    // A frame of 0.02 s has room for a physics step. The waiting routine resumes after
    // PhysicsUpdate but before AfterUpdate, so it sits between the two.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "afterFixed", "late"}));
}

TEST_F(Routines, NestedRoutinesRunInlineAndReturnToTheirParent) {
    auto child = [](std::vector<std::string>& out) -> engine::Routine {
        out.push_back("child1");
        co_await engine::Wait::NextFrame{};
        out.push_back("child2");
    };
    auto parent = [&](std::vector<std::string>& out) -> engine::Routine {
        out.push_back("parent1");
        // Awaiting a routine runs it inside the parent, up to the child's own first wait, without
        // a separate StartRoutine.
        co_await child(out);
        out.push_back("parent2");
    };
    host->StartRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent1", "child1"}));
    Step();
    // The parent goes on in the frame in which the child ends; returning costs no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"parent1", "child1", "child2", "parent2"}));
}

TEST_F(Routines, WaitForAnotherRoutineAndForAnOperation) {
    auto slow = []() -> engine::Routine {
        co_await engine::Wait::NextFrame{};
        co_await engine::Wait::NextFrame{};
    };
    // No scene is loaded: the operation is created here and completed by hand, so the test decides
    // when the wait may end.
    auto operation = std::make_shared<engine::SceneLoad>();
    int stage = 0;
    // Taken by value, so the handle lives in the waiting routine's own frame.
    auto waiter = [&](engine::RoutineHandle other) -> engine::Routine {
        co_await other;
        stage = 1;
        co_await operation;
        stage = 2;
    };
    auto slowHandle = host->StartRoutine(slow());
    host->StartRoutine(waiter(slowHandle));
    // The slow routine needs two frames; by the third its waiter must have moved on, and it then
    // stays at the unfinished operation.
    Step(3);
    EXPECT_EQ(stage, 1);
    operation->Complete();
    Step();
    EXPECT_EQ(stage, 2);
}

TEST_F(Routines, WaitForATaskFinishedOnAnotherThread) {
    engine::TaskSource<int> source;
    int result = 0;
    auto waiter = [&](engine::Task<int> task) -> engine::Routine {
        co_await task;
        result = task.Result();
    };
    host->StartRoutine(waiter(source.GetTask()));
    // Joining first guarantees that the task is complete before the frame that should pick it up.
    std::thread([&] { source.TrySetResult(42); }).join();
    Step();
    EXPECT_EQ(result, 42);
}

// What routines do to each other within one frame's pass: the others keep their order, a
// routine started during the pass waits for the next one, a routine stopped by an earlier one
// does not run, and one that turns to another wait is taken in that wait's own pass.
TEST_F(Routines, APassKeepsItsOrderAndWhatChangesDuringItWaitsItsTurn) {
    // Captured by reference and assigned after starter has begun. That works because starter reads
    // it after its first wait, in a later frame.
    engine::RoutineHandle victim;
    auto ticker = [this](std::string name) -> engine::Routine {
        for (;;) {
            log.push_back(name);
            co_await engine::Wait::NextFrame{};
        }
    };
    auto starter = [&]() -> engine::Routine {
        co_await engine::Wait::NextFrame{};
        log.push_back("starter");
        host->StartRoutine(ticker("late"));  // runs its first part at once
        // The victim was started after starter and so comes later in this pass; stopping it here
        // must keep it from running at all.
        host->StopRoutine(victim);
        co_await engine::Wait::FrameEnd{};
        log.push_back("starter at end of frame");
        co_await engine::Wait::NextFrame{};
        log.push_back("starter again");
    };
    host->StartRoutine(ticker("a"));
    host->StartRoutine(starter());
    victim = host->StartRoutine(ticker("victim"));
    host->StartRoutine(ticker("b"));
    log.clear();

    Step();
    // The new ticker logs "late" once, at its start, and does not get a second turn in this pass.
    // The victim is missing, and starter's next part comes at the end of the frame, after b.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "starter", "late", "b", "starter at end of frame"}));
    log.clear();
    Step();
    // Order follows when each wait was entered: starter began waiting for this frame at the end of
    // the last one, after "late", so it has moved from second place to last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late", "starter again"}));
    EXPECT_TRUE(victim.IsDone());
}

// The same over more routines than the scheduler fetches ahead, so both the bulk of a pass and
// its tail are taken: routines ending at different frames and one stopped before the pass leave
// the others in start order, and routines filed in the frame before its pass (by a physics step,
// by a per-frame call) wait for the next one.
TEST_F(Routines, ALongPassKeepsStartOrderAndLeavesWhatWasFiledBeforeItForTheNextFrame) {
    struct Spawner : engine::Component {
        std::function<void()> onFirstUpdate;
        void Update() override {
            // The function is swapped out before it is called, so later updates find it empty and
            // do nothing.
            if (auto call = std::exchange(onFirstUpdate, nullptr)) call();
        }
    };
    // Ids from 0 to 29 are the first routines, those from 100 the spawned ones and 200 and 201 the
    // physics waiter, so one list shows who ran and in what order.
    constexpr int Count = 30, Spawned = 10, Stopped = 20, AfterStep = 200;
    std::vector<int> ticks;
    // The start counts as one run, so a life of 2 logs at the start and in the first pass, then
    // ends without logging in the second.
    auto ticker = [&](int id, int life) -> engine::Routine {
        for (int n = 0; n < life; ++n) {
            ticks.push_back(id);
            co_await engine::Wait::NextFrame{};
        }
    };
    // Ids 0, 1 and 2 get lives of 2, 3 and 4, and the pattern repeats, so routines end throughout
    // the list instead of in one block.
    auto lifeOf = [](int id) { return 2 + id % 3; };  // runs, counting its start
    auto afterStep = [&]() -> engine::Routine {
        co_await engine::Wait::PhysicsStep{};
        ticks.push_back(AfterStep);
        co_await engine::Wait::NextFrame{};
        ticks.push_back(AfterStep + 1);
    };
    std::vector<engine::RoutineHandle> handles;
    for (int id = 0; id < Count; ++id) handles.push_back(host->StartRoutine(ticker(id, lifeOf(id))));
    host->StartRoutine(afterStep());
    auto* spawner = engine::SceneObject::Create("spawner")->AddComponent<Spawner>();
    spawner->onFirstUpdate = [&] {
        for (int id = 100; id < 100 + Spawned; ++id) host->StartRoutine(ticker(id, 3));
        // Id 20 has a life of 4 and would have logged in the next three passes, so its absence is
        // due to this stop.
        host->StopRoutine(handles[Stopped]);
    };
    // Lists the ids that should log in a given pass. Run 0 was the start, so pass 2 needs a life
    // above 2: ids 1, 2, 4, 5 and so on, without the stopped one.
    auto older = [&](int step) {
        std::vector<int> ids;
        for (int id = 0; id < Count; ++id) {
            if (id != Stopped && lifeOf(id) > step) ids.push_back(id);
        }
        return ids;
    };
    std::vector<int> spawned;
    for (int id = 100; id < 100 + Spawned; ++id) spawned.push_back(id);
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    ticks.clear();

    Step(1, 0.02f);  // one physics step, then the per-frame calls, then the frame's pass
    // The physics waiter logs first, the spawned routines log their starts during Update, and the
    // pass then takes the older ones. Neither of the first two groups runs again in this frame.
    EXPECT_EQ(ticks, join({{AfterStep}, spawned, older(1)}));
    EXPECT_TRUE(handles[Stopped].IsDone());
    for (int step = 2; step <= 3; ++step) {
        ticks.clear();
        Step(1, 0.02f);
        // The physics waiter began its frame wait before Update spawned the others, so its single
        // entry falls between the older ids and the spawned ones.
        EXPECT_EQ(ticks, join({older(step), step == 2 ? std::vector<int>{AfterStep + 1} : std::vector<int>{}, spawned}))
            << "frame " << step;
    }
    ticks.clear();
    // The longest-lived routines wake once more, find their loops finished and end without
    // logging.
    Step(1, 0.02f);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
}

TEST_F(Routines, StopOneOrAllAndEndWithTheObject) {
    int ticks = 0;
    auto forever = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::Wait::NextFrame{};
        }
    };
    auto first = host->StartRoutine(forever());
    host->StartRoutine(forever());
    Step();
    // Two starts and two resumptions make four; with one routine stopped, the next frame adds one.
    EXPECT_EQ(ticks, 4);
    host->StopRoutine(first);
    EXPECT_TRUE(first.IsDone());
    Step();
    EXPECT_EQ(ticks, 5);

    host->GetSceneObject()->SetActive(false);  // deactivation ends the rest
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
    // Switching the object back on does not bring its routines back, so the count stays at 5.
    host->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(ticks, 5);

    testsupport::LogCapture capture;
    host->GetSceneObject()->SetActive(false);
    // A start on an inactive object is refused with an error, and the handle comes back already
    // done, so callers need no special case.
    auto refused = host->StartRoutine(forever());
    EXPECT_TRUE(refused.IsDone());
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "inactive"));
    host->GetSceneObject()->SetActive(true);

    host->StartRoutine(forever());
    engine::Destroy(host->GetSceneObject());
    // Destroying the object ends its routines as well, once the frame has carried the destruction
    // out.
    Step();
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
}

TEST_F(Routines, ARoutineCanStopItselfAndAFailureIsLogged) {
    testsupport::LogCapture capture;
    int after = 0;
    auto selfStop = [&]() -> engine::Routine {
        // This runs inside StartRoutine, while the routine is in its first part. It carries on to
        // its next wait and is not resumed from there.
        host->StopAllRoutines();
        co_await engine::Wait::NextFrame{};
        ++after;
    };
    auto failing = []() -> engine::Routine {
        co_await engine::Wait::NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartRoutine(selfStop());
    // Started after the stop above, which would otherwise have ended it too before it could throw.
    host->StartRoutine(failing());
    Step(3);
    EXPECT_EQ(after, 0);
    // The exception is thrown during the frame's pass; it is logged and ends that routine, and
    // does not escape from Step.
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Exception, "boom"));
    EXPECT_EQ(engine::Runtime::RunningRoutineCount(), 0u);
}

TEST_F(Routines, ContinuationsOfTasksRunOnTheMainThread) {
    engine::TaskSource<void> source;
    std::thread::id ranOn;
    source.GetTask().ContinueWith([&](const engine::Task<void>&) { ranOn = std::this_thread::get_id(); });
    std::thread([&] { source.TrySetResult(); }).join();
    // A default thread id means the continuation has not run: finishing the task on another thread
    // just queues it until the next frame.
    EXPECT_EQ(ranOn, std::thread::id{});
    Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    engine::TaskSource<int> failed;
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("bad")));
    EXPECT_FALSE(failed.TrySetResult(1)) << "a task completes once";
    // Result throws the stored exception again in the caller; for a cancelled task it throws
    // TaskCanceledError.
    EXPECT_THROW(failed.GetTask().Result(), std::runtime_error);
    engine::TaskSource<int> cancelled;
    cancelled.TrySetCanceled();
    EXPECT_TRUE(cancelled.GetTask().IsCanceled());
    EXPECT_THROW(cancelled.GetTask().Result(), engine::TaskCanceledError);

    engine::CancellationTokenSource tokens;
    int called = 0;
    tokens.Token().Register([&] { ++called; });
    std::thread([&] { tokens.Cancel(); }).join();
    EXPECT_TRUE(tokens.Token().IsCancellationRequested());
    // Registering after the cancellation calls the function at once. No Step is taken here, so
    // neither callback waits for a frame.
    tokens.Token().Register([&] { ++called; });
    EXPECT_EQ(called, 2);
}

}  // namespace

// Places of ended routines are reused: a handle kept from an ended routine still reads done
// and stops nothing, whichever routine runs in that place now.
TEST_F(Routines, AHandleOfAnEndedRoutineNeverReachesItsSuccessor) {
    int ticks = 0;
    auto forever = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::Wait::NextFrame{};
        }
    };
    auto brief = []() -> engine::Routine { co_return; };

    // The routine has no wait, so it is over before its handle is returned.
    const engine::RoutineHandle endedAtOnce = host->StartRoutine(brief());
    EXPECT_TRUE(endedAtOnce.IsDone());
    engine::RoutineHandle stopped = host->StartRoutine(forever());
    host->StopRoutine(stopped);
    Step();  // lets the stopped routine's place go

    std::vector<engine::RoutineHandle> successors;
    // Several are started to take up the places left by the two ended routines.
    for (int i = 0; i < 4; ++i) successors.push_back(host->StartRoutine(forever()));
    ticks = 0;
    // If an old handle still reached its place, this would stop a successor and the count after
    // the step would fall below 4.
    host->StopRoutine(endedAtOnce);
    host->StopRoutine(stopped);
    EXPECT_TRUE(endedAtOnce.IsDone());
    EXPECT_TRUE(stopped.IsDone());
    Step();
    EXPECT_EQ(ticks, 4);
    for (const auto& successor : successors) EXPECT_FALSE(successor.IsDone());
    // Handles must compare unequal even if both refer to the same place, since they belong to
    // different routines.
    EXPECT_FALSE(successors[0] == stopped);
}
