// The analytics hub: provider registry, initialisation, the buffer of early events and the
// fan-out of every report to the providers.
#include "src/services/AnalyticsManager.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Console.h"
#include "engine/text/Text.h"
#include "src/services/OneShotHandlers.h"

namespace {

using ProviderPtr = std::shared_ptr<IAnalyticsProvider>;
using Action = std::function<void()>;

// One entry of the provider list. The shared pointer makes each copy of an entry a co-owner, so a
// delivery walking a copied list keeps its providers alive even when one is unregistered
// meanwhile.
struct Registered {
    std::string key;  // read once at registration, so that no provider code runs under the lock
    ProviderPtr provider;
};

// The lock guards these lists only: it is never held while a provider, a handler or a log line
// runs, so that any of them may wait for a thread of its own that reports meanwhile.
struct HubState {
    std::mutex mutex;
    // Keys are unique here: both places that append test HasKey under the same lock first.
    std::vector<Registered> providers;  // registration order is delivery order
    // Set by the first Init call and cleared by ResetForTests alone, so a later Init returns at
    // once.
    bool initStarted = false;
    bool completing = false;            // the wait of Init has ended; the completion is on its way
    // Decides the path of a report (buffered or delivered), of an OnInit handler (kept or run at
    // once) and of a new provider (listed at once, or after its own Init has ended).
    bool inited = false;
    // Init adds one for each listed provider plus one hold of its own. With two providers it goes
    // from 0 to 3, and reaching 0 again starts the completion.
    int waiting = 0;                    // provider tasks Init still waits for
    // Reports made before inited is set, in call order. Each entry calls _Report again when
    // replayed.
    std::vector<Action> buffered;
    OneShotHandlers onInit;
    // One thread at a time delivers: the deliverer. A report it raises itself (from inside a
    // provider or a handler) goes out at once; one from another thread meanwhile waits here
    // and the deliverer sends it, in arrival order, before it lets go.
    std::thread::id deliverer;
    std::deque<Action> queued;
    // Bumped by ResetForTests so that continuations of an earlier run find nothing to do.
    std::uint64_t generation = 1;
};

// A function-local static is built on first use and under the language's own guard, so a call made
// during the start-up of another static object, or from several threads at once, finds it ready.
HubState& State() {
    static HubState state;
    return state;
}

// Spells a flag for the log lines, for example "OpenScreen Event fired (shop: True)". The
// providers receive the bool itself.
std::string Bool(bool value) { return value ? "True" : "False"; }

// Turns the outcome of a task, or an exception just caught, into text for a log line. A null
// pointer means the task did not succeed yet holds no exception, which is reported as a
// cancellation.
std::string ErrorText(const std::exception_ptr& error) {
    if (!error) return "A task was canceled.";
    try {
        // An exception_ptr gives no access to what it holds, so it is rethrown here to let the
        // handlers below sort it by type.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

// Used while a failure is being logged, where a second exception from the provider would stop the
// wait from being counted down. A key that cannot be read is logged as empty.
std::string ProviderKeyOf(const IAnalyticsProvider& provider) {
    try {
        return provider.ProviderKey();
    } catch (...) {
        return {};
    }
}

// The caller must hold state.mutex, since this walks the live list and takes no lock itself.
bool HasKey(const HubState& state, const std::string& key) {
    for (const Registered& registered : state.providers) {
        if (registered.key == key) return true;
    }
    return false;
}

// Takes the lock itself, so it must not be called with the lock held: std::mutex is not recursive.
// The copy lets the caller run provider code with the lock released.
std::vector<Registered> Providers() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.providers;
}

// A provider whose Init throws counts as one whose task failed.
engine::Task<> StartInit(IAnalyticsProvider& provider) {
    try {
        return provider.Init();
    } catch (...) {
        // The exception is wrapped in an already failed task, so callers need one path for both
        // kinds of failure and the wait is still counted down.
        engine::TaskSource<> failed;
        failed.TrySetException(std::current_exception());
        return failed.GetTask();
    }
}

// The invariant culture keeps the log text the same whatever the language settings of the device
// are.
std::string Fill(std::string_view format, const auto&... args) {
    return engine::Text::Format(engine::CultureInfo::Invariant(), format, args...);
}

// Goes to the error output and ignores ShowLogs, unlike _Log, which its callers here run only
// while ShowLogs is set.
void LogAlways(std::string_view line) {
    engine::Console::Error(std::string(AnalyticsManager::LogPrefix) + std::string(line));
}

// Runs the action as the deliverer, or leaves it to the thread that delivers now (see HubState).
void DeliverInTurn(Action action) {
    HubState& state = State();
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard lock(state.mutex);
        // Must be tested in the same locked section as the push and the claim of the role, or two
        // threads could both become the deliverer.
        if (state.deliverer != self) {
            state.queued.push_back(std::move(action));
            if (state.deliverer != std::thread::id{}) return;
            state.deliverer = self;
            // A moved-from std::function is left in an unspecified state. Emptying it makes the
            // test below reliable: a non-empty action there can only be the nested case.
            action = nullptr;
        }
    }
    if (action) {
        action();  // raised from inside a delivery on this thread
        return;
    }
    // Whatever an action throws, the hub is not left with a deliverer that is gone.
    struct Release {
        HubState& state;
        ~Release() {
            std::lock_guard lock(state.mutex);
            state.deliverer = std::thread::id{};
        }
    } release{state};
    for (;;) {
        Action next;
        {
            std::lock_guard lock(state.mutex);
            if (state.queued.empty()) return;
            // The action is taken out under the lock but run after the lock is released, because
            // it will usually lock the hub again, for example through Providers.
            next = std::move(state.queued.front());
            state.queued.pop_front();
        }
        next();
    }
}

// Raises OnInit once, then replays the buffer this one time. Delivered like a report, so that
// a report from another thread cannot overtake the buffered ones.
void CompleteInit(std::uint64_t generation) {
    DeliverInTurn([generation] {
        HubState& state = State();
        std::vector<Action> handlers;
        std::vector<Action> buffered;
        {
            std::lock_guard lock(state.mutex);
            // The generation is compared when the action runs, not when it is queued, since a
            // reset may come in between. The inited test keeps the handlers and the buffer from
            // being run a second time.
            if (state.generation != generation || state.inited) return;
            // Leaves before inited is set, so while the app quits no handler runs and nothing is
            // replayed.
            if (engine::App::IsQuitting()) return;
            // Must precede the replay: a replayed action calls _Report, which would put it back
            // into the buffer while inited is still false. It is set under the lock that _Report
            // takes to append, so no report can slip into the buffer after it was taken.
            state.inited = true;
            handlers = state.onInit.TakeAll();
            buffered = std::move(state.buffered);
            // Move assignment leaves the source vector valid but with unspecified contents, so it
            // is emptied explicitly.
            state.buffered.clear();
        }
        // Handlers run before the replay. A report raised by a handler is nested in this delivery
        // and therefore reaches the providers ahead of the buffered ones.
        for (auto& handler : handlers) handler();
        for (auto& replay : buffered) replay();
    });
}

// A failed start-up init is logged and the provider kept, as for one registered later.
void CheckStartupTask(const ProviderPtr& provider, const engine::Task<>& task) {
    if (task.IsCompletedSuccessfully()) return;
    LogAlways(Fill(AnalyticsManager::ProviderInitErrorMessage, ProviderKeyOf(*provider), ErrorText(task.Exception())));
}

// One task of the wait of Init has ended (or, for the hold of Init itself, every task has
// been started); the last one completes the initialisation.
void EndOneWait(std::uint64_t generation) {
    HubState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // A continuation from before a reset must not count down the wait of the new run, hence
        // the generation test next to the decrement.
        if (state.generation != generation || state.completing) return;
        // Traced with two providers whose tasks end at once: 3 becomes 2, then 1, and the closing
        // call in Init brings it to 0 and completes. With no providers the count goes from 1 to 0
        // inside Init.
        if (--state.waiting != 0) return;
        state.completing = true;
    }
    CompleteInit(generation);
}

