// Counts the heap allocations of a benchmark binary: include it in the binary's one source
// file, which then owns the global allocation functions. `benchsupport::Allocations()` is the
// count so far; a benchmark reports the difference over its timed loop.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchsupport {

inline std::atomic<long>& AllocationCounter() {
    static std::atomic<long> count{0};
    return count;
}
inline long Allocations() { return AllocationCounter().load(std::memory_order_relaxed); }

}  // namespace benchsupport

// Kept out of line so that the compiler never pairs an inlined malloc with an inlined free at a
// call site.
__attribute__((noinline)) void* operator new(std::size_t size) {
    benchsupport::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
