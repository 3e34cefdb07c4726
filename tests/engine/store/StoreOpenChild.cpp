// Child process of the store's open tests: opens a store (optionally as an unprivileged user, or
// killing itself at the n-th recovery step), writes one key, and reports on stdout.
//   store_open_child [--unprivileged] [--kill-at-step N] <file> [key]
// Exit status 0: opened (and wrote the key); 1: StoreError, its message on stdout; 2: usage.
#include "engine/store/KeyValueStore.h"

#include <grp.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

long killAtStep = -1;
long stepsSeen = 0;

void CountStep(std::string_view) {
    ++stepsSeen;
    if (stepsSeen == killAtStep) raise(SIGKILL);
}

// Root reads and writes any file, so the permission tests run as "nobody" instead.
bool DropPrivileges() {
    if (geteuid() != 0) return true;
    constexpr uid_t nobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    for (; i < argc && std::string_view(argv[i]).starts_with("--"); ++i) {
        std::string_view flag = argv[i];
        if (flag == "--unprivileged") {
            if (!DropPrivileges()) {
                std::perror("store_open_child: dropping privileges");
                return 2;
            }
        } else if (flag == "--kill-at-step" && i + 1 < argc) {
            killAtStep = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: %s [--unprivileged] [--kill-at-step N] <file> [key]\n", argv[0]);
            return 2;
        }
    }
    if (i >= argc) return 2;
    engine::KeyValueStore::SetStepHookForTests(CountStep);
    try {
        auto store = engine::KeyValueStore::Open(argv[i]);
        if (i + 1 < argc) store->SetInt(argv[i + 1], 1);
        std::printf("opened\n");
    } catch (const std::exception& error) {
        std::printf("%s\n", error.what());
        return 1;
    }
    return 0;
}
