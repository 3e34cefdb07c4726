// Mobile::GameManager: the base of the boot component of scene 0, which fixes the order in
// which the application starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Mobile {

// Creating the component in scene 0 starts the application: the main-thread dispatcher, the
// frame-rate cap, the creation
// hook, the analytics hub, and once analytics is ready the user id, the version check and the
// load routine (labelled design assets, A/B set-up, loaded flag, the subclass's Init,
// game-loaded). A subclass fills the three hooks and by convention calls the base's from its
// overrides. Main thread only.
class GameManager : public engine::Component {
public:
    static constexpr std::string_view KEY_LAST_VERSION = "Game::LastVersion";
    static constexpr int DEFAULT_FRAME_RATE = 60;

    // A value below 1 leaves the platform's frame rate as it is. The cap sets how often the
    // picture is drawn and input is read; the match runs in the same fixed steps at any cap.
    explicit GameManager(int frameRateLock = DEFAULT_FRAME_RATE) : _frameRateLock(frameRateLock) {}
    ~GameManager() override;

    // True from the moment the labelled assets are loaded and the A/B set-up has ended, just
    // before the subclass's Init runs, for the rest of the run.
    static bool IsLoaded() { return _isLoaded; }
    // A new run for the next test: not loaded.
    static void ResetForTests() { _isLoaded = false; }
    // A scene started by a test as if the boot had run.
    static void MarkLoadedForTests() { _isLoaded = true; }

    void OnWake() override;
    void OnDestroy() override;

protected:
    // Creation hook; empty here.
    virtual void OnCreate() {}
    // The subclass's start-up routine, run once the game is loaded; here one frame.
    virtual engine::Routine Init();
    // Called with the stored old version text whenever it differs from the running one.
    virtual void OnVersionChange(std::string /*oldVersion*/) {}

    int _frameRateLock;

private:
    void _AnalyticsSetup();
    void _Setup();
    void _VersionCheck();
    engine::Routine _Init();

    static inline bool _isLoaded = false;
    std::uint64_t _onInitSubscription = 0;
    bool _setupDone = false;
};

}  // namespace Mobile
