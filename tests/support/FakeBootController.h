// A boot controller for tests of the start-up order: it fills the three hooks of the boot
// base and writes what happened, with the frame it happened in, to its journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "src/core/BetterPrefs.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Mobile/GameManager.h"

namespace testsupport {

class FakeBootController : public Mobile::GameManager {
public:
    struct Options {
        int frameRateLock = DEFAULT_FRAME_RATE;
        int initFrames = 3;              // frames the Init routine lasts after the base's step
        bool blankLastVersion = false;   // as the meta-game's controller does in its creation hook
    };

    explicit FakeBootController(Options options) : GameManager(options.frameRateLock), _options(options) {}

    struct Entry {
        std::uint64_t frame;
        std::string what;
    };
    std::vector<Entry> journal;

    // The frame of the first entry that starts with the text; -1 when there is none.
    long FrameOf(const std::string& prefix) const {
        for (const Entry& entry : journal) {
            if (entry.what.rfind(prefix, 0) == 0) return static_cast<long>(entry.frame);
        }
        return -1;
    }
    std::vector<std::string> Whats() const {
        std::vector<std::string> whats;
        for (const Entry& entry : journal) whats.push_back(entry.what);
        return whats;
    }

protected:
    void OnCreate() override {
        if (_options.blankLastVersion) BetterPrefs::SetString(KEY_LAST_VERSION, "");
        GameManager::OnCreate();
        _Note("OnCreate fps=" + std::to_string(engine::App::TargetFrameRate()) +
              " analytics=" + (AnalyticsManager::IsInitialized() ? "ready" : "waiting"));
    }
    void OnVersionChange(std::string oldVersion) override {
        GameManager::OnVersionChange(oldVersion);
        _Note("OnVersionChange(" + oldVersion + ") stored=" + BetterPrefs::GetString(KEY_LAST_VERSION, "<none>"));
    }
    engine::Routine Init() override {
        _Note(std::string("Init begin loaded=") + (IsLoaded() ? "true" : "false"));
        co_await GameManager::Init();
        for (int i = 0; i < _options.initFrames; ++i) co_await engine::Wait::NextFrame{};
        _Note("Init end");
    }

private:
    void _Note(std::string what) { journal.push_back({engine::Clock::FrameCount(), std::move(what)}); }

    Options _options;
};

}  // namespace testsupport
