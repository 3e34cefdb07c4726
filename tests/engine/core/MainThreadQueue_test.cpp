// The main-thread queue: actions run in posting order at the next drain; what an action posts
// waits for the drain after; a drain started from inside an action loses nothing; and posts
// from another thread arrive whole.
#include "engine/core/MainThreadQueue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, ActionsRunInOrderAndWhatTheyPostWaitsForTheNextDrain) {
    std::vector<int> runs;
    MainThreadQueue::Post([&] { runs.push_back(1); });
    MainThreadQueue::Post([&] {
        runs.push_back(2);
        MainThreadQueue::Post([&] { runs.push_back(4); });
    });
    MainThreadQueue::Post([&] { runs.push_back(3); });
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(MainThreadQueue::Empty());
    // Drained again and again, the kept list serves each drain afresh.
    for (int i = 0; i < 3; ++i) MainThreadQueue::Drain();
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(MainThreadQueue::Empty());
}

TEST(MainThreadQueue, ADrainFromInsideAnActionLosesNothing) {
    std::vector<int> runs;
    MainThreadQueue::Post([&] {
        runs.push_back(1);
        MainThreadQueue::Post([&] { runs.push_back(3); });
        MainThreadQueue::Drain();  // runs what was posted since the outer drain began
    });
    MainThreadQueue::Post([&] { runs.push_back(2); });
    MainThreadQueue::Drain();
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(MainThreadQueue::Empty());
}

TEST(MainThreadQueue, PostsFromAnotherThreadAllArrive) {
    int runs = 0;
    std::thread poster([&] {
        for (int i = 0; i < 1000; ++i) MainThreadQueue::Post([&] { ++runs; });
    });
    while (runs < 1000) MainThreadQueue::Drain();
    poster.join();
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, 1000);
}

}  // namespace
