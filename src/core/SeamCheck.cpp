// SeamCheck: one error per unfilled seam in development builds.
#include "src/core/SeamCheck.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/Console.h"

namespace SeamCheck {
namespace {

// Built on first call, so a seam read during static initialisation already finds a working mutex.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

}  // namespace

void Unfilled([[maybe_unused]] std::string_view seam) {
#ifndef NDEBUG
    {
        std::lock_guard guard(Lock());
        // emplace reports false for a name already in the set, which limits each seam to one
        // error.
        if (!Reported().emplace(seam).second) return;
    }
    // Logged after the lock is released, so a log handler that itself reads an unfilled seam
    // cannot deadlock.
    engine::Console::Error("[Seams] " + std::string(seam) +
                           " was read before the start-up wiring filled it; answering its neutral value.");
#endif
}

int ReportedCount() {
    std::lock_guard guard(Lock());
    return static_cast<int>(Reported().size());
}

void _ResetReported() {
    std::lock_guard guard(Lock());
    Reported().clear();
}

}  // namespace SeamCheck
