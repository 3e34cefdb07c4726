// A scripted ad source for tests, shaped like the publisher's: a show request it can serve
// raises OnAdStarted inside the call, and the test later finishes the ad (from any thread)
// with the completed or failed callback and then OnAdEnded.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "src/services/IAdsSource.h"

namespace testsupport {

class FakeAdsSource : public IAdsSource {
public:
    static constexpr const char* CanceledError = "user canceled";

    bool WasInitialized() const override { return _initialized; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    bool IsInterstitialReady() const override { return interstitialReady; }

    AdStartedEvent& OnAdStarted() override { return _started; }
    PlacementEvent& OnAdEnded() override { return _ended; }
    PlacementEvent& OnRewardVideoCompleted() override { return _completed; }
    FailedEvent& OnRewardVideoFailed() override { return _failed; }

    void Init() override {
        ++initCalls;
        if (initializeOnInit) _initialized = true;
    }
    void ShowRewardedVideo(const std::string& placementId) override {
        _Request("ShowRewardedVideo(" + placementId + ")");
        if (rewardedAvailable) _started.Raise(placementId, true);
    }
    void ShowInterstitial(const std::string& placementId) override {
        _Request("ShowInterstitial(" + placementId + ")");
        if (interstitialReady) _started.Raise(placementId, false);
    }
    void ShowBanner() override { _Request("ShowBanner()"); }
    void HideBanner() override { _Request("HideBanner()"); }

    // The outcome of a rewarded ad, then its end, as the platform reports them.
    void FinishRewarded(const std::string& placementId, bool watched) {
        if (watched) {
            _completed.Raise(placementId);
        } else {
            _failed.Raise(placementId, CanceledError);
        }
        _ended.Raise(placementId);
    }
    void FinishInterstitial(const std::string& placementId) { _ended.Raise(placementId); }
    // Any single callback, for tests of odd sources.
    void RaiseStarted(const std::string& placementId, bool isRewarded) { _started.Raise(placementId, isRewarded); }

    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    bool HasSubscribers() const { return !_started.Empty() || !_ended.Empty() || !_completed.Empty() || !_failed.Empty(); }

    std::atomic<bool> rewardedAvailable{true};
    std::atomic<bool> interstitialReady{true};
    std::atomic<bool> initializeOnInit{true};
    std::atomic<int> initCalls{0};

private:
    void _Request(std::string line) {
        std::lock_guard lock(_mutex);
        _requests.push_back(std::move(line));
    }

    std::atomic<bool> _initialized{false};
    AdStartedEvent _started;
    PlacementEvent _ended;
    PlacementEvent _completed;
    FailedEvent _failed;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

}  // namespace testsupport
