// SDL2 rumble for the haptic patterns.
#include "engine/sdl/SdlHapticsBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Console.h"

namespace engine {

// Sends haptic events to the first device that accepts rumble, and to a headless fallback
// otherwise. The constructor settles which one Play uses by leaving _haptic set or null; a rumble
// that fails later also goes to the fallback. The device is closed before the subsystem shuts
// down.
SdlHapticsBackend::SdlHapticsBackend() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Console::Log(std::string("No haptics subsystem; haptic patterns are only logged: ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    const int count = SDL_NumHaptics();
    for (int i = 0; i < count && !_haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            _haptic = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
    if (!_haptic) Console::Log("No rumble device; haptic patterns are only logged");
}

SdlHapticsBackend::~SdlHapticsBackend() {
    if (_haptic) {
        SDL_HapticRumbleStop(_haptic);
        SDL_HapticClose(_haptic);
    }
    // Needed even when no device was found, since the subsystem was started all the same.
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsBackend::Play(const HapticEvent& event) {
    if (_haptic) {
        const HapticEvent shape = HapticShape(event);
        // At least one millisecond, so that a zero-length constant still reaches the device.
        const double milliseconds = std::max(1.0, std::round(static_cast<double>(shape.duration) * 1000.0));
        // 0.25 s gives 250 ms, 0 s gives 1 ms and 90 s is cut to 60000 ms, which also keeps the
        // cast in range.
        const auto length = static_cast<Uint32>(std::min(milliseconds, 60000.0));
        if (SDL_HapticRumblePlay(_haptic, shape.amplitude, length) == 0) return;
    }
    _fallback.Play(event);
}

}  // namespace engine
