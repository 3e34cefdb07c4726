// Work handed to the main loop from any thread; the runtime drains it once per frame.
#pragma once

#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread; the action runs on the main thread at the next drain.
    static void Post(std::function<void()> action);
    // Runs every action posted before the call, in posting order. Main thread only.
    static void Drain();
    static bool Empty();
};

}  // namespace engine
