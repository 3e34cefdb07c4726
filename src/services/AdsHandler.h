// AdsHandler: the static facade between the game and the one ad source; it forwards show
// requests and turns the source's callbacks, on whatever thread they come, into its own
// events on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/services/IAdsSource.h"

class AdsHandler {
public:
    static constexpr std::string_view LogProviderName = "AdsHandler";
    static constexpr std::string_view LogPrefix = "[AdsHandler]";

    // An event of the facade. Adding and removing are safe from any thread; a raise calls the
    // handlers that were subscribed when the source's callback came, on the main thread.
    template <class... Args>
    class Event {
    public:
        using Handler = std::function<void(Args...)>;
        using SubscriptionId = std::uint64_t;
        using Snapshot = std::shared_ptr<const std::vector<Handler>>;

        SubscriptionId Add(Handler handler);
        bool Remove(SubscriptionId id);
        bool Empty() const;
        // The handlers subscribed now; none when there are none.
        Snapshot Take() const;
        void Clear();

    private:
        mutable std::mutex _mutex;
        std::vector<std::pair<SubscriptionId, Handler>> _handlers;
        mutable Snapshot _snapshot;  // rebuilt after a change, shared by the raises that took it
        SubscriptionId _nextId = 1;
    };

    // Info line through the "AdsHandler" provider for each operation and callback.
    static inline std::atomic<bool> LogsEnabled{false};

    static Event<const std::string& /*placementId*/, bool /*isRewarded*/> OnAdStarted;
    static Event<const std::string& /*placementId*/> OnAdEnded;
    static Event<const std::string& /*placementId*/> OnRewardVideoCompleted;
    static Event<const std::string& /*placementId*/, const std::string& /*error*/> OnRewardVideoFailed;
    static Event<> OnBannerRequested;
    static Event<> OnBannerHidden;

    // Registers the facade's log provider, keeps the source, subscribes to its callbacks and
    // initialises it. A second call leaves the earlier source's callbacks first.
    static void Init(std::shared_ptr<IAdsSource> adSource);

    static bool WasInitialized();
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialReady();

    // Forwarded without an availability check of their own; nothing without a source.
    static void ShowRewardedVideo(std::string_view placementId);
    static void ShowInterstitial(std::string_view placementId);
    // Forwarded; then OnBannerRequested or OnBannerHidden through the dispatcher.
    static void ShowBanner();
    static void HideBanner();

    // No source, no handlers, logs off.
    static void ResetForTests();

private:
    static void _OnAdStarted(const std::string& placementId, bool isRewarded);
    static void _OnAdEnded(const std::string& placementId);
    static void _OnRewardVideoCompleted(const std::string& placementId);
    static void _OnRewardVideoFailed(const std::string& placementId, const std::string& error);

    static void _LogInfo(std::string_view format, const std::string& first = {}, const std::string& second = {});
    static void _EnsureLogger(bool replace);
    static void _Unsubscribe();
    // One dispatcher task that calls the given handlers.
    static void _Raise(std::function<void()> raise);

    static inline std::shared_ptr<IAdsSource> _adSource;
    static inline std::uint64_t _startedId = 0;
    static inline std::uint64_t _endedId = 0;
    static inline std::uint64_t _completedId = 0;
    static inline std::uint64_t _failedId = 0;
};

template <class... Args>
typename AdsHandler::Event<Args...>::SubscriptionId AdsHandler::Event<Args...>::Add(Handler handler) {
    if (!handler) return 0;
    std::lock_guard lock(_mutex);
    const SubscriptionId id = _nextId++;
    _handlers.emplace_back(id, std::move(handler));
    _snapshot.reset();
    return id;
}

template <class... Args>
bool AdsHandler::Event<Args...>::Remove(SubscriptionId id) {
    std::lock_guard lock(_mutex);
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
        if (it->first == id) {
            _handlers.erase(it);
            _snapshot.reset();
            return true;
        }
    }
    return false;
}

template <class... Args>
bool AdsHandler::Event<Args...>::Empty() const {
    std::lock_guard lock(_mutex);
    return _handlers.empty();
}

template <class... Args>
typename AdsHandler::Event<Args...>::Snapshot AdsHandler::Event<Args...>::Take() const {
    std::lock_guard lock(_mutex);
    if (_handlers.empty()) return nullptr;
    if (!_snapshot) {
        auto list = std::make_shared<std::vector<Handler>>();
        list->reserve(_handlers.size());
        for (const auto& entry : _handlers) list->push_back(entry.second);
        _snapshot = std::move(list);
    }
    return _snapshot;
}

template <class... Args>
void AdsHandler::Event<Args...>::Clear() {
    std::lock_guard lock(_mutex);
    _handlers.clear();
    _snapshot.reset();
}
