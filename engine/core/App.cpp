// Application-wide facts shared by the runtime and the game.
#include "engine/core/App.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// Holds one process-wide state object that the static App methods read and write. The frame-rate
// target and the quit and focus flags are atomics, while the data path, version text and thread id
// are plain fields that need setting before other threads read them. The data folder is worked out
// on first request unless one was set earlier.
struct AppState {
    std::filesystem::path dataPath;
    bool dataPathSet = false;
    std::string version = HEXGUARD_VERSION;
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> quitting{false};
    std::atomic<bool> focused{true};
    std::thread::id mainThread = std::this_thread::get_id();
};

// Built on the first call, so the main thread is whichever thread made that call until
// SetMainThread names another.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::filesystem::path App::DefaultDataFolder() {
    // A variable that is set but empty counts as missing. With XDG_DATA_HOME=/data the result is
    // /data/hexguard.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hexguard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hexguard";
    return std::filesystem::current_path() / "hexguard-data";
}

const std::filesystem::path& App::DataFolder() {
    auto& state = State();
    // The flag, not an empty path, marks the folder as chosen, so the environment is consulted at
    // most once.
    if (!state.dataPathSet) {
        state.dataPath = DefaultDataFolder();
        state.dataPathSet = true;
    }
    return state.dataPath;
}

void App::SetDataFolder(std::filesystem::path path) {
    auto& state = State();
    state.dataPath = std::move(path);
    state.dataPathSet = true;
}

const std::string& App::Version() { return State().version; }
void App::SetVersion(std::string version) { State().version = std::move(version); }

int App::TargetFrameRate() { return State().targetFrameRate.load(); }
void App::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

// Only records the request; IsQuitting reads a separate flag that SetQuitting changes.
void App::Quit() { State().quitRequested = true; }
bool App::QuitRequested() { return State().quitRequested.load(); }
bool App::IsQuitting() { return State().quitting.load(); }
void App::SetQuitting(bool quitting) { State().quitting = quitting; }
void App::ResetQuit() {
    State().quitRequested = false;
    State().quitting = false;
}

bool App::IsFocused() { return State().focused.load(); }
void App::SetFocused(bool focused) { State().focused = focused; }

std::thread::id App::MainThreadId() { return State().mainThread; }
bool App::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }
void App::SetMainThread(std::thread::id id) { State().mainThread = id; }

}  // namespace engine
