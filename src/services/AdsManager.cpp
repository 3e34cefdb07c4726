// The game ads manager: token spending, the pending after-actions and the cover and mute
// around each ad.
#include "src/services/AdsManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Console.h"
#include "engine/store/StoreError.h"
#include "src/core/BetterPrefs.h"
#include "src/services/AdsHandler.h"
#include "src/services/Audio/AudioManager.h"

// The event is created on first use, so it can be reached from other static initialisers whatever
// their order.
engine::AtomicEvent<std::int32_t>& AdsManager::OnRvSkipsChanged() {
    static engine::AtomicEvent<std::int32_t> event;
    return event;
}

// The clamp is applied on reading too, so a stored -2 counts as 0 and can never be spent.
std::int32_t AdsManager::RvSkips() { return std::max(0, BetterPrefs::GetInt(RV_SKIPS_KEY, 0)); }

// The result is dropped because a refused write has already been logged.
void AdsManager::SetRvSkips(std::int32_t value) { (void)_WriteRvSkips(value); }

// Returns whether the store took the value, which ShowRewarded needs before it grants anything.
// Handlers are raised only after the write, with the clamped count: a value of -3 stores and
// raises 0. Only StoreError is handled; other exceptions pass through to the caller.
bool AdsManager::_WriteRvSkips(std::int32_t value) {
    const std::int32_t stored = std::max(0, value);
    try {
        BetterPrefs::SetInt(RV_SKIPS_KEY, stored);
    } catch (const engine::StoreError& error) {
        engine::Console::Error(std::string(RvSkipsWriteFailedMessage) + error.what());
        return false;
    }
    OnRvSkipsChanged().Raise(stored);
    return true;
}

bool AdsManager::ShowRewarded(std::string_view placementId, RewardedAction afterAction) {
    // With 3 tokens, 2 is written, the change event is raised, and then the action gets true, all
    // before returning. The pending action of an ad already requested is not touched on this path.
    // With 0 tokens nothing is written.
    const std::int32_t tokens = RvSkips();
    // A token that cannot be spent is not granted; the request goes on as one without tokens.
    if (tokens > 0 && _WriteRvSkips(tokens - 1)) {
        if (afterAction) afterAction(true);
        return true;
    }
    // Checked before the action is stored, so a refused request cannot displace an earlier pending
    // action.
    if (!AdsHandler::IsRewardedVideoAvailable()) return false;
    // Stored before the ad is requested, so it is in place whenever the outcome arrives. It
    // replaces any action still pending.
    _rewardedWatchedAction = std::move(afterAction);
    AdsHandler::ShowRewardedVideo(placementId);
    return true;
}

bool AdsManager::ShowInterstitial(std::string_view placementId, InterstitialAction afterAction) {
    if (!AdsHandler::IsInterstitialReady()) return false;
    _interstitialWatchedAction = std::move(afterAction);
    AdsHandler::ShowInterstitial(placementId);
    return true;
}

bool AdsManager::IsRewardedVideoAvailable() { return AdsHandler::IsRewardedVideoAvailable(); }

bool AdsManager::IsInterstitialReady() { return AdsHandler::IsInterstitialReady(); }

void AdsManager::ShowBanner() { AdsHandler::ShowBanner(); }

void AdsManager::HideBanner() { AdsHandler::HideBanner(); }

// Only keeps the references. Neither object is shown or hidden here, so a cover set after OnWake
// stays in its current state until the next ad or banner event.
void AdsManager::SetCovers(engine::SceneObject* adCover, engine::SceneObject* bannerCover) {
    _adCover = adCover;
    _bannerCover = bannerCover;
}

void AdsManager::OnWake() {
    // Runs on every wake, ahead of the subscription check, so the covers start hidden even when
    // the handlers are already in place.
    if (auto* cover = _adCover.Get()) cover->SetActive(false);
    if (auto* cover = _bannerCover.Get()) cover->SetActive(false);
    if (_subscribed) return;
    _subscribed = true;
    // A raise may come after this manager was destroyed, so the handlers hold a safe handle.
    const engine::Ref<AdsManager> self(this);
    _startedId = AdsHandler::OnAdStarted.Add([self](const std::string& placementId, bool isRewarded) {
        if (AdsManager* manager = self.Get()) manager->_OnAdStarted(placementId, isRewarded);
    });
    _endedId = AdsHandler::OnAdEnded.Add([self](const std::string& placementId) {
        if (AdsManager* manager = self.Get()) manager->_OnAdEnded(placementId);
    });
    _completedId = AdsHandler::OnRewardVideoCompleted.Add([self](const std::string& placementId) {
        if (AdsManager* manager = self.Get()) manager->_OnRewardVideoCompleted(placementId);
    });
    _failedId = AdsHandler::OnRewardVideoFailed.Add([self](const std::string& placementId, const std::string& error) {
        if (AdsManager* manager = self.Get()) manager->_OnRewardVideoFailed(placementId, error);
    });
    _bannerRequestedId = AdsHandler::OnBannerRequested.Add([self] {
        if (AdsManager* manager = self.Get()) manager->_OnBannerRequested();
    });
    _bannerHiddenId = AdsHandler::OnBannerHidden.Add([self] {
        if (AdsManager* manager = self.Get()) manager->_OnBannerHidden();
    });
}

// The flag makes a second call harmless and lets a later OnWake subscribe again. The pending
// actions are static, so they outlive this instance and can be run by another manager. A raise
// already queued finds the safe handle empty.
void AdsManager::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    AdsHandler::OnAdStarted.Remove(_startedId);
    AdsHandler::OnAdEnded.Remove(_endedId);
    AdsHandler::OnRewardVideoCompleted.Remove(_completedId);
    AdsHandler::OnRewardVideoFailed.Remove(_failedId);
    AdsHandler::OnBannerRequested.Remove(_bannerRequestedId);
    AdsHandler::OnBannerHidden.Remove(_bannerHiddenId);
}

// The arguments are unused: rewarded and interstitial ads are muted and covered alike.
void AdsManager::_OnAdStarted(std::string_view, bool) {
    Audio::AudioManager::OverrideMute(true);
    if (auto* cover = _adCover.Get()) cover->SetActive(true);
}

// The pending action is taken before it runs, so that a new request made from inside it
// stays pending instead of being cleared afterwards.
void AdsManager::_OnRewardVideoCompleted(std::string_view) {
    // A second callback for the same ad finds nothing left, so an action runs at most once.
    if (auto action = std::exchange(_rewardedWatchedAction, nullptr)) action(true);
}

void AdsManager::_OnRewardVideoFailed(std::string_view, std::string_view) {
    // Only reports the outcome; unmuting and hiding the cover belong to _OnAdEnded.
    if (auto action = std::exchange(_rewardedWatchedAction, nullptr)) action(false);
}

void AdsManager::_OnAdEnded(std::string_view) {
    // Sound and cover are restored before the action runs, so a game step started from it is
    // neither muted nor covered by the finished ad.
    Audio::AudioManager::OverrideMute(false);
    if (auto* cover = _adCover.Get()) cover->SetActive(false);
    if (auto action = std::exchange(_interstitialWatchedAction, nullptr)) action();
}

void AdsManager::_OnBannerRequested() {}

void AdsManager::_OnBannerHidden() {
    if (auto* cover = _bannerCover.Get()) cover->SetActive(false);
}

// The stored token count and each instance's subscriptions to the facade stay as they are.
void AdsManager::ResetForTests() {
    OnRvSkipsChanged().Clear();
    _rewardedWatchedAction = nullptr;
    _interstitialWatchedAction = nullptr;
}
