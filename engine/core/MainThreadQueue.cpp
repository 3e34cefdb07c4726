// Thread-safe queue of actions for the main loop.
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

// The drained list, kept between frames so that a drain reuses its storage instead of building a
// fresh container every frame. A drain started from inside an action finds it taken and uses a
// list of its own.
std::vector<std::function<void()>>& Spare() {
    static std::vector<std::function<void()>> spare;
    return spare;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> pending = std::move(Spare());
    {
        std::lock_guard lock(Mutex());
        if (Queue().empty()) {
            Spare() = std::move(pending);
            return;
        }
        pending.swap(Queue());
    }
    for (auto& action : pending) action();
    pending.clear();
    Spare() = std::move(pending);
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(Mutex());
    return Queue().empty();
}

}  // namespace engine
