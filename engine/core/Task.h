// Tasks that finish on any thread, with a completion source (done, failed, cancelled)
// whose continuations run on the main thread, and cancellation tokens.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"

namespace engine {

// Shares one locked state between a TaskSource, which finishes it, and copies of Task, which read
// it, await it or hang continuations on it. The first finish out of Running wins: it stores the
// value or the error, and then posts the waiting continuations to MainThreadQueue, whatever thread
// it runs on. Cancellation tokens share a state with their source in the same way, but their
// callbacks run directly on the cancelling or registering thread. The two halves are not linked:
// cancelling a token ends a task only if a callback calls TrySetCanceled.
enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
};

namespace detail {

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    mutable std::mutex mutex;
    // Atomic so that Status() and the awaiter can read it without the mutex; the other members are
    // touched only under the lock.
    std::atomic<TaskStatus> status{TaskStatus::Running};
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    // Completes once; continuations are handed to the main thread.
    bool Finish(TaskStatus outcome, std::optional<Value> result, std::exception_ptr failure) {
        // Taken out under the lock and posted after it, so the queue is never called while the
        // mutex is held.
        std::vector<std::function<void()>> pending;
        {
            std::lock_guard lock(mutex);
            // Decides races: if a timeout calls TrySetCanceled just before a worker calls
            // TrySetResult, the worker gets false and its value is dropped.
            if (status.load() != TaskStatus::Running) return false;
            value = std::move(result);
            error = std::move(failure);
            status.store(outcome);
            // Each continuation holds a Task that points back to this state, so emptying the list
            // also ends that ownership cycle.
            pending.swap(continuations);
        }
        for (auto& continuation : pending) MainThreadQueue::Post(std::move(continuation));
        return true;
    }
};

}  // namespace detail

template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    Task() : _state(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return _state->status.load(); }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // Null while the task runs and after success or cancellation.
    std::exception_ptr Exception() const {
        std::lock_guard lock(_state->mutex);
        return _state->error;
    }

    // The value of a finished task; rethrows its failure, or TaskCanceledError.
    decltype(auto) Result() const {
        std::lock_guard lock(_state->mutex);
        switch (_state->status.load()) {
            case TaskStatus::Faulted: std::rethrow_exception(_state->error);
            case TaskStatus::Canceled: throw TaskCanceledError();
            // Result never waits; check IsCompleted, await or use ContinueWith first.
            case TaskStatus::Running: throw std::logic_error("The task has not finished.");
            default: break;
        }
        // A reference into the shared state, valid only while some Task or TaskSource still holds
        // that state. For a void task nothing is returned and the call only reports failure.
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*_state->value);
    }

    // Runs on the main thread after the task finishes (at the next drain when already finished).
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        auto action = [task = *this, continuation = std::move(continuation)] { continuation(task); };
        {
            // Status check and append share one lock with Finish; otherwise a finish between them
            // would leave the continuation in a list nobody posts again.
            std::lock_guard lock(_state->mutex);
            if (_state->status.load() == TaskStatus::Running) {
                _state->continuations.emplace_back(std::move(action));
                return;
            }
        }
        // Posted even when already finished, so a continuation never runs inside the ContinueWith
        // call itself.
        MainThreadQueue::Post(std::move(action));
    }

    ConditionAwaiter operator co_await() const {
        // Captures the state, not this Task, so the handle may go away during the wait. The
        // condition turns true on failure and cancellation too; Result() tells them apart.
        return ConditionAwaiter{[state = _state] { return state->status.load() != TaskStatus::Running; }};
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        Task task;
        task._state->Finish(TaskStatus::RanToCompletion, std::move(value), nullptr);
        return task;
    }
    static Task Completed()
        requires std::is_void_v<T>
    {
        Task task;
        task._state->Finish(TaskStatus::RanToCompletion, std::monostate{}, nullptr);
        return task;
    }

private:
    std::shared_ptr<State> _state;
};

// The producing side. Each TrySet method returns true only for the call that finished the task.
template <class T = void>
class TaskSource {
public:
    TaskSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        return _state->Finish(TaskStatus::RanToCompletion, std::move(value), nullptr);
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return _state->Finish(TaskStatus::RanToCompletion, std::monostate{}, nullptr);
    }
    bool TrySetException(std::exception_ptr error) {
        return _state->Finish(TaskStatus::Faulted, std::nullopt, std::move(error));
    }
    bool TrySetCanceled() { return _state->Finish(TaskStatus::Canceled, std::nullopt, nullptr); }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

// The reading side. A default token has no state: it is never cancelled, and Register drops its
// callback.
class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Runs the callback when cancellation is asked for (at once, here, when it already was).
    void Register(std::function<void()> callback) const;
    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    struct State {
        std::mutex mutex;
        std::atomic<bool> cancelled{false};
        std::vector<std::function<void()>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled.load(); }
    // Safe from any thread; the callbacks run on the cancelling thread.
    void Cancel();

private:
    std::shared_ptr<CancellationToken::State> _state;
};

inline bool CancellationToken::IsCancellationRequested() const { return _state && _state->cancelled.load(); }

// A callback cannot be taken back, so what it captures must stay valid until it runs or the state
// is freed.
inline void CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return;
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->cancelled.load()) {
            _state->callbacks.push_back(std::move(callback));
            return;
        }
    }
    // Called outside the lock, so the callback may use the same token again without deadlock.
    callback();
}

inline void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(_state->mutex);
        // The exchange lets only the first Cancel through, so each callback runs once.
        if (_state->cancelled.exchange(true)) return;
        callbacks.swap(_state->callbacks);
    }
    for (auto& callback : callbacks) callback();
}

}  // namespace engine
