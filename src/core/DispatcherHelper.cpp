// The stored main-thread id, readable from any thread.
#include "src/core/DispatcherHelper.h"

#include <atomic>
#include <thread>

namespace {
// A default id names no thread, so nothing is the main thread until one is stored.
std::atomic<std::thread::id> mainThreadId{};
}  // namespace

void DispatcherHelper::InitializeMainThread() { mainThreadId.store(std::this_thread::get_id()); }

bool DispatcherHelper::IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }
