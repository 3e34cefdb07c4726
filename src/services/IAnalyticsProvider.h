// IAnalyticsProvider: the interface every analytics back end implements behind the hub, and
// the extra parameters that travel with each event.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Task.h"

// One value of an event's extra parameters: text, 32-bit integer, flag or number.
using AnalyticsValue = std::variant<std::string, std::int32_t, bool, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

// The hub calls a provider on one thread at a time, so a provider needs no lock of its own.
// Every event operation receives the provider's own copy of the extra parameters, which it
// may change freely. A provider may ignore any event; the defaults do nothing.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    // Unique among the registered providers.
    virtual std::string ProviderKey() const = 0;
    // Completes when the provider is ready; the task may finish on any thread.
    virtual engine::Task<> Init() = 0;

    virtual void SetUserId(const std::string& /*userId*/) {}
    virtual void GameLoaded(AnalyticsParameters /*extraParameters*/) {}
    virtual void ChangedSettings(const std::string& /*settingType*/, const std::string& /*settingValue*/,
                                 AnalyticsParameters /*extraParameters*/) {}
    virtual void OpenedFromNotification(AnalyticsParameters /*extraParameters*/) {}
    virtual void OnNotification(const std::string& /*notificationId*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void ScreenView(const std::string& /*screenId*/, bool /*isOpen*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void LevelStarted(std::int32_t /*level*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void LevelFailed(std::int32_t /*level*/, const std::string& /*reason*/,
                             AnalyticsParameters /*extraParameters*/) {}
    virtual void LevelCompleted(std::int32_t /*level*/, const std::string& /*reason*/,
                                AnalyticsParameters /*extraParameters*/) {}
    virtual void StageStarted(std::int32_t /*level*/, std::int32_t /*stage*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void StageFailed(std::int32_t /*level*/, std::int32_t /*stage*/, const std::string& /*reason*/,
                             AnalyticsParameters /*extraParameters*/) {}
    virtual void StageCompleted(std::int32_t /*level*/, std::int32_t /*stage*/, const std::string& /*reason*/,
                                AnalyticsParameters /*extraParameters*/) {}
    virtual void ChallengeCompleted(const std::string& /*challengeId*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void ResourceChanged(const std::string& /*resource*/, std::int32_t /*amountChanged*/,
                                 const std::string& /*context*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void ItemChanged(const std::string& /*itemId*/, std::int32_t /*amountChanged*/,
                             const std::string& /*context*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void RewardedOffered(const std::string& /*placementId*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void RewardedTriggered(const std::string& /*placementId*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void RewardedFinished(const std::string& /*placementId*/, bool /*result*/,
                                  AnalyticsParameters /*extraParameters*/) {}
    virtual void InterstitialTriggered(const std::string& /*placementId*/, AnalyticsParameters /*extraParameters*/) {}
    virtual void Custom(const std::string& /*eventName*/, AnalyticsParameters /*data*/) {}
};
