// The start-up order of the boot component: frame-rate cap, creation hook, analytics, then
// user id, version check and the load routine.
#include "src/services/Mobile/GameManager.h"

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/text/Guid.h"
#include "src/core/BetterPrefs.h"
#include "src/core/Dispatcher.h"
#include "src/core/DesignAssetRegistry.h"
#include "src/services/ABManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/SettingsManager.h"

namespace Mobile {

GameManager::~GameManager() = default;

void GameManager::OnWake() {
    // Before anything can start a thread of its own: work handed to the dispatcher from another
    // thread waits for its instance, which only the main thread can make.
    Dispatcher::Instance();
    if (_frameRateLock >= 1) engine::App::SetTargetFrameRate(_frameRateLock);
    OnCreate();
    _AnalyticsSetup();
}

void GameManager::OnDestroy() {
    if (_onInitSubscription != 0) AnalyticsManager::OnInit.Remove(_onInitSubscription);
    _onInitSubscription = 0;
}

void GameManager::_AnalyticsSetup() {
    // The hub may call back in a later frame; by then the component may be gone.
    engine::Ref<GameManager> self = this;
    _onInitSubscription = AnalyticsManager::OnInit.Add([self] {
        if (GameManager* manager = self.Get()) manager->_Setup();
    });
    AnalyticsManager::Init();
}

void GameManager::_Setup() {
    _onInitSubscription = 0;
    if (_setupDone) return;
    _setupDone = true;
    if (SettingsManager::UserId().empty()) SettingsManager::SetUserId(engine::Guid::NewGuid());
    AnalyticsManager::SetUserId(SettingsManager::UserId());
    _VersionCheck();
    StartRoutine(_Init());
}

void GameManager::_VersionCheck() {
    const std::string oldVersion = BetterPrefs::GetString(KEY_LAST_VERSION, "");
    const std::string& runningVersion = engine::App::Version();
    if (oldVersion == runningVersion) return;
    OnVersionChange(oldVersion);
    BetterPrefs::SetString(KEY_LAST_VERSION, runningVersion);
}

engine::Routine GameManager::Init() { co_await engine::Wait::NextFrame{}; }

// One frame between the steps, also where a step needed none, so that no step shares a frame
// with the one before it.
engine::Routine GameManager::_Init() {
    co_await engine::Wait::NextFrame{};
    co_await DesignAssetRegistry::LoadAssets(DesignAssetRegistry::AutoLoadLabel);
    co_await engine::Wait::NextFrame{};
    co_await ABManager::InitRoutine();
    co_await engine::Wait::NextFrame{};
    _isLoaded = true;
    co_await Init();
    co_await engine::Wait::NextFrame{};
    AnalyticsManager::GameLoaded();
}

}  // namespace Mobile