// The provider's task, already counted in the wait. A task that has already ended is not
// waited for, so that Init completes inside the call when every task had ended.
void WaitFor(const ProviderPtr& provider, std::uint64_t generation) {
    engine::Task<> task = StartInit(*provider);
    if (task.IsCompleted()) {
        CheckStartupTask(provider, task);
        EndOneWait(generation);
        return;
    }
    // The captured shared pointer keeps the provider alive until its task has ended, even if it
    // was unregistered in the meantime.
    task.ContinueWith([provider, generation](const engine::Task<>& ended) {
        {
            HubState& current = State();
            std::lock_guard lock(current.mutex);
            // Tested here as well as in EndOneWait, so that a task left over from before a reset
            // does not log its failure into the new run.
            if (current.generation != generation || current.completing) return;
        }
        CheckStartupTask(provider, ended);
        EndOneWait(generation);
    });
}

}  // namespace

const AnalyticsManager::InitEvent AnalyticsManager::OnInit{};

// Before the completion the handler is stored and an id for Remove is returned. Afterwards it runs
// inside this call, on the calling thread, and 0 is returned because nothing was stored. An empty
// handler also gives 0.
AnalyticsManager::InitEvent::SubscriptionId AnalyticsManager::InitEvent::Add(Handler handler) const {
    if (!handler) return 0;
    HubState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // The test and the storing share one locked section; otherwise the completion could take
        // the handlers in between and this one would be left behind. The call itself comes after
        // the lock is released, so the handler may use the hub.
        if (!state.inited) return state.onInit.Keep(std::move(handler));
    }
    handler();
    return 0;
}

