// Thread-safe queue of actions for the main loop.
#include "engine/core/MainThreadQueue.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    std::deque<std::function<void()>> pending;
    {
        std::lock_guard lock(Mutex());
        pending.swap(Queue());
    }
    for (auto& action : pending) action();
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(Mutex());
    return Queue().empty();
}

}  // namespace engine
