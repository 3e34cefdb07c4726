// IAdsSource: the interface of the one ad back end behind AdsHandler: availability, show
// requests and the callbacks of each ad, which may come on any thread.
#pragma once

#include <string>

#include "engine/core/AtomicEvent.h"

// For each ad it shows, a source raises OnAdStarted first, then for a rewarded ad exactly one
// of OnRewardVideoCompleted and OnRewardVideoFailed, then OnAdEnded; a request it cannot serve
// raises nothing.
class IAdsSource {
public:
    using AdStartedEvent = engine::AtomicEvent<const std::string& /*placementId*/, bool /*isRewarded*/>;
    using PlacementEvent = engine::AtomicEvent<const std::string& /*placementId*/>;
    using FailedEvent = engine::AtomicEvent<const std::string& /*placementId*/, const std::string& /*error*/>;

    virtual ~IAdsSource() = default;

    virtual bool WasInitialized() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsInterstitialReady() const = 0;

    virtual AdStartedEvent& OnAdStarted() = 0;
    virtual PlacementEvent& OnAdEnded() = 0;
    // The rewarded ad was watched to its end.
    virtual PlacementEvent& OnRewardVideoCompleted() = 0;
    // The rewarded ad was not watched.
    virtual FailedEvent& OnRewardVideoFailed() = 0;

    virtual void Init() = 0;
    virtual void ShowRewardedVideo(const std::string& placementId) = 0;
    virtual void ShowInterstitial(const std::string& placementId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
