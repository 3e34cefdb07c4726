// The dispatcher's queue shared with other threads, its pending list and its per-frame step.
#include "src/core/Dispatcher.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Clock.h"
#include "src/core/ConsoleExtendedLogProvider.h"
#include "src/core/DispatcherHelper.h"
#include "src/core/Logger.h"

namespace {

using TaskPtr = std::unique_ptr<TaskItemBase>;

struct DispatcherState {
    // Written by any thread.
    std::mutex queueMutex;
    std::vector<TaskPtr> taskQueue;
    std::uint64_t nextSequence = 1;
    // Main thread only; its size is published for the size test of other threads.
    std::vector<TaskPtr> pendingTasks;
    std::atomic<std::size_t> pendingCount{0};
    std::vector<TaskPtr> drainScratch;
    bool processing = false;
    bool clearRequested = false;
    std::atomic<bool> clearPendingRequested{false};  // a clear asked for on another thread

    Dispatcher::TaskEvent taskExecuting;
    Dispatcher::TaskEvent taskExecuted;
    Dispatcher::FrameEvent beforeTasksProcessed;
    Dispatcher::FrameEvent afterTasksProcessed;

    DispatcherState() {
        taskQueue.reserve(DispatcherConfig::MaxQueueSize);
        pendingTasks.reserve(DispatcherConfig::MaxQueueSize);
        drainScratch.reserve(DispatcherConfig::MaxQueueSize);
    }
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

bool RunsBefore(const TaskPtr& a, const TaskPtr& b, std::uint64_t sa, std::uint64_t sb) {
    const int order = a->CompareTo(b.get());
    return order != 0 ? order < 0 : sa < sb;
}

// "type: message" of the exception being handled.
std::string CurrentExceptionText() {
    std::string type = "unknown exception";
    if (const std::type_info* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* name = abi::__cxa_demangle(info->name(), nullptr, nullptr, &status);
        type = status == 0 && name ? name : info->name();
        std::free(name);
    }
    try {
        throw;
    } catch (const std::exception& error) {
        return type + ": " + error.what();
    } catch (...) {
        return type;
    }
}

void DiscardAll(std::vector<TaskPtr>& tasks) {
    for (auto& task : tasks) task->Discard();
    tasks.clear();
}

}  // namespace

engine::Ref<Dispatcher> Dispatcher::_instance;

Dispatcher* Dispatcher::Instance() {
    Dispatcher* live = _instance.Get();
    if (live && !live->IsDestroyRequested() && !live->GetSceneObject()->IsDestroyRequested()) return live;
    _instance = nullptr;
    for (Dispatcher* found : engine::FindAllOf<Dispatcher>()) {
        if (found->IsDestroyRequested() || found->GetSceneObject()->IsDestroyRequested()) continue;
        _instance = found;
        return found;
    }
    engine::SceneObject* object = engine::SceneObject::CreateHidden(std::string(ObjectName));
    object->AddComponent<Dispatcher>();  // its creation step makes it the instance
    return _instance.Get();
}

float Dispatcher::_Now() { return static_cast<float>(engine::Clock::PublishedTime()); }

void Dispatcher::Enqueue(std::function<void()> action, float delay, DispatcherTaskPriority priority,
                         engine::CancellationToken cancellationToken) {
    Breadcrumbs::Breadcrumb();
    if (!action) {
        _LogError(NullActionMessage);
        return;
    }
    _EnqueueTask(
        std::make_unique<TaskItem<>>(_Now() + delay, priority, std::move(cancellationToken), std::move(action)));
}

void Dispatcher::Enqueue(std::function<void()> action) {
    Enqueue(std::move(action), 0.0f, DispatcherTaskPriority::Normal, {});
}

void Dispatcher::_EnqueueTask(std::unique_ptr<TaskItemBase> taskItem) {
    // On the main thread the instance is made on first use (not while the application shuts
    // down); other threads cannot make scene objects, and their work waits for the instance.
    if (engine::App::IsMainThread() && !engine::App::IsQuitting()) Instance();
    auto& state = State();
    {
        std::lock_guard lock(state.queueMutex);
        const std::size_t waiting = state.taskQueue.size() + state.pendingCount.load(std::memory_order_acquire);
        if (waiting < static_cast<std::size_t>(DispatcherConfig::MaxQueueSize)) {
            taskItem->_sequence = state.nextSequence++;
            state.taskQueue.push_back(std::move(taskItem));
            return;
        }
    }
    taskItem->Discard();
    _LogError(QueueFullMessage);
}

void Dispatcher::_LogError(std::string_view message) {
    // Work may be refused before any instance registered the provider.
    if (!Logger::HasProvider(LogProviderName)) {
        Logger::RegisterProvider(LogProviderName,
                                 std::make_shared<ConsoleExtendedLogProvider>(LogSettings{
                                     std::string(LogPrefix), true, LogSettings::ExceptionFormattingType::ReThrow}));
    }
    const engine::Object* context = engine::App::IsMainThread() ? _instance.Get() : nullptr;
    Logger::LogError(LogProviderName, message, context, {});
}

void Dispatcher::ClearQueue() {
    Breadcrumbs::Breadcrumb();
    _ClearQueue();
}

void Dispatcher::_ClearQueue() {
    auto& state = State();
    std::vector<TaskPtr> dropped;
    {
        std::lock_guard lock(state.queueMutex);
        dropped.swap(state.taskQueue);
        state.taskQueue.reserve(DispatcherConfig::MaxQueueSize);
    }
    DiscardAll(dropped);
    if (!engine::App::IsMainThread()) {
        // The pending list belongs to the main thread: its next step drops it.
        state.clearPendingRequested.store(true, std::memory_order_release);
    } else if (state.processing) {
        // A task asked for it: the walk stops and drops the rest when it ends.
        state.clearRequested = true;
    } else {
        _ClearPending();
    }
}

void Dispatcher::_ClearPending() {
    auto& state = State();
    state.clearPendingRequested.store(false, std::memory_order_relaxed);
    DiscardAll(state.pendingTasks);
    state.pendingCount.store(0, std::memory_order_release);
}

void Dispatcher::_DrainQueueToPending() {
    auto& state = State();
    {
        std::lock_guard lock(state.queueMutex);
        if (state.taskQueue.empty()) return;
        state.drainScratch.swap(state.taskQueue);
        // Counted as pending before the lock opens, so the size test never sees them twice or not at all.
        state.pendingCount.store(state.pendingTasks.size() + state.drainScratch.size(), std::memory_order_release);
    }
    for (auto& task : state.drainScratch) state.pendingTasks.push_back(std::move(task));
    state.drainScratch.clear();
}

Dispatcher::TaskEvent& Dispatcher::TaskExecuting() { return State().taskExecuting; }
Dispatcher::TaskEvent& Dispatcher::TaskExecuted() { return State().taskExecuted; }
Dispatcher::FrameEvent& Dispatcher::OnBeforeTasksProcessed() { return State().beforeTasksProcessed; }
Dispatcher::FrameEvent& Dispatcher::OnAfterTasksProcessed() { return State().afterTasksProcessed; }

void Dispatcher::OnWake() {
    Dispatcher* held = _instance.Get();
    if (held && held != this && !held->IsDestroyRequested() && !held->GetSceneObject()->IsDestroyRequested()) {
        // Its own object goes, unless that object carries the instance too.
        if (held->GetSceneObject() == GetSceneObject()) {
            engine::Destroy(this);
        } else {
            engine::Destroy(GetSceneObject());
        }
        return;
    }
    _instance = this;
    DispatcherHelper::InitializeMainThread();
    if (!GetTransform()->Parent()) engine::KeepAcrossScenes(GetSceneObject());
    Logger::RegisterProvider(LogProviderName,
                             std::make_shared<ConsoleExtendedLogProvider>(LogSettings{
                                 std::string(LogPrefix), true, LogSettings::ExceptionFormattingType::ReThrow}));
}

void Dispatcher::OnDestroy() {
    if (_instance.Get() != this) return;
    // The waiting work goes with the dispatcher that would have run it.
    _ClearQueue();
    _instance = nullptr;
}

void Dispatcher::_RunTask(TaskItemBase& task) {
    Breadcrumbs::Custom(InvokeBreadcrumb);
    auto& state = State();
    state.taskExecuting.Raise(task);
    try {
        task.Execute();
    } catch (...) {
        _LogError(std::string(TaskFailedMessage) + CurrentExceptionText());
    }
    state.taskExecuted.Raise(task);
}

void Dispatcher::_ProcessDueTasks() {
    auto& state = State();
    const float now = _Now();
    const std::size_t limit = DispatcherConfig::MaxTasksPerFrame;
    auto& pending = state.pendingTasks;
    std::sort(pending.begin(), pending.end(),
              [](const TaskPtr& a, const TaskPtr& b) { return RunsBefore(a, b, a->_sequence, b->_sequence); });

    std::size_t taken = 0;
    state.processing = true;
    // Whatever a task or a handler throws, the taken tasks leave the list and never run twice.
    struct Finish {
        DispatcherState& state;
        const std::size_t& taken;
        ~Finish() {
            auto& list = state.pendingTasks;
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(taken));
            if (state.clearRequested) DiscardAll(list);
            state.clearRequested = false;
            state.processing = false;
            state.pendingCount.store(list.size(), std::memory_order_release);
        }
    } finish{state, taken};

    while (taken < limit && taken < pending.size() && !state.clearRequested) {
        TaskItemBase& task = *pending[taken];
        if (task.ExecuteAt() > now) break;  // every later one is due later still
        ++taken;
        _RunTask(task);
    }
}

void Dispatcher::Update() {
    if (_instance.Get() != this) return;
    auto& state = State();
    if (state.clearPendingRequested.load(std::memory_order_acquire)) _ClearPending();
    _DrainQueueToPending();
    state.beforeTasksProcessed.Raise();
    _ProcessDueTasks();
    state.afterTasksProcessed.Raise();
}
