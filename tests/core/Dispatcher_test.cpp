// Tests of the main-thread dispatcher: per-frame limit, due-time and priority order, delays
// on engine time, cancellation, the bounded queue under real producer threads, failures,
// result tasks, the single instance and its breadcrumbs.
#include "src/core/Dispatcher.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "src/core/BetterTimer.h"
#include "src/core/DispatcherHelper.h"
#include "src/core/Logger.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Has to agree with the fixture's fake clock, which stands at 14:07:09.042 on that day. CountLines
// compares whole lines, so changing either value alone makes every count zero.
constexpr const char* LinePrefix = "[2024-03-05T14:07:09.042] [Dispatcher] ";

// The fixture counts work instead of watching the dispatcher: tests enqueue tasks from Counting(),
// step frames and read how far the counter moved.
class DispatcherTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Step(1);
        dispatcher = Dispatcher::Instance();
    }
    void TearDown() override {
        // Timescale is static and outlives the test. The delay test sets it to 4, and without this
        // reset later tests would inherit that.
        BetterTimer::Timescale = 1.0f;
        HeadlessWorld::TearDown();
    }

    // Runs one frame and answers how many tasks its dispatcher step ran.
    int Frame() {
        // Only tasks made by Counting() raise the counter. A cancelled, failing or other task
        // still passes through the step but leaves the answer unchanged.
        const int before = ran.load();
        Step(1);
        return ran.load() - before;
    }
    std::function<void()> Counting() {
        return [this] { ++ran; };
    }
    int CountLines(const testsupport::LogCapture& capture, const std::string& text) const {
        int count = 0;
        // Equality, not a search: a line with anything before the prefix or after the text is not
        // counted.
        for (const auto& entry : capture.Entries()) count += entry.condition == LinePrefix + text ? 1 : 0;
        return count;
    }

    testsupport::CultureScope culture{"en-US"};
    // Members are built before SetUp runs, so the time is already fixed when the dispatcher is
    // first asked for.
    testsupport::FakeClock clock{engine::DateTime(2024, 3, 5, 14, 7, 9, 42, engine::DateTimeKind::Utc)};
    Dispatcher* dispatcher = nullptr;
    std::atomic<int> ran{0};
};

