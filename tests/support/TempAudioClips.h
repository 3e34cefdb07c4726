// A temporary audio clip folder for one test: silent PCM WAV files of chosen lengths that
// engine::AudioClip::Load finds by name; the previous folder is put back afterwards.
#pragma once

#include <filesystem>
#include <string_view>

#include "tests/support/TempDir.h"

namespace testsupport {

class TempAudioClips {
public:
    TempAudioClips();
    ~TempAudioClips();
    TempAudioClips(const TempAudioClips&) = delete;
    TempAudioClips& operator=(const TempAudioClips&) = delete;

    // Writes <name>.wav lasting the given seconds (8000 bytes per second of 8-bit mono).
    void Write(std::string_view name, float seconds);

private:
    TempDir _dir;
    std::filesystem::path _previous;
};

}  // namespace testsupport
