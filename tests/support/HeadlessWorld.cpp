// Console capture for tests.
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

// Subscribes to the console for the object's lifetime and copies each message into a list. The
// mutex is needed because a threaded listener may run on other threads while a test reads.
LogCapture::LogCapture() {
    _id = engine::Console::AddThreadedListener([this](const engine::LogMessage& message) {
        std::lock_guard lock(_mutex);
        _entries.push_back(message);
    });
}

LogCapture::~LogCapture() { engine::Console::RemoveThreadedListener(_id); }

std::vector<engine::LogMessage> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

// Needs the exact level and a case-sensitive substring; an empty fragment matches any entry of
// that level.
bool LogCapture::Contains(engine::ConsoleLevel type, const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    for (auto& entry : _entries) {
        if (entry.type == type && entry.condition.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testsupport
