// The work items of the main-thread dispatcher: due time, priority and cancellation token,
// an action form and a form whose function's result completes a task.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

enum class DispatcherTaskPriority { Low = 0, Normal = 1, High = 2 };

class TaskItemBase {
public:
    TaskItemBase(float executeAt, DispatcherTaskPriority priority, engine::CancellationToken cancellationToken)
        : _executeAt(executeAt), _priority(priority), _cancellationToken(std::move(cancellationToken)) {}
    TaskItemBase(const TaskItemBase&) = delete;
    TaskItemBase& operator=(const TaskItemBase&) = delete;
    virtual ~TaskItemBase() = default;

    // Engine seconds since start (not scaled by the game speed) at which the task is due.
    float ExecuteAt() const { return _executeAt; }
    DispatcherTaskPriority Priority() const { return _priority; }
    const engine::CancellationToken& CancellationToken() const { return _cancellationToken; }

    // Earlier due time first (a NaN due time before every number), then higher priority;
    // a missing partner sorts first. 0 when both keys tie.
    virtual int CompareTo(const TaskItemBase* other) const;
    virtual void Execute() = 0;
    // The item is dropped unrun (full queue or cleared queue).
    virtual void Discard() {}

private:
    friend class Dispatcher;

    float _executeAt;
    DispatcherTaskPriority _priority;
    engine::CancellationToken _cancellationToken;
    std::uint64_t _sequence = 0;  // acceptance order, so that ties keep it
};

template <class TResult = void>
class TaskItem final : public TaskItemBase {
public:
    TaskItem(float executeAt, DispatcherTaskPriority priority, engine::CancellationToken cancellationToken,
             std::function<TResult()> function)
        : TaskItemBase(executeAt, priority, std::move(cancellationToken)), _function(std::move(function)) {}

    engine::Task<TResult> Task() const { return _tcs.GetTask(); }

    // A set token ends the task cancelled; the function's failure ends it failed, unseen by
    // the dispatcher.
    void Execute() override {
        if (CancellationToken().IsCancellationRequested()) {
            _tcs.TrySetCanceled();
            return;
        }
        try {
            _tcs.TrySetResult(_function());
        } catch (...) {
            _tcs.TrySetException(std::current_exception());
        }
    }

    // A dropped task ends cancelled, so that nobody waits on it for ever.
    void Discard() override { _tcs.TrySetCanceled(); }

private:
    std::function<TResult()> _function;
    engine::TaskSource<TResult> _tcs;
};

// The action form: its exceptions reach the dispatcher, which logs them.
template <>
class TaskItem<void> final : public TaskItemBase {
public:
    TaskItem(float executeAt, DispatcherTaskPriority priority, engine::CancellationToken cancellationToken,
             std::function<void()> action)
        : TaskItemBase(executeAt, priority, std::move(cancellationToken)), _action(std::move(action)) {}

    void Execute() override {
        if (CancellationToken().IsCancellationRequested()) return;
        _action();
    }

private:
    std::function<void()> _action;
};
