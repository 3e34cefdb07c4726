// The haptics backend on SDL2: rumbles the first haptic device that supports it; without one
// it records and logs every pattern as the headless backend does.
#pragma once

#include "engine/haptics/Haptics.h"

struct _SDL_Haptic;

namespace engine {

class SdlHapticsBackend final : public IHapticsBackend {
public:
    // Opens the first rumble-capable haptic device; HasDevice() is false when there is none.
    SdlHapticsBackend();
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    bool HasDevice() const { return _haptic != nullptr; }

    // The preset's shape (or the constant's clamped values) as one rumble of its strength and length.
    void Play(const HapticEvent& event) override;

    // What was played while no device could take it.
    const HeadlessHapticsBackend& Fallback() const { return _fallback; }

private:
    _SDL_Haptic* _haptic = nullptr;
    bool _subsystem = false;
    HeadlessHapticsBackend _fallback;
};

}  // namespace engine
