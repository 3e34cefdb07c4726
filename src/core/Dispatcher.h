// Dispatcher: the one road from other threads into the main loop. Any thread hands it work,
// optionally delayed, prioritised and cancellable; its per-frame step runs the due work on
// the main thread, earliest first, at most DispatcherConfig::MaxTasksPerFrame a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "src/core/Breadcrumbs.h"
#include "src/core/DispatcherConfig.h"
#include "src/core/DispatcherTaskItem.h"

// A component on a hidden object that survives scene loads; one instance. The queue itself is
// not part of the scene object, so that other threads never touch scene objects: work handed
// over before the instance exists waits for it.
class Dispatcher : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "Dispatcher";
    static constexpr std::string_view LogProviderName = "Dispatcher";
    static constexpr std::string_view LogPrefix = "[Dispatcher]";
    static constexpr std::string_view NullActionMessage = "Cannot enqueue a null action.";
    static constexpr std::string_view NullFunctionMessage = "Cannot enqueue a null function.";
    static constexpr std::string_view QueueFullMessage = "Task queue is full. Discarding new task.";
    static constexpr std::string_view TaskFailedMessage = "Error executing task: ";
    static constexpr std::string_view InvokeBreadcrumb = "Dispatcher CallLater";

    using TaskEvent = engine::AtomicEvent<const TaskItemBase&>;
    using FrameEvent = engine::AtomicEvent<>;

    // Main thread: the live instance, found in the loaded scenes or made on a hidden object.
    static Dispatcher* Instance();

    // Any thread. Due at the current engine time + delay (engine seconds, not game speed).
    static void Enqueue(std::function<void()> action, float delay, DispatcherTaskPriority priority,
                        engine::CancellationToken cancellationToken);
    static void Enqueue(std::function<void()> action);

    // Any thread. The task completes on the main thread with the function's result; no task
    // when the function is missing. A task the full queue or a clear drops ends cancelled.
    template <class TResult>
        requires(!std::is_void_v<TResult>)
    static std::optional<engine::Task<TResult>> Enqueue(std::function<TResult()> function, float delay,
                                                        DispatcherTaskPriority priority,
                                                        engine::CancellationToken cancellationToken);
    template <class TResult>
        requires(!std::is_void_v<TResult>)
    static std::optional<engine::Task<TResult>> Enqueue(std::function<TResult()> function);

    // Drops every waiting task unrun; from another thread the tasks already handed to the
    // main thread's pending list are dropped at its next step.
    static void ClearQueue();

    // Raised on the main thread just before and just after each task the step takes.
    static TaskEvent& TaskExecuting();
    static TaskEvent& TaskExecuted();
    // Raised once per frame around the task processing.
    static FrameEvent& OnBeforeTasksProcessed();
    static FrameEvent& OnAfterTasksProcessed();

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static float _Now();
    static void _EnqueueTask(std::unique_ptr<TaskItemBase> taskItem);
    static void _LogError(std::string_view message);
    static void _DrainQueueToPending();
    static void _ClearQueue();
    static void _ClearPending();
    static void _RunTask(TaskItemBase& task);
    static void _ProcessDueTasks();

    static engine::Ref<Dispatcher> _instance;
};

template <class TResult>
    requires(!std::is_void_v<TResult>)
std::optional<engine::Task<TResult>> Dispatcher::Enqueue(std::function<TResult()> function, float delay,
                                                         DispatcherTaskPriority priority,
                                                         engine::CancellationToken cancellationToken) {
    Breadcrumbs::Breadcrumb();
    if (!function) {
        _LogError(NullFunctionMessage);
        return std::nullopt;
    }
    auto item = std::make_unique<TaskItem<TResult>>(_Now() + delay, priority, std::move(cancellationToken),
                                                    std::move(function));
    engine::Task<TResult> task = item->Task();
    _EnqueueTask(std::move(item));
    return task;
}

template <class TResult>
    requires(!std::is_void_v<TResult>)
std::optional<engine::Task<TResult>> Dispatcher::Enqueue(std::function<TResult()> function) {
    Breadcrumbs::Breadcrumb();
    return Enqueue<TResult>(std::move(function), 0.0f, DispatcherTaskPriority::Normal, {});
}