TEST_F(DispatcherTest, InstanceLivesOnAHiddenObjectAndRegistersItsProvider) {
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(Dispatcher::Instance(), dispatcher);
    EXPECT_EQ(dispatcher->GetSceneObject()->Name(), "Dispatcher");
    EXPECT_EQ(dispatcher->GetSceneObject()->GetObjectFlags(), engine::ObjectFlags::Hidden);
    EXPECT_TRUE(Logger::HasProvider("Dispatcher"));
    EXPECT_TRUE(DispatcherHelper::IsMainThread());
    // Starts as true so that the check below fails if the thread never writes it. The join makes
    // the write visible to this thread, so a plain bool is enough.
    bool elsewhere = true;
    std::thread([&] { elsewhere = DispatcherHelper::IsMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST_F(DispatcherTest, ASecondComponentRemovesItsOwnObject) {
    engine::SceneObject* other = engine::SceneObject::Create("Second");
    other->AddComponent<Dispatcher>();
    // Taken while the object is still alive. It turns false once the object is gone, whereas the
    // raw pointer must not be used after the step.
    engine::Ref<engine::SceneObject> handle(other);
    Step(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Dispatcher::Instance(), dispatcher);

    // A second component beside the instance removes only itself.
    engine::Ref<Dispatcher> extra(dispatcher->GetSceneObject()->AddComponent<Dispatcher>());
    Step(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(Dispatcher::Instance(), dispatcher);

    Dispatcher::Enqueue(Counting());
    EXPECT_EQ(Frame(), 1);  // the first instance still runs the work, once
}

TEST_F(DispatcherTest, AtMostOneHundredTasksRunPerFrame) {
    // 150 tasks split into 100 and 50. The third, empty frame shows that none was left over or run
    // twice.
    for (int i = 0; i < 150; ++i) Dispatcher::Enqueue(Counting());
    EXPECT_EQ(Frame(), 100);
    EXPECT_EQ(Frame(), 50);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(DispatcherTest, EarlierDueTimeFirstThenHigherPriorityThenEnqueueOrder) {
    std::vector<std::string> order;
    // The task copies the name because the parameter ends when record returns. The vector is held
    // by reference and must outlive the frame.
    auto record = [&order](std::string name) { return [&order, name] { order.push_back(name); }; };
    using P = DispatcherTaskPriority;
    // Enqueued out of order on purpose, so enqueue order alone cannot give the expected list. The
    // four tasks without delay sort by priority, with "normal 1" before "normal 2" as enqueued.
    // Then 0.125 s comes before 0.25 s, although the later one has High priority.
    Dispatcher::Enqueue(record("late high"), 0.25f, P::High, {});
    Dispatcher::Enqueue(record("low"), 0.0f, P::Low, {});
    Dispatcher::Enqueue(record("normal 1"), 0.0f, P::Normal, {});
    Dispatcher::Enqueue(record("high"), 0.0f, P::High, {});
    Dispatcher::Enqueue(record("early low"), 0.125f, P::Low, {});
    Dispatcher::Enqueue(record("normal 2"), 0.0f, P::Normal, {});
    Step(1, 0.3f);  // everything is due in this frame
    EXPECT_EQ(order, (std::vector<std::string>{"high", "normal 1", "normal 2", "low", "early low", "late high"}));
}

TEST(DispatcherTaskItem, CompareToOrdersByDueTimeThenPriority) {
    using P = DispatcherTaskPriority;
    auto item = [](float at, P priority) { return TaskItem<>(at, priority, {}, [] {}); };
    // With plain < and > a NaN is neither before nor after any number, so sorting on it would have
    // no consistent order. The cases fix a rule: NaN comes before every number, even -5, and two
    // NaN times are equal, which leaves the choice to priority.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float atA;
        P priorityA;
        float atB;
        P priorityB;
        int order;
    };
    // An order of -1 means that the first item runs first. At equal times High against Low gives
    // -1, and an equal priority gives 0.
    const Case cases[] = {
        {1.0f, P::Low, 2.0f, P::High, -1},  {2.0f, P::High, 1.0f, P::Low, 1},  {1.0f, P::High, 1.0f, P::Low, -1},
        {1.0f, P::Low, 1.0f, P::Normal, 1}, {1.0f, P::Normal, 1.0f, P::Normal, 0}, {nan, P::Low, -5.0f, P::High, -1},
        {3.0f, P::High, nan, P::Low, 1},    {nan, P::High, nan, P::Low, -1},
    };
    for (const Case& c : cases) {
        auto a = item(c.atA, c.priorityA);
        auto b = item(c.atB, c.priorityB);
        EXPECT_EQ(a.CompareTo(&b), c.order) << c.atA << " vs " << c.atB;
    }
    // A null counts as smaller than an item.
    EXPECT_EQ(item(1.0f, P::Low).CompareTo(nullptr), 1);
}

TEST_F(DispatcherTest, DelayedTaskWaitsForEngineTimeAndHoldsNothingBack) {
    BetterTimer::Timescale = 4.0f;  // the game speed has no say over dispatcher delays
    const double start = engine::Clock::PublishedTime();
    // A negative time stands for "has not run yet"; the checks below rely on that.
    double ranAt = -1.0;
    Dispatcher::Enqueue([&] { ranAt = engine::Clock::ElapsedTime(); }, 2.0f, DispatcherTaskPriority::High, {});
    // Enqueued after the delayed High task and with no delay. It runs in the very next frame, so a
    // waiting task of higher priority does not block due ones.
    Dispatcher::Enqueue(Counting());
    EXPECT_EQ(Frame(), 1);
    EXPECT_LT(ranAt, 0.0);

    runner->RunUntil([&] { return ranAt >= 0.0; }, 200);
    ASSERT_GE(ranAt, 0.0);
    // If the delay were divided by the Timescale of 4, the task would run about 0.5 s after the
    // start and fail here. The 1e-4 allows for rounding.
    EXPECT_GE(ranAt, start + 2.0 - 1e-4);
    EXPECT_LT(ranAt, start + 2.0 + 1.0 / 60.0 + 1e-4);  // the first frame at which it was due
}

TEST_F(DispatcherTest, CancelledTaskRaisesItsEventsButDoesNotRun) {
    std::vector<std::string> events;
    auto executing = Dispatcher::TaskExecuting().Add([&](const TaskItemBase& task) {
        events.push_back(task.CancellationToken().IsCancellationRequested() ? "executing cancelled" : "executing");
    });
    auto executed = Dispatcher::TaskExecuted().Add([&](const TaskItemBase&) { events.push_back("executed"); });

    engine::CancellationTokenSource source;
    Dispatcher::Enqueue(Counting(), 0.0f, DispatcherTaskPriority::Normal, source.Token());
    auto result = Dispatcher::Enqueue<int>([] { return 5; }, 0.0f, DispatcherTaskPriority::Normal, source.Token());
    // Cancelled after both were accepted but before any frame, so the tasks are still in the queue
    // and the dispatcher meets the cancelled token when it takes them out.
    source.Cancel();
    EXPECT_EQ(Frame(), 0);
    // The events come in pairs, one task finishing before the next begins, and the token already
    // reads as cancelled in the first event of each pair.
    EXPECT_EQ(events, (std::vector<std::string>{"executing cancelled", "executed", "executing cancelled", "executed"}));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsCanceled());

    // Cancelled tasks still count against the limit of the frame.
    for (int i = 0; i < 100; ++i) Dispatcher::Enqueue(Counting(), 0.0f, DispatcherTaskPriority::High, source.Token());
    Dispatcher::Enqueue(Counting(), 0.0f, DispatcherTaskPriority::Low, {});
    // The 100 cancelled High tasks sort first and use up the whole limit, so the Low one has to
    // wait for the second frame.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 1);
    // The events are static while the handlers refer to the local vector. Left subscribed, they
    // would write to it after this test has ended.
    Dispatcher::TaskExecuting().Remove(executing);
    Dispatcher::TaskExecuted().Remove(executed);
}

TEST_F(DispatcherTest, QueueHoldsAThousandTasksAndAcceptsAgainOnceSomeRan) {
    testsupport::LogCapture capture;
    // No frame runs during the loop, so nothing leaves the queue: 1000 tasks fit and the last one
    // is refused with a single line.
    for (int i = 0; i < 1001; ++i) Dispatcher::Enqueue(Counting());
    EXPECT_EQ(CountLines(capture, "Task queue is full. Discarding new task."), 1);

    // Due or not, every waiting task counts.
    Step(1);  // the step takes 100: 900 wait in the pending list
    // 900 waiting plus 100 new ones reach 1000, so the 101st is refused. The 60 s delay keeps the
    // accepted ones from running in the frames below.
    for (int i = 0; i < 101; ++i) Dispatcher::Enqueue(Counting(), 60.0f, DispatcherTaskPriority::Normal, {});
    EXPECT_EQ(CountLines(capture, "Task queue is full. Discarding new task."), 2);

    int total = 0;
    // 900 due tasks at 100 a frame take nine frames. With the 100 from the earlier step that makes
    // 1000.
    for (int frame = 0; frame < 9; ++frame) total += Frame();
    EXPECT_EQ(ran.load(), 1000);
    EXPECT_EQ(total, 900);
}

TEST_F(DispatcherTest, ProducerThreadsNeverPushTheQueuePastItsLimit) {
    testsupport::LogCapture capture;
    constexpr int Producers = 4;
    std::vector<std::thread> threads;
    // Holds the threads back until all are started, so that they enqueue at the same time and
    // compete for the last places.
    std::atomic<bool> go{false};
    for (int t = 0; t < Producers; ++t) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 300; ++i) Dispatcher::Enqueue(Counting());
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();

    // 4 x 300 = 1200 attempts for 1000 places. The number is exact because the threads are joined
    // before any frame could free a place.
    EXPECT_EQ(CountLines(capture, "Task queue is full. Discarding new task."), 200);
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(Frame(), 100) << frame;
    EXPECT_EQ(Frame(), 0);
}

TEST_F(DispatcherTest, WorkFromThreadsWhileTheLoopRunsRunsExactlyOnce) {
    testsupport::LogCapture capture;
    constexpr int Producers = 4;
    constexpr int PerProducer = 1500;
    // One counter per task shows a task that ran twice, which a single total could hide behind a
    // lost one. The vector gets its full size at once because atomics cannot be moved when it
    // grows.
    std::vector<std::atomic<int>> runs(Producers * PerProducer);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Producers; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerProducer; ++i) {
                // Unique over all threads: thread 2 with i = 10 gives 3010, and the highest is
                // 5999.
                const int id = t * PerProducer + i;
                Dispatcher::Enqueue([&runs, id] { ++runs[id]; }, 0.0f,
                                    static_cast<DispatcherTaskPriority>(i % 3), {});
                if (i % 64 == 0) std::this_thread::yield();
            }
            // Raised after the thread's last Enqueue has returned, so a full count means that each
            // task was either accepted or refused.
            ++finished;
        });
    }
    int mostInOneFrame = 0;
    for (bool drained = false; !drained;) {
        // Read before the frame: when every producer was done, the frame saw all their work.
        const bool producersDone = finished.load() == Producers;
        int total = 0;
        // The counters change only inside Step, where the tasks run, so the difference between the
        // two sums is what this one frame ran.
        for (auto& count : runs) total += count.load();
        Step(1);
        int now = 0;
        for (auto& count : runs) now += count.load();
        mostInOneFrame = std::max(mostInOneFrame, now - total);
        // Both conditions are needed. An idle frame may only mean that the producers are slow, and
        // finished producers may still have left a full queue behind.
        drained = producersDone && now == total;
    }
    for (auto& thread : threads) thread.join();

    int accepted = 0;
    for (auto& count : runs) {
        // Not exactly one, because a refused task never runs. How many are refused depends on
        // thread timing, so only accepted plus refused is fixed, at 6000.
        EXPECT_LE(count.load(), 1);
        accepted += count.load();
    }
    const int rejected = CountLines(capture, "Task queue is full. Discarding new task.");
    EXPECT_EQ(accepted + rejected, Producers * PerProducer);
    EXPECT_LE(mostInOneFrame, 100);
}

