// Tests of the thread-safe handler list: order, removal, and subscribing from other threads
// while the owner raises the event.
#include "engine/core/AtomicEvent.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(AtomicEvent, HandlersRunInSubscriptionOrderUntilRemoved) {
    engine::AtomicEvent<int> event;
    EXPECT_TRUE(event.Empty());
    std::vector<int> calls;
    auto first = event.Add([&](int v) { calls.push_back(v); });
    auto second = event.Add([&](int v) { calls.push_back(v * 10); });
    EXPECT_EQ(event.Add({}), 0u);  // an empty handler is not added
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Raise(3);
    EXPECT_EQ(calls.back(), 30);
    EXPECT_TRUE(event.Remove(second));
    EXPECT_TRUE(event.Empty());
    event.Raise(4);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(AtomicEvent, AHandlerMayLeaveDuringTheCallThatRaisedIt) {
    engine::AtomicEvent<> event;
    int calls = 0;
    engine::AtomicEvent<>::SubscriptionId id = 0;
    id = event.Add([&] {
        ++calls;
        event.Remove(id);
    });
    event.Add([&] { ++calls; });
    event.Raise();  // both run: the call works on the list it began with
    event.Raise();
    EXPECT_EQ(calls, 3);
}

// The lists that changes replace are refilled by later changes: many changes inside one raise
// must leave the list that raise walks as it began, and the next raise sees the last change.
TEST(AtomicEvent, ManyChangesDuringARaiseLeaveTheRaisedListAsItBegan) {
    engine::AtomicEvent<> event;
    std::vector<int> calls;
    engine::AtomicEvent<>::SubscriptionId later = 0;
    event.Add([&] {
        calls.push_back(1);
        for (int i = 0; i < 8; ++i) {
            event.Remove(later);
            later = event.Add([&calls, i] { calls.push_back(100 + i); });
        }
    });
    later = event.Add([&] { calls.push_back(2); });
    event.Add([&] { calls.push_back(3); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    event.Raise();  // the handler added last stays; the ones it replaced are gone
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 3);
    EXPECT_EQ(calls[2], 107);
}

// Lists made ahead (as a pooled health makes its death event's) serve the later changes; one
// a raise still walks is left as it is, even when a handler asks for more room for many more.
TEST(AtomicEvent, ListsMadeAheadServeLaterChangesAndLeaveARaisedListAlone) {
    engine::AtomicEvent<int> event;
    event.Reserve(8);
    EXPECT_TRUE(event.Empty()) << "room, not handlers";
    std::vector<int> calls;
    std::vector<engine::AtomicEvent<int>::SubscriptionId> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(event.Add([&calls, i](int v) { calls.push_back(v + i); }));
    event.Add([&](int) {
        event.Reserve(256);
        for (auto id : ids) event.Remove(id);
    });
    event.Add([&calls](int v) { calls.push_back(-v); });
    event.Raise(10);  // every handler of the list it began with, in order
    EXPECT_EQ(calls, (std::vector<int>{10, 11, 12, 13, 14, 15, -10}));
    calls.clear();
    event.Raise(20);
    EXPECT_EQ(calls, (std::vector<int>{-20}));
}

TEST(AtomicEvent, SubscriptionsFromManyThreadsAreNeverLost) {
    engine::AtomicEvent<> event;
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) event.Raise();
    });
    std::atomic<int> hits{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto transient = event.Add([] {});
                event.Add([&] { ++hits; });
                event.Remove(transient);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    stop = true;
    raiser.join();
    hits = 0;
    event.Raise();
    EXPECT_EQ(hits.load(), 800);
}

}  // namespace