// Handlers that the completion has already moved out of the hub are beyond reach here and can
// still run.
bool AnalyticsManager::InitEvent::Remove(SubscriptionId id) const {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.onInit.Remove(id);
}

// A null provider or an already listed key is ignored without a log line. Before the completion
// the provider is listed at once; after it, the provider is listed when its own Init has ended, so
// reports made in between do not reach it.
void AnalyticsManager::RegisterProvider(std::shared_ptr<IAnalyticsProvider> newProvider) {
    if (!newProvider) return;
    HubState& state = State();
    // Read before the lock is taken, as this is provider code. An exception from it goes to the
    // caller, with nothing registered yet.
    const std::string key = newProvider->ProviderKey();
    std::uint64_t generation = 0;
    bool inited = false;
    bool waitNow = false;
    {
        std::lock_guard lock(state.mutex);
        if (HasKey(state, key)) return;
        // Remembered so that a continuation running after ResetForTests can tell that its run is
        // over.
        generation = state.generation;
        inited = state.inited;
        if (!inited) {
            state.providers.push_back({key, newProvider});
            // A provider that arrives while Init waits is waited for too, so none is used unready.
            waitNow = state.initStarted && !state.completing;
            // Raised under the same lock that showed the wait to be open, so the count cannot
            // reach zero before this provider is included.
            if (waitNow) ++state.waiting;
        }
    }
    if (!inited) {
        if (ShowLogs) _Log(Fill(ProviderRegisteredMessage, key));
        if (waitNow) WaitFor(newProvider, generation);
        return;
    }

    // Runs when the late provider's task has ended. A failed task is logged, if ShowLogs is set,
    // but does not stop the provider from being listed.
    auto append = [newProvider, key, generation](const engine::Task<>& task) {
        if (!task.IsCompletedSuccessfully() && ShowLogs) {
            _Log(Fill(NewProviderInitErrorMessage, ErrorText(task.Exception())));
        }
        if (engine::App::IsQuitting()) return;
        {
            HubState& current = State();
            std::lock_guard innerLock(current.mutex);
            // Without this test, a slow Init begun before a reset would add its provider to the
            // list of the next run.
            if (current.generation != generation) return;
            // Another provider with this key may have been appended while this one started.
            if (HasKey(current, key)) return;
            current.providers.push_back({key, newProvider});
        }
        if (ShowLogs) _Log(Fill(ProviderRegisteredMessage, key));
    };
    engine::Task<> task = StartInit(*newProvider);
    // A task that has already ended is handled inside the call, so the next report from this
    // thread reaches the new provider.
    if (task.IsCompleted()) {
        append(task);
    } else {
        task.ContinueWith(std::move(append));
    }
}

// The match is by key, not by object: a different instance with the same key removes the listed
// one. A delivery already walking its copy of the list still reaches the removed provider.
void AnalyticsManager::UnregisterProvider(const std::shared_ptr<IAnalyticsProvider>& providerToRemove) {
    if (!providerToRemove) return;
    HubState& state = State();
    const std::string key = providerToRemove->ProviderKey();
    {
        std::lock_guard lock(state.mutex);
        auto found = std::find_if(state.providers.begin(), state.providers.end(),
                                  [&](const Registered& registered) { return registered.key == key; });
        if (found == state.providers.end()) return;
        // erase keeps the remaining entries in order, and with them the delivery order.
        state.providers.erase(found);
    }
    if (ShowLogs) _Log(Fill(ProviderRemovedMessage, key));
}

// Starts the providers listed so far and returns without blocking on their tasks. The completion
// runs inside this call if those tasks have ended by then, otherwise from the continuation of the
// last one.
void AnalyticsManager::Init() {
    HubState& state = State();
    std::vector<Registered> providers;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state.mutex);
        if (state.initStarted) return;
        state.initStarted = true;
        // The copy is made in the same locked section that sets initStarted. A provider registered
        // earlier is thus started from this copy, and a later one sees initStarted and starts
        // itself, so none is started twice.
        providers = state.providers;
        generation = state.generation;
        // One more than the tasks until every task is started, so none can complete the wait early.
        state.waiting += static_cast<int>(providers.size()) + 1;
    }
    for (const Registered& registered : providers) WaitFor(registered.provider, generation);
    // Gives up the extra hold counted above. Without this call the count would stop at 1 and the
    // completion would not come.
    EndOneWait(generation);
}

// Turns true just before the OnInit handlers run, so a handler that asks already gets true.
bool AnalyticsManager::IsInitialized() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.inited;
}

