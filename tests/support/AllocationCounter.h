// Counts the heap allocations of a test binary of its own: include it in exactly one source file
// of that binary, which then owns the global allocation functions. With HEXGUARD_ALLOC_TRACE set,
// the first allocations made while counting print their call stacks (resolve them with
// `addr2line -f -C -e <binary>`), to find what allocates.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace testsupport {

struct AllocationCounting {
    std::atomic<long> count{0};
    std::atomic<bool> on{false};
    std::atomic<int> traceLeft{0};
};

inline AllocationCounting& Allocations() {
    static AllocationCounting counting;
    return counting;
}

// Counts the allocations of the scope's own thread and every other while alive.
class CountAllocations {
public:
    CountAllocations() {
        if (const char* trace = std::getenv("HEXGUARD_ALLOC_TRACE")) {
            void* warm[2];
            backtrace(warm, 2);  // loads the unwinder before counting starts
            Allocations().traceLeft = std::atoi(trace) > 0 ? std::atoi(trace) : 20;
        }
        _start = Allocations().count.load();
        Allocations().on = true;
    }
    ~CountAllocations() { Allocations().on = false; }
    long Count() const { return Allocations().count.load() - _start; }

private:
    long _start = 0;
};

inline void NoteAllocation() {
    auto& counting = Allocations();
    if (!counting.on.load(std::memory_order_relaxed)) return;
    counting.count.fetch_add(1, std::memory_order_relaxed);
    if (counting.traceLeft.load(std::memory_order_relaxed) > 0 && counting.traceLeft.fetch_sub(1) > 0) {
        counting.on = false;  // the trace itself must not count
        void* frames[24];
        const int depth = backtrace(frames, 24);
        static const char separator[] = "---- allocation\n";
        (void)!write(2, separator, sizeof separator - 1);
        backtrace_symbols_fd(frames, depth, 2);
        counting.on = true;
    }
}

}  // namespace testsupport

__attribute__((noinline)) void* operator new(std::size_t size) {
    testsupport::NoteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
