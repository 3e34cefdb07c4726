// The ads facade: the source's installation, forwarded requests, and the hand-over of every
// source callback to the main thread after its breadcrumb and analytics report.
#include "src/services/AdsHandler.h"

#include "engine/core/Component.h"
#include "src/core/Breadcrumbs.h"
#include "src/core/ConsoleExtendedLogProvider.h"
#include "src/core/Dispatcher.h"
#include "src/core/Logger.h"
#include "src/services/AnalyticsManager.h"

AdsHandler::Event<const std::string&, bool> AdsHandler::OnAdStarted;
AdsHandler::Event<const std::string&> AdsHandler::OnAdEnded;
AdsHandler::Event<const std::string&> AdsHandler::OnRewardVideoCompleted;
AdsHandler::Event<const std::string&, const std::string&> AdsHandler::OnRewardVideoFailed;
AdsHandler::Event<> AdsHandler::OnBannerRequested;
AdsHandler::Event<> AdsHandler::OnBannerHidden;

namespace {
std::string Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

// The breadcrumb reads the source's type name before the pointer is moved away. A null source is
// accepted: it detaches the earlier one and leaves the facade without a source, so later show
// requests are still recorded but forwarded to nobody.
void AdsHandler::Init(std::shared_ptr<IAdsSource> adSource) {
    _EnsureLogger(true);
    Breadcrumbs::Breadcrumb(
        {}, Breadcrumbs::ExtraData{
                {"Handler", adSource ? engine::detail::ShortTypeName(typeid(*adSource)) : std::string()}});
    // Must come before the assignment, because the stored ids belong to the source that is still
    // held here.
    _Unsubscribe();
    _adSource = std::move(adSource);
    if (!_adSource) return;
    // The four subscriptions are made before the source's Init, so a callback raised during
    // initialisation already finds its handler. The ids are kept for _Unsubscribe.
    _startedId = _adSource->OnAdStarted().Add(&AdsHandler::_OnAdStarted);
    _endedId = _adSource->OnAdEnded().Add(&AdsHandler::_OnAdEnded);
    _completedId = _adSource->OnRewardVideoCompleted().Add(&AdsHandler::_OnRewardVideoCompleted);
    _failedId = _adSource->OnRewardVideoFailed().Add(&AdsHandler::_OnRewardVideoFailed);
    _adSource->Init();
}

bool AdsHandler::WasInitialized() { return _adSource && _adSource->WasInitialized(); }

// WasInitialized also checks for a null source, so the dereference behind && is reached only when
// there is one. Before initialisation the answer is simply false.
bool AdsHandler::IsRewardedVideoAvailable() { return WasInitialized() && _adSource->IsRewardedVideoAvailable(); }

bool AdsHandler::IsInterstitialReady() { return WasInitialized() && _adSource->IsInterstitialReady(); }

void AdsHandler::ShowRewardedVideo(std::string_view placementId) {
    const std::string placement(placementId);
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placement}});
    if (LogsEnabled) _LogInfo("ShowRewardedVideo: PlacementId: {0}", placement);
    // Only the presence of a source is checked. One that has not finished initialising still
    // receives the request, so callers ask IsRewardedVideoAvailable first if that matters.
    if (_adSource) _adSource->ShowRewardedVideo(placement);
}

void AdsHandler::ShowInterstitial(std::string_view placementId) {
    const std::string placement(placementId);
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placement}});
    if (LogsEnabled) _LogInfo("ShowInterstitial: PlacementId: {0}", placement);
    if (_adSource) _adSource->ShowInterstitial(placement);
}

void AdsHandler::ShowBanner() {
    Breadcrumbs::Breadcrumb();
    if (LogsEnabled) _LogInfo("ShowBanner");
    if (!_adSource) return;
    _adSource->ShowBanner();
    // Take returns a shared, unchanging list, or null when nobody is subscribed, in which case no
    // task is queued. The source has been asked before the event is queued. The task calls the
    // handlers of this moment: one added before it runs is not called, and one removed meanwhile
    // still is.
    if (auto handlers = OnBannerRequested.Take()) {
        _Raise([handlers] {
            for (const auto& handler : *handlers) handler();
        });
    }
}

void AdsHandler::HideBanner() {
    // Recorded even without a source, as for the other requests; the event, however, is raised
    // only after a source was asked to hide its banner.
    Breadcrumbs::Breadcrumb();
    if (LogsEnabled) _LogInfo("HideBanner");
    if (!_adSource) return;
    _adSource->HideBanner();
    if (auto handlers = OnBannerHidden.Take()) {
        _Raise([handlers] {
            for (const auto& handler : *handlers) handler();
        });
    }
}

// The callbacks below run on the source's thread. The breadcrumb trail and the analytics hub
// are both safe there; the facade's own events only ever reach their handlers on the main
// thread, through the dispatcher, one task per callback.

