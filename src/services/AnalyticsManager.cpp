// The analytics hub: provider registry, initialisation, the buffer of early events and the
// fan-out of every report to the providers.
#include "src/services/AnalyticsManager.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/text/Text.h"
#include "src/services/OneShotHandlers.h"

namespace {

using ProviderPtr = std::shared_ptr<IAnalyticsProvider>;

struct HubState {
    std::recursive_mutex mutex;
    std::vector<ProviderPtr> providers;  // registration order is delivery order
    bool initStarted = false;
    bool inited = false;
    int waiting = 0;                         // provider tasks Init still waits for
    std::vector<std::function<void()>> buffered;
    OneShotHandlers onInit;
    // Bumped by ResetForTests so that continuations of an earlier run find nothing to do.
    std::uint64_t generation = 1;
};

HubState& State() {
    static HubState state;
    return state;
}

std::string Bool(bool value) { return value ? "True" : "False"; }

std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return "A task was canceled.";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ProviderKeyOf(const IAnalyticsProvider& provider) {
    try {
        return provider.ProviderKey();
    } catch (...) {
        return {};
    }
}

bool HasKey(const HubState& state, const std::string& key) {
    for (const ProviderPtr& provider : state.providers) {
        if (provider->ProviderKey() == key) return true;
    }
    return false;
}

// A provider whose Init throws counts as one whose task failed.
engine::Task<> StartInit(IAnalyticsProvider& provider) {
    try {
        return provider.Init();
    } catch (...) {
        engine::TaskSource<> failed;
        failed.TrySetException(std::current_exception());
        return failed.GetTask();
    }
}

std::string Fill(std::string_view format, const auto&... args) {
    return engine::Text::Format(engine::CultureInfo::Invariant(), format, args...);
}

void LogAlways(std::string_view line) {
    engine::Console::Error(std::string(AnalyticsManager::LogPrefix) + std::string(line));
}

// With the lock held: raises OnInit once, then replays the buffer this one time.
void CompleteInit(HubState& state) {
    if (engine::App::IsQuitting()) return;
    state.inited = true;
    for (auto& handler : state.onInit.TakeAll()) handler();
    auto buffered = std::move(state.buffered);
    state.buffered.clear();
    for (auto& replay : buffered) replay();
}

// A failed start-up init is logged and the provider kept, as for one registered later.
void CheckStartupTask(const ProviderPtr& provider, const engine::Task<>& task) {
    if (task.IsCompletedSuccessfully()) return;
    LogAlways(Fill(AnalyticsManager::ProviderInitErrorMessage, ProviderKeyOf(*provider), ErrorText(task.Exception())));
}

// With the lock held: makes the provider part of the wait of Init. A task that has already
// ended is not waited for, so that Init completes inside the call when every task had ended.
void WaitFor(HubState& state, const ProviderPtr& provider) {
    engine::Task<> task = StartInit(*provider);
    if (task.IsCompleted()) {
        CheckStartupTask(provider, task);
        return;
    }
    ++state.waiting;
    task.ContinueWith([provider, generation = state.generation](const engine::Task<>& ended) {
        HubState& current = State();
        std::lock_guard lock(current.mutex);
        if (current.generation != generation || current.inited) return;
        CheckStartupTask(provider, ended);
        if (--current.waiting == 0) CompleteInit(current);
    });
}

}  // namespace

const AnalyticsManager::InitEvent AnalyticsManager::OnInit{};

AnalyticsManager::InitEvent::SubscriptionId AnalyticsManager::InitEvent::Add(Handler handler) const {
    if (!handler) return 0;
    HubState& state = State();
    std::unique_lock lock(state.mutex);
    if (state.inited) {
        handler();
        return 0;
    }
    return state.onInit.Keep(std::move(handler));
}

bool AnalyticsManager::InitEvent::Remove(SubscriptionId id) const {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.onInit.Remove(id);
}

