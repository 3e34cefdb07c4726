// The game in a window: creates the SDL window and renderer (a portrait logical canvas scaled
// to the window with letterboxing), feeds input (every finger as a touch, the first one also as
// the pointer; the held mouse as the one touch when no finger is down) and the application's
// pause and focus events to the engine, draws each frame and keeps the target frame rate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class SdlRenderer;

struct SdlOptions {
    int logicalWidth = 1080;
    int logicalHeight = 1920;
    int windowWidth = 450;  // the window opens at this size and can be resized
    int windowHeight = 800;
    std::string title = "Hexguard";
    bool software = false;  // the software renderer (tests, screenshots)
};

class SdlPlatform {
public:
    // False when there is no display to open a window on.
    static bool Start(const SdlOptions& options = {});
    static void Stop();
    static bool IsStarted();

    // Handles the pending events and sets this frame's touches; false once the window asked
    // to close.
    static bool PumpEvents();
    static void RenderFrame();
    // Runs until quit or the frame limit (negative: none); returns the frames run.
    static long Run(long maxFrames);
    // Writes the last drawn frame as a PNG under the persistent data folder (or the given file).
    static std::filesystem::path SaveScreenshot(const std::filesystem::path& file = {});

    static SdlRenderer* Renderer();
    // The window's id, which its own events carry (0 without a window).
    static std::uint32_t WindowId();
};

}  // namespace engine