void AdsHandler::_OnAdStarted(const std::string& placementId, bool isRewarded) {
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placementId}, {"IsRewarded", isRewarded}});
    if (LogsEnabled) _LogInfo("AdStarted: PlacementId: {0}, IsRewarded: {1}", placementId, Bool(isRewarded));
    // This is the one callback that tells the two kinds of ad apart, so the start of an
    // interstitial is reported here and nowhere else in the facade.
    if (isRewarded) {
        AnalyticsManager::RewardedTriggered(placementId);
    } else {
        AnalyticsManager::InterstitialTriggered(placementId);
    }
    if (auto handlers = OnAdStarted.Take()) {
        // The placement is captured by value: the parameter is a reference that may be gone by the
        // time the dispatcher runs the task on the main thread.
        _Raise([handlers, placementId, isRewarded] {
            for (const auto& handler : *handlers) handler(placementId, isRewarded);
        });
    }
}

// Serves both kinds of ad and sends no analytics report. The outcome of a rewarded ad is reported
// by the completed and failed callbacks instead.
void AdsHandler::_OnAdEnded(const std::string& placementId) {
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placementId}});
    if (LogsEnabled) _LogInfo("AdEnded: PlacementId: {0}", placementId);
    if (auto handlers = OnAdEnded.Take()) {
        _Raise([handlers, placementId] {
            for (const auto& handler : *handlers) handler(placementId);
        });
    }
}

void AdsHandler::_OnRewardVideoCompleted(const std::string& placementId) {
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placementId}});
    if (LogsEnabled) _LogInfo("RewardVideoCompleted: PlacementId: {0}", placementId);
    // The flag is the outcome: true here, false in _OnRewardVideoFailed. It is sent straight from
    // the source's thread, whether or not the facade's event has handlers.
    AnalyticsManager::RewardedFinished(placementId, true);
    if (auto handlers = OnRewardVideoCompleted.Take()) {
        _Raise([handlers, placementId] {
            for (const auto& handler : *handlers) handler(placementId);
        });
    }
}

void AdsHandler::_OnRewardVideoFailed(const std::string& placementId, const std::string& error) {
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"PlacementId", placementId}, {"Error", error}});
    if (LogsEnabled) _LogInfo("RewardVideoFailed: PlacementId: {0}, Error: {1}", placementId, error);
    AnalyticsManager::RewardedFinished(placementId, false);
    if (auto handlers = OnRewardVideoFailed.Take()) {
        // Both texts are copied into the task, for the same lifetime reason as in the other
        // callbacks.
        _Raise([handlers, placementId, error] {
            for (const auto& handler : *handlers) handler(placementId, error);
        });
    }
}

// Every event goes through here with no delay and the same priority, so no handler runs inside the
// source's callback or inside ShowBanner and HideBanner.
void AdsHandler::_Raise(std::function<void()> raise) {
    Dispatcher::Enqueue(std::move(raise), 0.0f, DispatcherTaskPriority::Normal, {});
}

// Both arguments are passed on even when the format uses fewer; an unused one is just an empty
// string. Callers test LogsEnabled first, so no provider is made here while logs are off.
void AdsHandler::_LogInfo(std::string_view format, const std::string& first, const std::string& second) {
    _EnsureLogger(false);
    Logger::LogInfo(LogProviderName, format, nullptr, {first, second});
}

// Init passes true to register a fresh provider each time. _LogInfo passes false and keeps the one
// already registered.
void AdsHandler::_EnsureLogger(bool replace) {
    // Lines logged before Init still need the provider, so it is made on first use too.
    if (!replace && Logger::HasProvider(LogProviderName)) return;
    LogSettings settings;
    settings.Prefix = std::string(LogPrefix);
    settings.Timestamp = true;
    settings.ExceptionFormatting = LogSettings::ExceptionFormattingType::ReThrow;
    Logger::RegisterProvider(LogProviderName, std::make_shared<ConsoleExtendedLogProvider>(std::move(settings)));
}

// Needs _adSource to be still the source that issued the ids, so callers run it before replacing
// or releasing the pointer. Without a source it does nothing.
void AdsHandler::_Unsubscribe() {
    if (!_adSource) return;
    _adSource->OnAdStarted().Remove(_startedId);
    _adSource->OnAdEnded().Remove(_endedId);
    _adSource->OnRewardVideoCompleted().Remove(_completedId);
    _adSource->OnRewardVideoFailed().Remove(_failedId);
    // Cleared so that ids of the old source are never held against the next one, notably when Init
    // is given null and assigns no new ones.
    _startedId = _endedId = _completedId = _failedId = 0;
}

void AdsHandler::ResetForTests() {
    // Has to precede the reset: once the pointer is empty, _Unsubscribe returns at once and the
    // source would keep calling the facade.
    _Unsubscribe();
    _adSource.reset();
    LogsEnabled = false;
    // Clearing drops the subscriptions only. A task already queued owns its own handler list and
    // still calls it when the dispatcher runs it.
    OnAdStarted.Clear();
    OnAdEnded.Clear();
    OnRewardVideoCompleted.Clear();
    OnRewardVideoFailed.Clear();
    OnBannerRequested.Clear();
    OnBannerHidden.Clear();
}
