// Fixed limits of the main-thread dispatcher.
#pragma once

struct DispatcherConfig {
    // Due tasks run in one frame at most, so a burst of callbacks is spread over frames.
    static constexpr int MaxTasksPerFrame = 100;
    // Tasks waiting at most, due or not, so a stalled main loop cannot grow the queue unbounded.
    static constexpr int MaxQueueSize = 1000;
};
