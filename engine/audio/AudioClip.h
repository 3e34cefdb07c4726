// Audio clips by name. A clip knows its length; the sound data belong to the audio backend,
// which loads the file content/Audio/<name>.wav (or .ogg) when it plays it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds, std::filesystem::path file = {})
        : _name(std::move(name)), _length(lengthSeconds), _file(std::move(file)) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    const std::filesystem::path& File() const { return _file; }

    // A clip by name: the file under the clip folder when there is one (its length read from
    // a WAV header), else none. Cached for the process.
    static std::shared_ptr<AudioClip> Load(std::string_view name);
    // A clip that exists only in memory (tests, generated sounds).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    static void SetClipFolder(std::filesystem::path folder);
    static const std::filesystem::path& ClipFolder();
    static void ClearCache();

private:
    std::string _name;
    float _length;
    std::filesystem::path _file;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