TEST_F(DispatcherTest, AFailingTaskIsLoggedAndTheFrameGoesOn) {
    testsupport::LogCapture capture;
    Dispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    // Same due time and priority as the failing task, so it runs after it and proves that the
    // exception did not end the frame.
    Dispatcher::Enqueue(Counting());
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(CountLines(capture, "Error executing task: std::runtime_error: boom"), 1);
    EXPECT_TRUE(capture.Contains(engine::ConsoleLevel::Error, "[Dispatcher] Error executing task: "));
}

TEST_F(DispatcherTest, ResultTasksCompleteWithTheValueOrTheFailure) {
    testsupport::LogCapture capture;
    auto value = Dispatcher::Enqueue<std::string>([] { return std::string("done"); });
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    auto failure = Dispatcher::Enqueue<int>([]() -> int { throw std::invalid_argument("bad input"); });
    ASSERT_TRUE(value && failure);
    EXPECT_FALSE(value->IsCompleted());
    Step(1);
    ASSERT_TRUE(value->IsCompletedSuccessfully());
    EXPECT_EQ(value->Result(), "done");
    ASSERT_TRUE(failure->IsFaulted());
    EXPECT_THROW(failure->Result(), std::invalid_argument);
    // A failing plain task is logged, but here the failure is handed over through the result and
    // no line is written.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(DispatcherTest, MissingWorkIsLoggedAndNothingIsQueued) {
    testsupport::LogCapture capture;
    Dispatcher::Enqueue(std::function<void()>{});
    // Refused work gives back an empty optional, not a result that would never complete.
    auto none = Dispatcher::Enqueue<int>(std::function<int()>{});
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(CountLines(capture, "Cannot enqueue a null action."), 1);
    EXPECT_EQ(CountLines(capture, "Cannot enqueue a null function."), 1);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(DispatcherTest, ClearQueueDropsWaitingAndPendingTasks) {
    Dispatcher::Enqueue(Counting(), 5.0f, DispatcherTaskPriority::Normal, {});
    Step(1);  // now in the pending list
    Dispatcher::Enqueue(Counting());
    auto result = Dispatcher::Enqueue<int>([] { return 1; });
    Dispatcher::ClearQueue();
    // Longer than the 5 s delay, so a pending task that survived the clearing would have run by
    // now.
    runner->RunFor(6.0f);
    EXPECT_EQ(ran.load(), 0);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsCanceled());  // never left waiting for ever

    // From another thread: the queue at once, the main thread's pending list at its next step.
    Dispatcher::Enqueue(Counting(), 1.0f, DispatcherTaskPriority::Normal, {});
    Step(1);
    Dispatcher::Enqueue(Counting());
    // Joined before the next frame, so the request is in place well before the pending task's 1 s
    // delay has passed.
    std::thread([] { Dispatcher::ClearQueue(); }).join();
    runner->RunFor(2.0f);
    EXPECT_EQ(ran.load(), 0);

    // A task may clear the queue: the rest of the frame's tasks are dropped too.
    Dispatcher::Enqueue([] { Dispatcher::ClearQueue(); }, 0.0f, DispatcherTaskPriority::High, {});
    for (int i = 0; i < 5; ++i) Dispatcher::Enqueue(Counting());
    // The clearing task has High priority and goes first, ahead of the five counting ones. The
    // second empty frame shows that they were dropped, not put off.
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(DispatcherTest, WorkEnqueuedByATaskWaitsForTheNextFrame) {
    int frameEvents = 0;
    auto before = Dispatcher::OnBeforeTasksProcessed().Add([&] { ++frameEvents; });
    // The limit of 100 is far from reached, so the inner task waits because it was enqueued during
    // the step, not for lack of room.
    Dispatcher::Enqueue([this] { Dispatcher::Enqueue(Counting()); });
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(frameEvents, 2);  // once per frame, with or without work
    Dispatcher::OnBeforeTasksProcessed().Remove(before);
}

TEST_F(DispatcherTest, EnqueueAndInvokeLeaveBreadcrumbs) {
    Dispatcher::Enqueue(Counting());
    const std::string enqueued = Breadcrumbs::Dump();
    // rfind with position 0 can match only at the very start, so this is a "starts with" check:
    // the newest breadcrumb comes first in the dump.
    EXPECT_EQ(enqueued.rfind("[2024-03-05T14:07:09.042] Step:  (ExtraData: File=", 0), 0u) << enqueued;
    EXPECT_NE(enqueued.find("Dispatcher.cpp, Line="), std::string::npos);
    const std::string firstLine = enqueued.substr(0, enqueued.find('\n'));
    EXPECT_NE(firstLine.find(", Member=Enqueue)"), std::string::npos) << firstLine;
    Step(1);
    EXPECT_EQ(Breadcrumbs::Dump().rfind("[2024-03-05T14:07:09.042] Custom: Dispatcher CallLater (ExtraData: )\n", 0), 0u);
}

}  // namespace
