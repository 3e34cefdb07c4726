// The level loader's load routine: cover, unload the level scenes, load and activate the new
// one, lift the cover.
#include "src/services/LevelLoader.h"

#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "src/core/BetterTimer.h"
#include "src/services/Audio/AudioManager.h"
#include "src/services/FadeUI.h"

namespace {

// A failing callback or cover must not end the routine: the loader would stay busy for the
// rest of the run and drop every later request.
template <class F>
void Guarded(F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        engine::Console::Exception(error);
    }
}

// A level the build does not have is refused before anything is unloaded, so the player stays
// in the scene they are in instead of ending under a lifted cover over nothing.
bool IsKnownLevel(int level) {
    if (engine::Scenes::IsRegistered(level)) return true;
    engine::Console::Error(std::string(LevelLoader::UnknownLevelMessage) + std::to_string(level));
    return false;
}

void PlaySound(const std::string& id) {
    Audio::AudioManager::PlaySfx(std::string_view(id), static_cast<engine::AudioSource*>(nullptr));
}

}  // namespace

void LevelLoader::OnWake() { _instance = this; }

bool LevelLoader::IsLoading() {
    LevelLoader* loader = _instance.Get();
    return loader && loader->_isLoading;
}

void LevelLoader::LoadLevel(int level, Callback beforeLoadAction, Callback afterLoadAction) {
    LoadLevel(level, true, std::move(beforeLoadAction), std::move(afterLoadAction));
}

void LevelLoader::LoadLevel(int level, bool fadeOut, Callback beforeLoadAction, Callback afterLoadAction) {
    LevelLoader* loader = _instance.Get();
    if (!loader || loader->_isLoading || !IsKnownLevel(level)) return;
    loader->_isLoading = true;
    ++loader->_request;
    loader->StartRoutine(loader->_GoToLevel(level, fadeOut, std::move(beforeLoadAction), std::move(afterLoadAction)));
}

void LevelLoader::OverrideLoadLevel(int level, bool fadeOut, Callback beforeLoadAction, Callback afterLoadAction) {
    LevelLoader* loader = _instance.Get();
    if (!loader || !IsKnownLevel(level)) return;
    if (loader->_isLoading) {
        loader->StopAllRoutines();
        loader->_isLoading = false;
        // The fade routines run on the cover, so stopping the loader does not stop them.
        if (FadeUI::IsOn()) FadeUI::Cancel(true);
    }
    LoadLevel(level, fadeOut, std::move(beforeLoadAction), std::move(afterLoadAction));
}

engine::Routine LevelLoader::_GoToLevel(int level, bool fadeOut, Callback beforeLoadAction,
                                        Callback afterLoadAction) {
    const std::uint64_t request = _request;
    if (!FadeUI::IsOn()) {
        PlaySound(_fadeInSound);
        Guarded([] { FadeUI::FadeIn(false); });
        co_await FadeUI::WaitForFade();
    }

    if (_startScene >= 0) {
        const int sceneCount = engine::Scenes::RegisteredCount();
        for (int scene = _startScene; scene < sceneCount; ++scene) {
            if (!engine::Scenes::IsLoaded(scene)) continue;
            if (auto unload = engine::Scenes::UnloadAsync(scene)) co_await unload;
        }
    }
    co_await engine::Wait::NextFrame{};

    co_await engine::Scenes::ReleaseUnusedAssets();
    co_await engine::Wait::NextFrame{};

    if (beforeLoadAction) Guarded(beforeLoadAction);
    if (request != _request) co_return;
    co_await engine::Wait::NextFrame{};

    co_await engine::Scenes::ReleaseUnusedAssets();
    co_await engine::Wait::NextFrame{};

    if (auto load = engine::Scenes::LoadAsync(level, engine::SceneLoadMode::Additive)) co_await load;
    co_await engine::Wait::NextFrame{};

    engine::Scenes::SetActiveScene(engine::Scenes::SceneByNumber(level));
    co_await engine::Wait::NextFrame{};

    if (afterLoadAction) Guarded(afterLoadAction);
    if (request != _request) co_return;

    if (!fadeOut) {
        _isLoading = false;
        co_return;
    }
    if (_loadDelay > 0.0f) {
        float waited = 0.0f;
        while (waited < _loadDelay) {
            waited += BetterTimer::DeltaTime();
            co_await engine::Wait::NextFrame{};
        }
    }
    PlaySound(_fadeOutSound);
    Guarded([] { FadeUI::FadeOut(false); });
    co_await FadeUI::WaitForFade();
    _isLoading = false;
}
