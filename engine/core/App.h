// Application-wide facts: persistent data folder, version text, frame-rate target,
// quitting, and the main thread.
#pragma once

#include <filesystem>
#include <string>
#include <thread>

namespace engine {

class App {
public:
    // $XDG_DATA_HOME/hexguard, else ~/.local/share/hexguard; --data-dir overrides it.
    static std::filesystem::path DefaultDataFolder();
    static const std::filesystem::path& DataFolder();
    static void SetDataFolder(std::filesystem::path path);

    static const std::string& Version();
    static void SetVersion(std::string version);

    // Displayed frames per second the main loop aims for; -1 means as fast as the platform
    // allows. The game itself is simulated in frames of Clock::SimulationStep at any cap.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Quit asks the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static bool IsQuitting();  // true while the application shuts down
    static void SetQuitting(bool quitting);
    static void ResetQuit();

    // Whether the application has the input focus, as the last focus change reported it.
    static bool IsFocused();
    static void SetFocused(bool focused);

    static std::thread::id MainThreadId();
    static bool IsMainThread();
    static void SetMainThread(std::thread::id id);  // the runtime calls this when it starts
};

}  // namespace engine
