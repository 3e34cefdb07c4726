// Coroutine plumbing of routines: nesting, completion and failures.
#include "engine/core/Routine.h"

#include "engine/core/Console.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutineEntry* entry = parent.promise().entry;
    child.promise().entry = entry;
    child.promise().continuation = parent;
    if (entry) entry->current = child;
    return child;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    RoutineEntry* entry = promise.entry;
    if (promise.continuation && entry && !entry->failed && !entry->stopRequested) {
        entry->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Console::Exception(error);
    } catch (...) {
        Console::Error("A routine ended with an unknown exception.");
    }
    if (entry) entry->failed = true;
}

void RoutineHandle::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const noexcept {
    detail::EntryOf(waiting).awaited = _entry;
    detail::SuspendRoutine(waiting, RoutineWait::Routine);
}

}  // namespace engine
