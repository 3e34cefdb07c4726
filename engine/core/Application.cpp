// Application-wide facts shared by the runtime and the game.
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

// Keeps the data path, version text, frame-rate target, quit flags and main thread id in one
// process-wide object behind static methods. AppState sits in an unnamed namespace, so values set
// through Application are separate from those App holds. Atomics cover the frame-rate target and
// quit flags; the other fields have no locking and need setting before other threads read them.
struct AppState {
    std::filesystem::path dataPath;
    bool dataPathSet = false;
    std::string version = HEXGUARD_VERSION;
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> quitRequested{false};
    std::atomic<bool> quitting{false};
    std::thread::id mainThread = std::this_thread::get_id();
};

// The state comes into being on first use, and that caller's thread is recorded as the main one
// until SetMainThread replaces it.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::filesystem::path Application::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hexguard";
    // HOME is tried only when XDG_DATA_HOME is missing or empty; with neither, the folder goes
    // under the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hexguard";
    return std::filesystem::current_path() / "hexguard-data";
}

const std::filesystem::path& Application::PersistentDataPath() {
    auto& state = State();
    if (!state.dataPathSet) {
        state.dataPath = DefaultPersistentDataPath();
        state.dataPathSet = true;
    }
    return state.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    // Setting a path before the first read means the default is never computed. References handed
    // out earlier by PersistentDataPath see the new value.
    auto& state = State();
    state.dataPath = std::move(path);
    state.dataPathSet = true;
}

const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }

int Application::TargetFrameRate() { return State().targetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested.load(); }
bool Application::IsQuitting() { return State().quitting.load(); }
void Application::SetQuitting(bool quitting) { State().quitting = quitting; }
// Clears both the request and the shutting-down flag, so a later run in the same process starts
// clean.
void Application::ResetQuit() {
    State().quitRequested = false;
    State().quitting = false;
}

std::thread::id Application::MainThreadId() { return State().mainThread; }
bool Application::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }
void Application::SetMainThread(std::thread::id id) { State().mainThread = id; }

}  // namespace engine
