// Coroutine plumbing of routines: nesting, completion, failures and the pool of their frames.
#include "engine/core/Routine.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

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
    const std::uint32_t slot = parent.promise().slot;
    child.promise().slot = slot;
    child.promise().continuation = parent;
    if (slot != detail::NoRoutineSlot) detail::routineStates[slot].current = child;
    return child;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    if (promise.slot == detail::NoRoutineSlot) return std::noop_coroutine();
    RoutineState& state = detail::routineStates[promise.slot];
    if (!promise.continuation) {
        state.End(RoutineState::Returned);
    } else if (!state.Is(RoutineState::Failed) && !state.Is(RoutineState::StopRequested)) {
        state.current = promise.continuation;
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
    if (slot != detail::NoRoutineSlot) detail::routineStates[slot].End(RoutineState::Failed);
}

void RoutineHandle::await_suspend(std::coroutine_handle<RoutinePromise> waiting) const noexcept {
    detail::SuspendOnRoutine(waiting, *this);
}

namespace detail {

// The address sanitizer's flag as gcc and clang each give it.
#if defined(__SANITIZE_ADDRESS__)
#define HEXGUARD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXGUARD_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(HEXGUARD_ADDRESS_SANITIZER)
// Under the address sanitizer each frame is its own allocation, so misuse of a freed frame is caught.
void* AllocateRoutineFrame(std::size_t size) { return ::operator new(size); }
void FreeRoutineFrame(void* frame, std::size_t) noexcept { ::operator delete(frame); }
#else
namespace {

// Frames are handed out by size class from blocks that are never given back, so a frame freed
// by one routine is the next one's and frames of one routine function lie side by side.
// Frames may be made and freed on any thread, hence the lock (never taken per frame).
class FramePool {
public:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t Classes = 32;  // frames up to 2 KiB; larger ones come from the heap
    static constexpr std::size_t BlockBytes = 64 * 1024;

    void* Allocate(std::size_t size) {
        const std::size_t index = ClassOf(size);
        if (index >= Classes) return ::operator new(size);
        std::lock_guard lock(_mutex);
        FreeFrame*& head = _free[index];
        if (!head) Refill(index);
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }

    void Free(void* frame, std::size_t size) noexcept {
        const std::size_t index = ClassOf(size);
        if (index >= Classes) {
            // Unsized: clang offers the sized form only with -fsized-deallocation.
            ::operator delete(frame);
            return;
        }
        std::lock_guard lock(_mutex);
        auto* node = static_cast<FreeFrame*>(frame);
        node->next = _free[index];
        _free[index] = node;
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule - 1; }

    void Refill(std::size_t index) {
        const std::size_t frameBytes = (index + 1) * Granule;
        const std::size_t count = BlockBytes / frameBytes;
        auto* block = static_cast<std::byte*>(::operator new(frameBytes * count, std::align_val_t{Granule}));
        _blocks.push_back(block);
        // Linked in address order, so a run of new routines gets consecutive frames.
        for (std::size_t i = count; i-- > 0;) {
            auto* node = reinterpret_cast<FreeFrame*>(block + i * frameBytes);
            node->next = _free[index];
            _free[index] = node;
        }
    }

    std::mutex _mutex;
    std::array<FreeFrame*, Classes> _free{};
    std::vector<std::byte*> _blocks;
};

// Made once and never destroyed: routines held by static objects may free their frames
// after every other static is gone.
FramePool& Pool() {
    static FramePool* pool = new FramePool;
    return *pool;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) { return Pool().Allocate(size); }
void FreeRoutineFrame(void* frame, std::size_t size) noexcept { Pool().Free(frame, size); }
#endif

}  // namespace detail
}  // namespace engine
