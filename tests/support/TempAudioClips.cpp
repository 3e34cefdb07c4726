// Silent WAV files for audio tests.
#include "tests/support/TempAudioClips.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace testsupport {
namespace {

// Builds a WAV file in memory, header first and then silence, and writes it to a temporary folder
// that serves as the clip folder while the object lives. Numbers go in lowest byte first, as RIFF
// requires: 8000 in four bytes becomes 40 1F 00 00.
void PutLittle(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

TempAudioClips::TempAudioClips() : _previous(engine::AudioClip::ClipFolder()) {
    engine::AudioClip::SetClipFolder(_dir.Path());
}

// Runs before the members are destroyed, so the clip folder is switched back before the temporary
// one goes.
TempAudioClips::~TempAudioClips() { engine::AudioClip::SetClipFolder(_previous); }

void TempAudioClips::Write(std::string_view name, float seconds) {
    constexpr std::uint32_t rate = 8000;
    const auto dataSize = static_cast<std::uint32_t>(seconds * rate);
    std::vector<char> bytes;
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 36 header bytes plus samples, so half a second gives 4036.
    PutLittle(bytes, 36 + dataSize, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);     // PCM
    PutLittle(bytes, 1, 2);     // mono
    PutLittle(bytes, rate, 4);  // sample rate
    PutLittle(bytes, rate, 4);  // byte rate
    PutLittle(bytes, 1, 2);     // block align
    PutLittle(bytes, 8, 2);     // bits per sample
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLittle(bytes, dataSize, 4);
    // Unsigned 8-bit samples rest at 0x80, not zero.
    bytes.resize(bytes.size() + dataSize, static_cast<char>(0x80));
    std::ofstream(_dir / (std::string(name) + ".wav"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
