// Clip lookup by name and the length of WAV files.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Console.h"

namespace engine {
namespace {

// Finds clips by name below a folder and caches them, working out the length of WAV files from
// their headers. The folder and the cache share one state without a lock, so callers must not use
// it from several threads at once. Changing the folder empties the cache, because its keys are
// bare names that say nothing of the folder.
struct ClipState {
    std::filesystem::path folder = std::filesystem::path(HEXGUARD_SOURCE_DIR) / "content" / "Audio";
    std::map<std::string, AudioClipPtr, std::less<>> cache;
};

ClipState& State() {
    static ClipState state;
    return state;
}

// Starts at the last byte, the most significant one: 44 AC 00 00 in hex gives 0xAC44, which is
// 44100. At most four bytes fit the result.
std::uint32_t ReadLittle(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Seconds of a PCM WAV file, from its "fmt " and "data" chunks; -1 when it is not one.
float WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return -1.0f;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes first yields -1.
    std::uint32_t byteRate = 0;
    // Walks chunk by chunk, each with a four-byte id and a four-byte size; running out of file
    // before "data" ends the loop with -1.
    for (;;) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return -1.0f;
        std::uint32_t size = ReadLittle(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(format), 16)) return -1.0f;
            byteRate = ReadLittle(format + 8, 4);
            // Sixteen bytes are already read, and chunks of odd size carry a pad byte: size 18
            // skips 2, size 17 skips 1 plus 1.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Uses the size the chunk declares without reading the samples: 176400 bytes at 88200
            // per second last 2 seconds.
            return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1.0f;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

}  // namespace

AudioClipPtr AudioClip::Load(std::string_view name) {
    auto& state = State();
    // Only successful loads are cached, so a name that failed is looked up on disk again next
    // time.
    if (auto it = state.cache.find(name); it != state.cache.end()) return it->second;
    // Refuses ".." anywhere in the name, even in "a..b"; a subfolder such as "ui/click" is
    // accepted.
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return nullptr;
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path file = state.folder / (std::string(name) + extension);
        if (!std::filesystem::is_regular_file(file)) continue;
        float length = std::string_view(extension) == ".wav" ? WavLength(file) : 1.0f;
        if (length < 0.0f) {
            Console::Warning("Audio clip " + file.string() + " is not a PCM WAV file.");
            // Ends the search, so an .ogg of the same name is not tried after a bad .wav.
            return nullptr;
        }
        auto clip = std::make_shared<AudioClip>(std::string(name), length, file);
        state.cache.emplace(std::string(name), clip);
        return clip;
    }
    return nullptr;
}

// Does not enter the cache, so Load will not find this clip by its name.
AudioClipPtr AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

void AudioClip::SetClipFolder(std::filesystem::path folder) {
    State().folder = std::move(folder);
    State().cache.clear();
}

const std::filesystem::path& AudioClip::ClipFolder() { return State().folder; }
void AudioClip::ClearCache() { State().cache.clear(); }

}  // namespace engine