void AnalyticsManager::RegisterProvider(std::shared_ptr<IAnalyticsProvider> newProvider) {
    if (!newProvider) return;
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string key = newProvider->ProviderKey();
    if (HasKey(state, key)) return;

    if (!state.inited) {
        state.providers.push_back(newProvider);
        if (ShowLogs) _Log(Fill(ProviderRegisteredMessage, key));
        // A provider that arrives while Init waits is waited for too, so none is used unready.
        if (state.initStarted) WaitFor(state, newProvider);
        return;
    }

    auto append = [newProvider, key, generation = state.generation](const engine::Task<>& task) {
        HubState& current = State();
        std::lock_guard innerLock(current.mutex);
        if (current.generation != generation) return;
        if (!task.IsCompletedSuccessfully() && ShowLogs) {
            _Log(Fill(NewProviderInitErrorMessage, ErrorText(task.Exception())));
        }
        if (engine::App::IsQuitting()) return;
        // Another provider with this key may have been appended while this one started.
        if (HasKey(current, key)) return;
        current.providers.push_back(newProvider);
        if (ShowLogs) _Log(Fill(ProviderRegisteredMessage, key));
    };
    engine::Task<> task = StartInit(*newProvider);
    if (task.IsCompleted()) {
        append(task);
    } else {
        task.ContinueWith(std::move(append));
    }
}

void AnalyticsManager::UnregisterProvider(const std::shared_ptr<IAnalyticsProvider>& providerToRemove) {
    if (!providerToRemove) return;
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string key = providerToRemove->ProviderKey();
    for (auto it = state.providers.begin(); it != state.providers.end(); ++it) {
        if ((*it)->ProviderKey() == key) {
            state.providers.erase(it);
            if (ShowLogs) _Log(Fill(ProviderRemovedMessage, key));
            return;
        }
    }
}

void AnalyticsManager::Init() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.initStarted) return;
    state.initStarted = true;
    // Counted as one more until every task is started, so none can complete the wait early.
    ++state.waiting;
    const std::vector<ProviderPtr> providers = state.providers;
    for (const ProviderPtr& provider : providers) WaitFor(state, provider);
    if (--state.waiting == 0) CompleteInit(state);
}

bool AnalyticsManager::IsInitialized() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.inited;
}

std::size_t AnalyticsManager::ProviderCount() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.providers.size();
}

void AnalyticsManager::SetUserId(std::string_view userId) {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string id(userId);
    const std::vector<ProviderPtr> providers = state.providers;
    for (const ProviderPtr& provider : providers) {
        try {
            provider->SetUserId(id);
        } catch (...) {
            LogAlways(Fill(ProviderEventErrorMessage, ProviderKeyOf(*provider), "SetUserId",
                           ErrorText(std::current_exception())));
        }
    }
}

void AnalyticsManager::_Report(std::string_view eventName, bool filtered, Parameters extraParameters,
                               LogLine logLine, Deliver deliver) {
    if (filtered && OnlyImportant) return;
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.inited) {
        // The replay goes through this same path again, so the filter applies once more then.
        state.buffered.emplace_back([eventName, filtered, extra = std::move(extraParameters),
                                     logLine = std::move(logLine), deliver = std::move(deliver)]() mutable {
            _Report(eventName, filtered, std::move(extra), std::move(logLine), std::move(deliver));
        });
        return;
    }
    if (ShowLogs) _Log(logLine());
    const AnalyticsParameters shared = extraParameters ? std::move(*extraParameters) : AnalyticsParameters{};
    // A copy of the list, so that a provider may register or remove providers while it receives.
    const std::vector<ProviderPtr> providers = state.providers;
    for (const ProviderPtr& provider : providers) {
        try {
            deliver(*provider, AnalyticsParameters(shared));
        } catch (...) {
            LogAlways(Fill(ProviderEventErrorMessage, ProviderKeyOf(*provider), eventName,
                           ErrorText(std::current_exception())));
        }
    }
}

void AnalyticsManager::_Log(std::string_view line) {
    engine::Console::Log(std::string(LogPrefix) + std::string(line));
}

