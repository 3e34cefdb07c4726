// LevelLoader: loads one level scene at a time, additively, behind the transition cover;
// the boot scene that holds it stays loaded for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Reached through the static operations, which use the loader created last. A request
// while a load runs is dropped unless it is forced with OverrideLoadLevel; a request for a
// level the build has no scene for is logged and dropped, leaving everything as it was.
class LevelLoader : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Logged with the level's number when a request names a scene the build does not have.
    static constexpr std::string_view UnknownLevelMessage = "Level not loaded: no scene with build number ";

    LevelLoader() = default;
    LevelLoader(int startScene, float loadDelay, std::string fadeInSound, std::string fadeOutSound)
        : _startScene(startScene),
          _loadDelay(loadDelay),
          _fadeInSound(std::move(fadeInSound)),
          _fadeOutSound(std::move(fadeOutSound)) {}

    static bool IsLoading();
    // Lifts the cover once the new scene is ready.
    static void LoadLevel(int level, Callback beforeLoadAction = {}, Callback afterLoadAction = {});
    // fadeOut false leaves the cover on for the next scene to lift.
    static void LoadLevel(int level, bool fadeOut, Callback beforeLoadAction, Callback afterLoadAction);
    // Abandons a running load where it stands (what it unloaded stays unloaded, its pending
    // steps and callbacks never run), snaps a shown cover fully on and loads this level.
    static void OverrideLoadLevel(int level, bool fadeOut, Callback beforeLoadAction, Callback afterLoadAction);

    // Authoring.
    void SetStartScene(int startScene) { _startScene = startScene; }
    void SetLoadDelay(float seconds) { _loadDelay = seconds; }
    void SetFadeInSound(std::string id) { _fadeInSound = std::move(id); }
    void SetFadeOutSound(std::string id) { _fadeOutSound = std::move(id); }

    void OnWake() override;

private:
    engine::Routine _GoToLevel(int level, bool fadeOut, Callback beforeLoadAction, Callback afterLoadAction);

    static inline engine::Ref<LevelLoader> _instance;

    bool _isLoading = false;
    // Counts accepted requests; a routine whose request was overridden from inside one of
    // its own callbacks sees a newer number and goes no further.
    std::uint64_t _request = 0;
    int _startScene = 1;      // lowest scene number a load unloads; negative: none
    float _loadDelay = 0.0f;  // game seconds the cover stays on after the new scene is ready
    std::string _fadeInSound;
    std::string _fadeOutSound;
};
