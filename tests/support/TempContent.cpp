// A temporary content root for tests of design-data lookups.
#include "tests/support/TempContent.h"

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/MainThreadQueue.h"

namespace testsupport {

TempContent::TempContent() : _root(_dir / "content"), _previous(engine::Assets::ContentRoot()) {
    std::filesystem::create_directories(_root);
    engine::Assets::SetContentRoot(_root);
}

TempContent::~TempContent() {
    // Deliveries of a label load still queued would otherwise reach the next test.
    engine::MainThreadQueue::Drain();
    engine::Assets::SetContentRoot(_previous);
}

void TempContent::WriteFile(std::string_view path, std::string_view text) {
    std::filesystem::path file = _root / (std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void TempContent::WriteAsset(std::string_view path, std::string_view type, std::string_view data,
                             std::initializer_list<std::string_view> labels) {
    std::string text = "{\"type\":\"" + std::string(type) + "\",\"labels\":[";
    bool first = true;
    for (std::string_view label : labels) {
        if (!first) text += ",";
        text += "\"" + std::string(label) + "\"";
        first = false;
    }
    text += "],\"data\":" + std::string(data) + "}";
    WriteFile(path, text);
}

void TempContent::Remove(std::string_view path) {
    std::filesystem::remove(_root / (std::string(path) + ".json"));
    // The engine keeps loaded assets by path; setting the root again makes it forget them.
    engine::Assets::SetContentRoot(_root);
}

}  // namespace testsupport