void AnalyticsManager::GameLoaded(Parameters extraParameters) {
    _Report("GameLoaded", false, std::move(extraParameters), [] { return std::string("GameLoaded Event fired"); },
            [](IAnalyticsProvider& provider, AnalyticsParameters extra) { provider.GameLoaded(std::move(extra)); });
}

void AnalyticsManager::OpenedFromNotification(Parameters extraParameters) {
    _Report(
        "OpenedFromNotification", false, std::move(extraParameters),
        [] { return std::string("OpenedFromNotification Event fired"); },
        [](IAnalyticsProvider& provider, AnalyticsParameters extra) { provider.OpenedFromNotification(std::move(extra)); });
}

void AnalyticsManager::OnNotification(std::string_view notificationId, Parameters extraParameters) {
    _Report(
        "OnNotification", false, std::move(extraParameters),
        [id = std::string(notificationId)] { return Fill("OnNotification Event fired ({0})", id); },
        [id = std::string(notificationId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.OnNotification(id, std::move(extra));
        });
}

void AnalyticsManager::ChangedSettings(std::string_view settingType, std::string_view settingValue,
                                       Parameters extraParameters) {
    _Report(
        "ChangedSettings", true, std::move(extraParameters),
        [type = std::string(settingType), value = std::string(settingValue)] {
            return Fill("ChangedSettings Event fired ({0}: {1})", type, value);
        },
        [type = std::string(settingType), value = std::string(settingValue)](IAnalyticsProvider& provider,
                                                                             AnalyticsParameters extra) {
            provider.ChangedSettings(type, value, std::move(extra));
        });
}

void AnalyticsManager::ScreenView(std::string_view screenId, bool isOpen, Parameters extraParameters) {
    _Report(
        "ScreenView", true, std::move(extraParameters),
        [id = std::string(screenId), isOpen] { return Fill("OpenScreen Event fired ({0}: {1})", id, Bool(isOpen)); },
        [id = std::string(screenId), isOpen](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.ScreenView(id, isOpen, std::move(extra));
        });
}

void AnalyticsManager::LevelStarted(std::int32_t level, Parameters extraParameters) {
    _Report(
        "LevelStarted", false, std::move(extraParameters), [level] { return Fill("LevelStarted Event fired ({0})", level); },
        [level](IAnalyticsProvider& provider, AnalyticsParameters extra) { provider.LevelStarted(level, std::move(extra)); });
}

void AnalyticsManager::LevelFailed(std::int32_t level, std::string_view reason, Parameters extraParameters) {
    _Report(
        "LevelFailed", false, std::move(extraParameters),
        [level, why = std::string(reason)] { return Fill("LevelFailed Event fired ({0}: {1})", level, why); },
        [level, why = std::string(reason)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.LevelFailed(level, why, std::move(extra));
        });
}

void AnalyticsManager::LevelCompleted(std::int32_t level, std::string_view reason, Parameters extraParameters) {
    _Report(
        "LevelCompleted", false, std::move(extraParameters),
        [level, why = std::string(reason)] { return Fill("LevelCompleted Event fired ({0}: {1})", level, why); },
        [level, why = std::string(reason)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.LevelCompleted(level, why, std::move(extra));
        });
}

void AnalyticsManager::StageStarted(std::int32_t level, std::int32_t stage, Parameters extraParameters) {
    _Report(
        "StageStarted", false, std::move(extraParameters),
        [level, stage] { return Fill("StageStarted Event fired ({0}, {1})", level, stage); },
        [level, stage](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.StageStarted(level, stage, std::move(extra));
        });
}

void AnalyticsManager::StageFailed(std::int32_t level, std::int32_t stage, std::string_view reason,
                                   Parameters extraParameters) {
    _Report(
        "StageFailed", false, std::move(extraParameters),
        [level, stage, why = std::string(reason)] {
            return Fill("StageFailed Event fired ({0}, {1}: {2})", level, stage, why);
        },
        [level, stage, why = std::string(reason)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.StageFailed(level, stage, why, std::move(extra));
        });
}

void AnalyticsManager::StageCompleted(std::int32_t level, std::int32_t stage, std::string_view reason,
                                      Parameters extraParameters) {
    _Report(
        "StageCompleted", false, std::move(extraParameters),
        [level, stage, why = std::string(reason)] {
            return Fill("StageCompleted Event fired ({0}, {1}: {2})", level, stage, why);
        },
        [level, stage, why = std::string(reason)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.StageCompleted(level, stage, why, std::move(extra));
        });
}

void AnalyticsManager::ChallengeCompleted(std::string_view challengeId, Parameters extraParameters) {
    _Report(
        "ChallengeCompleted", true, std::move(extraParameters),
        [id = std::string(challengeId)] { return Fill("ChallengeCompleted Event fired ({0})", id); },
        [id = std::string(challengeId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.ChallengeCompleted(id, std::move(extra));
        });
}

void AnalyticsManager::ResourceChanged(std::string_view resource, std::int32_t amountChanged, std::string_view context,
                                       Parameters extraParameters) {
    _Report(
        "ResourceChanged", true, std::move(extraParameters),
        [what = std::string(resource), amountChanged, where = std::string(context)] {
            return Fill("ResourceChanged Event fired ({0} | {1} | {2})", what, amountChanged, where);
        },
        [what = std::string(resource), amountChanged, where = std::string(context)](IAnalyticsProvider& provider,
                                                                                    AnalyticsParameters extra) {
            provider.ResourceChanged(what, amountChanged, where, std::move(extra));
        });
}

void AnalyticsManager::ItemChanged(std::string_view itemId, std::int32_t amount, std::string_view context,
                                   Parameters extraParameters) {
    _Report(
        "ItemChanged", true, std::move(extraParameters),
        [what = std::string(itemId), amount, where = std::string(context)] {
            return Fill("ItemChanged Event fired ({0} | {1} | {2})", what, amount, where);
        },
        [what = std::string(itemId), amount, where = std::string(context)](IAnalyticsProvider& provider,
                                                                          AnalyticsParameters extra) {
            provider.ItemChanged(what, amount, where, std::move(extra));
        });
}

void AnalyticsManager::RewardedOffered(std::string_view placementId, Parameters extraParameters) {
    _Report(
        "RewardedOffered", false, std::move(extraParameters),
        [id = std::string(placementId)] { return Fill("RewardedOffered Event fired ({0})", id); },
        [id = std::string(placementId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.RewardedOffered(id, std::move(extra));
        });
}

void AnalyticsManager::RewardedTriggered(std::string_view placementId, Parameters extraParameters) {
    _Report(
        "RewardedTriggered", false, std::move(extraParameters),
        [id = std::string(placementId)] { return Fill("RewardedTriggered Event fired ({0})", id); },
        [id = std::string(placementId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.RewardedTriggered(id, std::move(extra));
        });
}

void AnalyticsManager::RewardedFinished(std::string_view placementId, bool result, Parameters extraParameters) {
    _Report(
        "RewardedFinished", false, std::move(extraParameters),
        [id = std::string(placementId), result] {
            return Fill("RewardedFinished Event fired ({0} | {1})", id, Bool(result));
        },
        [id = std::string(placementId), result](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.RewardedFinished(id, result, std::move(extra));
        });
}

void AnalyticsManager::InterstitialTriggered(std::string_view placementId, Parameters extraParameters) {
    _Report(
        "InterstitialTriggered", false, std::move(extraParameters),
        [id = std::string(placementId)] { return Fill("InterstitialTriggered Event fired ({0})", id); },
        [id = std::string(placementId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.InterstitialTriggered(id, std::move(extra));
        });
}

void AnalyticsManager::Custom(std::string_view eventName, Parameters data) {
    _Report(
        "Custom", false, std::move(data), [name = std::string(eventName)] { return Fill("Custom Event fired ({0})", name); },
        [name = std::string(eventName)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.Custom(name, std::move(extra));
        });
}

void AnalyticsManager::ResetForTests() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    state.providers.clear();
    state.initStarted = false;
    state.inited = false;
    state.waiting = 0;
    state.buffered.clear();
    state.onInit.Clear();
    ++state.generation;
    ShowLogs = false;
    OnlyImportant = false;
}
