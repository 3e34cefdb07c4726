// Routines that run over frames as C++20 coroutines, owned by a component, and the waits
// they can co_await: a frame, game or real seconds, a predicate, end of frame, the next
// physics step, another routine, an asynchronous operation or a task.
#pragma once

#include <coroutine>
#include <cstddef>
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

// The hot part of a running routine's record, kept inline in one array of the runtime
// (indexed by the routine's slot): the scheduler reads it for every routine every frame, and
// writes it only when the wait changes, so a routine that waits frame after frame leaves it
// clean. The rarely used parts (owner, outermost frame, predicate, operation) sit in a side table.
struct RoutineState {
    // Why the routine ends once it suspends, or that it has: any bit set ends it.
    enum Ending : std::uint8_t { Done = 1, StopRequested = 2, Failed = 4, Returned = 8 };

    std::coroutine_handle<RoutinePromise> current;  // innermost nested routine
    double waitUntil = 0.0;
    // The owner's address, only ever prefetched (never read through) a few routines ahead of
    // its resume, as the routine's body nearly always works on its owner's fields.
    const void* ownerHint = nullptr;
    RoutineWait wait = RoutineWait::None;
    std::uint8_t ending = 0;

    bool Is(Ending bit) const { return (ending & bit) != 0; }
    // An ending routine reads no wait, so a pass that finds a resumed routine's new wait equal
    // to its old one knows it goes on without looking at the ending.
    void End(Ending why) {
        ending |= why;
        wait = RoutineWait::None;
    }
};

namespace detail {
inline constexpr std::uint32_t NoRoutineSlot = 0xFFFFFFFFu;
// Frames of routines come from a pool of the runtime, so that they sit close together.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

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

    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

    std::uint32_t slot = detail::NoRoutineSlot;  // of the started routine it runs in
    // The wait it suspended on, written in the frame the suspending code already holds; the
    // scheduler files it in the routine's hot state once the resume returns. It reads the
    // next frame unless the routine's last suspension said otherwise (the scheduler puts that
    // back before it resumes the routine), so the common wait costs the routine nothing.
    RoutineWait wait = RoutineWait::NextFrame;
    std::coroutine_handle<RoutinePromise> continuation;
};

// A started routine; reads as done once it has ended or was stopped. co_await-able. It names
// the routine's slot and the slot's generation, so it outlives the routine safely.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}
    bool Valid() const { return _slot != detail::NoRoutineSlot; }
    bool IsDone() const;
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }
    bool operator==(const RoutineHandle& other) const = default;

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> waiting) const noexcept;
    void await_resume() const noexcept {}

private:
    std::uint32_t _slot = detail::NoRoutineSlot;
    std::uint32_t _generation = 0;
};

namespace detail {
// The frame number, kept here too so that the awaiters below stay inline on the hot path.
extern std::uint64_t routineFrame;
// The runtime's array of hot routine states; it may move when a routine starts.
extern RoutineState* routineStates;
inline RoutineState& StateOf(std::coroutine_handle<RoutinePromise> handle) {
    return routineStates[handle.promise().slot];
}
// Records the wait of the suspending routine in its promise; the scheduler files it when the
// resume returns.
inline void SuspendRoutine(std::coroutine_handle<RoutinePromise> handle, RoutineWait wait) {
    handle.promise().wait = wait;
}
// Waits that carry data keep it in the side table.
void SuspendOnPredicate(std::coroutine_handle<RoutinePromise> handle, RoutineWait wait,
                        std::function<bool()>&& predicate);
void SuspendOnOperation(std::coroutine_handle<RoutinePromise> handle, SceneLoadPtr operation);
void SuspendOnRoutine(std::coroutine_handle<RoutinePromise> handle, const RoutineHandle& awaited);
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// The waits a routine can co_await: one family, read as Wait::Seconds(0.5f).
namespace Wait {

// The promise reads this wait already (see RoutinePromise::wait).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise>) const noexcept {}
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
        detail::StateOf(handle).waitUntil = detail::GameTimeNow() + seconds;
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
        detail::StateOf(handle).waitUntil = detail::RealTimeNow() + seconds;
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
        detail::SuspendOnPredicate(handle, RoutineWait::Until, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::SuspendOnPredicate(handle, RoutineWait::While, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

}  // namespace Wait

// co_await on an asynchronous operation waits until it is done.
struct OperationAwaiter {
    SceneLoadPtr operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> handle) noexcept {
        detail::SuspendOnOperation(handle, operation);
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
        detail::SuspendOnPredicate(handle, RoutineWait::Condition, std::move(isComplete));
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
