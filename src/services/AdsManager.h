// AdsManager: the game's side of ads: rewarded and interstitial requests by placement, stored
// skip tokens spent instead of a rewarded ad, one pending after-action per kind of ad, and the
// input cover and muted sound while an ad plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/AtomicEvent.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"

// The requests and the token count are static and serve the whole game; the scene component
// owns the two covers and must exist whenever an ad can play, else no cover, mute or
// after-action follows the ad. Main thread only: the facade's events arrive through the
// dispatcher.
class AdsManager : public engine::Component {
public:
    static constexpr std::string_view ADS_PREFIX = "Ads::";
    static constexpr std::string_view RV_SKIPS_KEY = "Ads::RvSkips";
    static_assert(RV_SKIPS_KEY.starts_with(ADS_PREFIX));
    static constexpr std::string_view RvSkipsWriteFailedMessage = "Could not store the skip tokens: ";

    using RewardedAction = std::function<void(bool watched)>;
    using InterstitialAction = std::function<void()>;

    AdsManager() = default;
    AdsManager(engine::SceneObject* adCover, engine::SceneObject* bannerCover)
        : _adCover(adCover), _bannerCover(bannerCover) {}
    // Copies keep the covers; subscriptions belong to each instance's own lifetime.
    AdsManager(const AdsManager& other) : Component(other), _adCover(other._adCover), _bannerCover(other._bannerCover) {}

    // True when taken: a token spent (afterAction(true) runs inside the call, no ad) or an ad
    // requested (afterAction runs with its outcome later). False when no ad is available; the
    // action is then never called and an earlier pending one stays.
    static bool ShowRewarded(std::string_view placementId, RewardedAction afterAction);
    // True when an interstitial was ready and requested; afterAction runs when it ends.
    static bool ShowInterstitial(std::string_view placementId, InterstitialAction afterAction);

    // The facade's answers; tokens do not count.
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialReady();

    // The stored count, never below 0 (a negative stored value reads as 0).
    static std::int32_t RvSkips();
    // Stores max(value, 0) and raises OnRvSkipsChanged with it, also when unchanged; a write the
    // store refuses is logged, changes nothing and raises nothing.
    static void SetRvSkips(std::int32_t value);
    // Raised by every write; subscribing does not call the new handler.
    static engine::AtomicEvent<std::int32_t>& OnRvSkipsChanged();

    static void ShowBanner();
    static void HideBanner();

    void SetCovers(engine::SceneObject* adCover, engine::SceneObject* bannerCover);
    engine::SceneObject* AdCover() const { return _adCover.Get(); }
    engine::SceneObject* BannerCover() const { return _bannerCover.Get(); }

    void OnWake() override;
    void OnDestroy() override;

    // Forgets the pending after-actions and the token handlers.
    static void ResetForTests();

private:
    static bool _WriteRvSkips(std::int32_t value);

    void _OnAdStarted(std::string_view placementId, bool isRewarded);
    void _OnRewardVideoCompleted(std::string_view placementId);
    void _OnRewardVideoFailed(std::string_view placementId, std::string_view error);
    void _OnAdEnded(std::string_view placementId);
    void _OnBannerRequested();
    void _OnBannerHidden();

    static inline RewardedAction _rewardedWatchedAction;
    static inline InterstitialAction _interstitialWatchedAction;

    engine::Ref<engine::SceneObject> _adCover;
    engine::Ref<engine::SceneObject> _bannerCover;
    bool _subscribed = false;
    std::uint64_t _startedId = 0;
    std::uint64_t _endedId = 0;
    std::uint64_t _completedId = 0;
    std::uint64_t _failedId = 0;
    std::uint64_t _bannerRequestedId = 0;
    std::uint64_t _bannerHiddenId = 0;
};
