// Routines that run over frames as C++20 coroutines, owned by a component, and the waits
// they can co_await: a frame, game or real seconds, a predicate, end of frame, the next
// physics step, another routine, an asynchronous operation or a task.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/SceneLoad.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class RoutinePromise;

enum class RoutineWait : std::uint8_t {
    None,          // runs on
    NextFrame,     // the next frame's routine pass
    GameSeconds,   // game time reaches a moment
    RealSeconds,   // real time since start reaches a moment
    Until,         // a predicate becomes true
    While,         // a predicate becomes false
    EndOfFrame,    // the end of this frame
    PhysicsStep,   // after the next physics step
    Routine,       // another routine has ended
    Operation,     // an asynchronous operation is done
    Condition,     // any other completion test (tasks)
};

// The scheduler's record of one running routine, shared with its handles.
struct RoutineEntry {
    // Hot fields first: the scheduler reads these for every routine every frame.
    RoutineWait wait = RoutineWait::None;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    bool failed = false;
    std::uint64_t waitFrame = 0;     // waits end no earlier than the frame after this one
    std::coroutine_handle<RoutinePromise> current;  // innermost nested routine
    std::coroutine_handle<RoutinePromise> root;
    double waitUntil = 0.0;
    std::uint64_t id = 0;
    Ref<Component> owner;
    std::function<bool()> predicate;
    SceneLoadPtr operation;
    std::shared_ptr<RoutineEntry> awaited;
};

// A routine's coroutine object. Calling a routine function makes one; hand it to
// Component::StartRoutine, or co_await it inside another routine to run it nested.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    std::coroutine_handle<RoutinePromise> Release() { return std::exchange(_handle, {}); }

    struct NestedAwaiter {
        std::coroutine_handle<RoutinePromise> child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }

private:
    std::coroutine_handle<RoutinePromise> _handle;
};

class RoutinePromise {
public:
    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    RoutineEntry* entry = nullptr;
    std::coroutine_handle<RoutinePromise> continuation;
};

// A started routine; reads as done once it has ended or was stopped. co_await-able.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineEntry> entry) : _entry(std::move(entry)) {}
    bool Valid() const { return static_cast<bool>(_entry); }
    bool IsDone() const { return !_entry || _entry->done; }
    const std::shared_ptr<RoutineEntry>& Entry() const { return _entry; }
    bool operator==(const RoutineHandle& other) const { return _entry == other._entry; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineEntry> _entry;
};

namespace detail {
// The frame number, kept here too so that the awaiters below stay inline on the hot path.
extern std::uint64_t routineFrame;
inline RoutineEntry& EntryOf(std::coroutine_handle<RoutinePromise> handle) { return *handle.promise().entry; }
// Records the wait of the suspending routine; the scheduler files it when it returns.
inline void SuspendRoutine(std::coroutine_handle<RoutinePromise> handle, RoutineWait wait) {
    RoutineEntry& entry = *handle.promise().entry;
    entry.wait = wait;
    entry.waitFrame = routineFrame;
}
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// The waits a routine can co_await: one family, read as Wait::Seconds(0.5f).
namespace Wait {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) const noexcept {
        detail::SuspendRoutine(handle, RoutineWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct FrameEnd {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) const noexcept {
        detail::SuspendRoutine(handle, RoutineWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct PhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) const noexcept {
        detail::SuspendRoutine(handle, RoutineWait::PhysicsStep);
    }
    void await_resume() const noexcept {}
};

// Seconds of the engine's game time.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) const noexcept {
        detail::EntryOf(handle).waitUntil = detail::GameTimeNow() + seconds;
        detail::SuspendRoutine(handle, RoutineWait::GameSeconds);
    }
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by time scales.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) const noexcept {
        detail::EntryOf(handle).waitUntil = detail::RealTimeNow() + seconds;
        detail::SuspendRoutine(handle, RoutineWait::RealSeconds);
    }
    void await_resume() const noexcept {}
};

// Checked once per frame after the per-frame calls, from the next frame on.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::EntryOf(handle).predicate = std::move(predicate);
        detail::SuspendRoutine(handle, RoutineWait::Until);
    }
    void await_resume() const noexcept {}
};

struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::EntryOf(handle).predicate = std::move(predicate);
        detail::SuspendRoutine(handle, RoutineWait::While);
    }
    void await_resume() const noexcept {}
};

}  // namespace Wait

// co_await on an asynchronous operation waits until it is done.
struct OperationAwaiter {
    SceneLoadPtr operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::EntryOf(handle).operation = operation;
        detail::SuspendRoutine(handle, RoutineWait::Operation);
    }
    void await_resume() const noexcept {}
};

template <class Op>
    requires std::is_base_of_v<SceneLoad, Op>
OperationAwaiter operator co_await(std::shared_ptr<Op> operation) {
    return OperationAwaiter{std::move(operation)};
}

// Waits until the test holds, checked like Wait::Until; the base of task waits.
struct ConditionAwaiter {
    std::function<bool()> isComplete;
    bool await_ready() const { return isComplete(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::EntryOf(handle).predicate = std::move(isComplete);
        detail::SuspendRoutine(handle, RoutineWait::Condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
