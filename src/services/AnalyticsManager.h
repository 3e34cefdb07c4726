// AnalyticsManager: the one analytics hub, a static facade in front of any number of
// providers; events raised before the providers are ready are held and replayed in order.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/services/IAnalyticsProvider.h"

// Safe from any thread: one thread at a time delivers, so providers are called one event at a
// time; a report from another thread meanwhile is handed to that thread and sent after the
// event it is sending, in the order reports arrived. No lock is held while a provider, a
// handler or a log line runs, so any of them may wait for a thread of its own that reports,
// and a provider or handler may raise further events from inside a delivery (those go out at
// once). A report may therefore reach the providers after its call has returned. Task
// continuations run on the main thread.
class AnalyticsManager {
public:
    using Parameters = std::optional<AnalyticsParameters>;

    static constexpr std::string_view LogPrefix = "[Analytics] ";
    static constexpr std::string_view ProviderRegisteredMessage = "Provider registered ({0})";
    static constexpr std::string_view ProviderRemovedMessage = "Provider removed ({0})";
    static constexpr std::string_view NewProviderInitErrorMessage = "Error on init of new provider:\n {0}";
    // Always logged: a provider whose start-up initialisation failed no longer holds up the hub.
    static constexpr std::string_view ProviderInitErrorMessage = "Error on init of provider ({0}):\n {1}";
    // Always logged: a provider that throws while receiving an event does not stop the others.
    static constexpr std::string_view ProviderEventErrorMessage = "Error in provider ({0}) on {1}:\n {2}";

    // Console line for each delivered event and each provider added or removed.
    static inline std::atomic<bool> ShowLogs{false};
    // Drops the five high-volume kinds: settings, screen views, challenges, resources, items.
    static inline std::atomic<bool> OnlyImportant{false};

    // Raised once when initialisation completes. Adding a handler afterwards calls it at once
    // and keeps nothing; before, it is kept until the event is raised.
    class InitEvent {
    public:
        using Handler = std::function<void()>;
        using SubscriptionId = std::uint64_t;
        // 0 when the handler was empty or has already run.
        SubscriptionId Add(Handler handler) const;
        bool Remove(SubscriptionId id) const;
    };
    static const InitEvent OnInit;

    // A second provider with a registered key is ignored. Before initialisation the provider
    // joins the wait of Init (also while Init waits); afterwards it is initialised first and
    // appended once its task has finished, failed or not.
    static void RegisterProvider(std::shared_ptr<IAnalyticsProvider> newProvider);
    // Removes the first registered provider with the same key; nothing when none matches.
    static void UnregisterProvider(const std::shared_ptr<IAnalyticsProvider>& providerToRemove);

    // Starts the providers registered so far and returns at once; completes inside the call
    // when none is waited for. A provider whose task fails is logged and does not stop the
    // others; a task that never ends keeps the hub waiting. Later calls do nothing.
    static void Init();
    static bool IsInitialized();
    static std::size_t ProviderCount();

    // Not buffered: goes at once to the providers registered now.
    static void SetUserId(std::string_view userId);

    static void GameLoaded(Parameters extraParameters = std::nullopt);
    static void OpenedFromNotification(Parameters extraParameters = std::nullopt);
    static void OnNotification(std::string_view notificationId, Parameters extraParameters = std::nullopt);
    static void ChangedSettings(std::string_view settingType, std::string_view settingValue,
                                Parameters extraParameters = std::nullopt);
    static void ScreenView(std::string_view screenId, bool isOpen, Parameters extraParameters = std::nullopt);
    static void LevelStarted(std::int32_t level, Parameters extraParameters = std::nullopt);
    static void LevelFailed(std::int32_t level, std::string_view reason, Parameters extraParameters = std::nullopt);
    static void LevelCompleted(std::int32_t level, std::string_view reason, Parameters extraParameters = std::nullopt);
    static void StageStarted(std::int32_t level, std::int32_t stage, Parameters extraParameters = std::nullopt);
    static void StageFailed(std::int32_t level, std::int32_t stage, std::string_view reason,
                            Parameters extraParameters = std::nullopt);
    static void StageCompleted(std::int32_t level, std::int32_t stage, std::string_view reason,
                               Parameters extraParameters = std::nullopt);
    static void ChallengeCompleted(std::string_view challengeId, Parameters extraParameters = std::nullopt);
    static void ResourceChanged(std::string_view resource, std::int32_t amountChanged, std::string_view context,
                                Parameters extraParameters = std::nullopt);
    static void ItemChanged(std::string_view itemId, std::int32_t amount, std::string_view context,
                            Parameters extraParameters = std::nullopt);
    static void RewardedOffered(std::string_view placementId, Parameters extraParameters = std::nullopt);
    static void RewardedTriggered(std::string_view placementId, Parameters extraParameters = std::nullopt);
    static void RewardedFinished(std::string_view placementId, bool result, Parameters extraParameters = std::nullopt);
    static void InterstitialTriggered(std::string_view placementId, Parameters extraParameters = std::nullopt);
    static void Custom(std::string_view eventName, Parameters data = std::nullopt);

    // A clean hub for the next test: no providers, not initialised, nothing buffered, both
    // switches off. Continuations of an earlier Init are ignored.
    static void ResetForTests();

private:
    using Deliver = std::function<void(IAnalyticsProvider&, AnalyticsParameters)>;
    using LogLine = std::function<std::string()>;

    static void _Report(std::string_view eventName, bool filtered, Parameters extraParameters, LogLine logLine,
                        Deliver deliver);
    static void _Log(std::string_view line);
};