// A provider registered after the completion is counted once its Init has ended, not from the
// moment of the call.
std::size_t AnalyticsManager::ProviderCount() {
    HubState& state = State();
    std::lock_guard lock(state.mutex);
    return state.providers.size();
}

// Unlike a report, this does not wait for the completion: the id goes to the providers listed when
// its turn comes. It is not stored, so a provider listed later does not get it from here.
void AnalyticsManager::SetUserId(std::string_view userId) {
    // The id is copied because the action may run on another thread after this call has returned,
    // when the caller's view may no longer be valid.
    DeliverInTurn([id = std::string(userId)] {
        for (const Registered& registered : Providers()) {
            // Caught per provider, so that one that throws does not keep the id from those after
            // it.
            try {
                registered.provider->SetUserId(id);
            } catch (...) {
                LogAlways(Fill(ProviderEventErrorMessage, registered.key, "SetUserId", ErrorText(std::current_exception())));
            }
        }
    });
}

// The common path of all reports: drop if filtered, buffer until the completion, then deliver in
// turn. eventName is kept as a view inside stored actions, so it must be a string literal or live
// as long, as the callers below ensure.
void AnalyticsManager::_Report(std::string_view eventName, bool filtered, Parameters extraParameters,
                               LogLine logLine, Deliver deliver) {
    // Tested before buffering, so a report dropped here is gone even if OnlyImportant is cleared
    // before the completion.
    if (filtered && OnlyImportant) return;
    HubState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.inited) {
            // The replay goes through this same path again, so the filter applies once more then.
            state.buffered.emplace_back([eventName, filtered, extra = std::move(extraParameters),
                                         logLine = std::move(logLine), deliver = std::move(deliver)]() mutable {
                _Report(eventName, filtered, std::move(extra), std::move(logLine), std::move(deliver));
            });
            return;
        }
    }
    DeliverInTurn([eventName, extra = std::move(extraParameters), logLine = std::move(logLine),
               deliver = std::move(deliver)]() mutable {
        // Logged at delivery, so the log follows delivery order and a buffered report shows up at
        // its replay. logLine is called only when ShowLogs is set, which saves the formatting
        // otherwise.
        if (ShowLogs) _Log(logLine());
        const AnalyticsParameters shared = extra ? std::move(*extra) : AnalyticsParameters{};
        // A copy of the list, so that a provider may register or remove providers while it receives.
        for (const Registered& registered : Providers()) {
            try {
                // Each provider gets its own copy of the parameters, so one that changes or moves
                // from them does not affect the next.
                deliver(*registered.provider, AnalyticsParameters(shared));
            } catch (...) {
                LogAlways(Fill(ProviderEventErrorMessage, registered.key, eventName, ErrorText(std::current_exception())));
            }
        }
    });
}

void AnalyticsManager::_Log(std::string_view line) {
    engine::Console::Log(std::string(LogPrefix) + std::string(line));
}

// Shows the pattern of the reports below: a name for error lines, a flag that is true when
// OnlyImportant may drop the report, a callback that builds the log line and one that calls a
// single provider.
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

// Both callbacks own a copy of the id, since either may run long after the caller's string is
// gone.
void AnalyticsManager::OnNotification(std::string_view notificationId, Parameters extraParameters) {
    _Report(
        "OnNotification", false, std::move(extraParameters),
        [id = std::string(notificationId)] { return Fill("OnNotification Event fired ({0})", id); },
        [id = std::string(notificationId)](IAnalyticsProvider& provider, AnalyticsParameters extra) {
            provider.OnNotification(id, std::move(extra));
        });
}

// Passes true as the filter flag, so this report is dropped while OnlyImportant is set.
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

// The log line says OpenScreen for closing too, with False as the second value, while a provider
// error is logged under ScreenView.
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

// For level 3 and the reason "time" the log reads "LevelFailed Event fired (3: time)".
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

// The level comes before the stage in both callbacks: level 3, stage 2 and "time" give "(3, 2:
// time)". Both are plain integers, so a swap would still compile.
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

// The amount is passed on with its sign: "coins", -50 and "shop" are logged as "(coins | -50 |
// shop)". Dropped while OnlyImportant is set.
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

// Not filtered, whatever the result is; a false result is logged as "(id | False)".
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

// The caller's name travels as an owned copy in the callbacks. The name given to _Report stays the
// literal "Custom", because that one is kept as a view; provider errors are therefore logged under
// "Custom".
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
    state.completing = false;
    state.inited = false;
    state.queued.clear();
    state.waiting = 0;
    state.buffered.clear();
    state.onInit.Clear();
    // Continuations carry the old number: after a reset from 1 to 2, a task started under 1 finds
    // a mismatch and neither counts down the wait nor lists its provider.
    ++state.generation;
    ShowLogs = false;
    OnlyImportant = false;
}
