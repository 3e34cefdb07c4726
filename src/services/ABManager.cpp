// The A/B facade: provider installation, its initialisation over frames and the answers.
#include "src/services/ABManager.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "src/core/Breadcrumbs.h"
#include "src/core/ConsoleExtendedLogProvider.h"
#include "src/core/Dispatcher.h"
#include "src/core/Logger.h"
#include "src/services/OneShotHandlers.h"

namespace {

// Keeps one process-wide A/B provider, starts it and answers parameter queries from it.
// SetProvider comes first, then one of the Init variants, all of which go through InitAsync; a
// successful end sets inited and releases the OnInit handlers. Until then GetParameters logs an
// error and returns default parameters. All of it shares the single FacadeState, whose generation
// number ties each start to the state it began in.
struct FacadeState {
    std::shared_ptr<IABProvider> provider;
    bool inited = false;
    OneShotHandlers onInit;
    // Bumped by ResetForTests so that continuations of an earlier start find nothing to do.
    std::uint64_t generation = 1;
};

// The function-local static is built on first use, so code running during static initialisation
// can reach it too.
FacadeState& State() {
    static FacadeState state;
    return state;
}

std::string ErrorText(const std::exception_ptr& error) {
    // A null pointer stands for a task that ended without an exception, and rethrowing null is not
    // allowed.
    if (!error) return "A task was canceled.";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

const ABManager::InitEvent ABManager::OnInit{};

ABManager::InitEvent::SubscriptionId ABManager::InitEvent::Add(Handler handler) const {
    if (!handler) return 0;
    FacadeState& state = State();
    // After initialisation the handler runs inside this call and nothing is stored, so the id is
    // 0, as for an empty handler.
    if (state.inited) {
        handler();
        return 0;
    }
    return state.onInit.Keep(std::move(handler));
}

bool ABManager::InitEvent::Remove(SubscriptionId id) const { return State().onInit.Remove(id); }

void ABManager::SetProvider(std::shared_ptr<IABProvider> abProvider) {
    Breadcrumbs::Breadcrumb(
        {}, Breadcrumbs::ExtraData{{"Provider", abProvider ? engine::detail::ShortTypeName(typeid(*abProvider))
                                                           : std::string()}});
    State().provider = std::move(abProvider);
}

const std::shared_ptr<IABProvider>& ABManager::Provider() { return State().provider; }

engine::Task<> ABManager::InitAsync() {
    Breadcrumbs::Breadcrumb();
    _ValidateLogger();
    FacadeState& state = State();
    if (!state.provider) {
        _LogError(ProviderNotSetMessage);
        // The task completes normally although nothing was started, so a caller learns the outcome
        // from IsInitialized, not from the task.
        return engine::Task<>::Completed();
    }

    engine::Task<> providerTask;
    try {
        providerTask = state.provider->Init();
    } catch (...) {
        // An exception thrown directly by the provider's Init becomes a faulted task, so finish
        // handles it just like a later failure.
        engine::TaskSource<> failed;
        failed.TrySetException(std::current_exception());
        providerTask = failed.GetTask();
    }

    engine::TaskSource<> done;
    // Captures the generation by value at the start. If a start made in generation 1 ends after
    // ResetForTests has moved it to 2, its task is cancelled and inited stays untouched.
    auto finish = [done, generation = state.generation](const engine::Task<>& ended) mutable {
        FacadeState& current = State();
        if (current.generation != generation) {
            done.TrySetCanceled();
            return;
        }
        if (ended.IsFaulted()) {
            _ValidateLogger();
            Logger::LogError(LogProviderName, ProviderInitFailedMessage, nullptr, {ErrorText(ended.Exception())});
            done.TrySetException(ended.Exception());
            return;
        }
        if (ended.IsCanceled()) {
            done.TrySetCanceled();
            return;
        }
        // Set before the waiting handlers are taken, so a handler added from here on runs at once
        // instead of joining a list that has already been handed over.
        current.inited = true;
        if (!current.onInit.Empty()) {
            // The handlers subscribed now; they run on a later dispatcher pass.
            Dispatcher::Enqueue(
                [handlers = current.onInit.TakeAll()] {
                    for (const auto& handler : handlers) handler();
                },
                0.0f, DispatcherTaskPriority::Normal, {});
        }
        done.TrySetResult();
    };
    // A provider that is already done is finished inside this call, so on success IsInitialized is
    // true before InitAsync returns.
    if (providerTask.IsCompleted()) {
        finish(providerTask);
    } else {
        providerTask.ContinueWith(std::move(finish));
    }
    return done.GetTask();
}

// Polls the task once a frame and stops when the application quits. A failed start ends the
// routine normally as well, since the task's exception is not read here.
engine::Routine ABManager::InitRoutine() {
    Breadcrumbs::Breadcrumb();
    const engine::Task<> task = InitAsync();
    while (!engine::App::IsQuitting() && !task.IsCompleted()) co_await engine::Wait::NextFrame{};
}

// Drops the task, so a provider failure shows up only in the log.
void ABManager::Init() {
    Breadcrumbs::Breadcrumb();
    (void)InitAsync();
}

bool ABManager::IsInitialized() { return State().inited; }

ABParameters ABManager::GetParameters(std::string_view abName) {
    Breadcrumbs::Breadcrumb({}, Breadcrumbs::ExtraData{{"Name", std::string(abName)}});
    FacadeState& state = State();
    // Both checks are needed, because SetProvider can put in a null provider without clearing
    // inited.
    if (state.inited && state.provider) {
        try {
            return state.provider->GetParameters(std::string(abName));
        } catch (...) {
            _ValidateLogger();
            // The error text goes in as an argument rather than as the format, so braces inside it
            // are not taken for placeholders.
            Logger::LogError(LogProviderName, "{0}", nullptr, {ErrorText(std::current_exception())});
            return {};
        }
    }
    _LogError(ProviderNotReadyMessage);
    return {};
}

void ABManager::ResetForTests() {
    FacadeState& state = State();
    state.provider.reset();
    state.inited = false;
    state.onInit.Clear();
    // Makes any start still under way find a different generation when it ends, so it cannot mark
    // the fresh state as initialised.
    ++state.generation;
}

void ABManager::_ValidateLogger() {
    // A provider already registered under this name is kept, so the call can be repeated before
    // each log line.
    if (Logger::HasProvider(LogProviderName)) return;
    LogSettings settings;
    settings.Prefix = std::string(LogPrefix);
    settings.Timestamp = true;
    settings.ExceptionFormatting = LogSettings::ExceptionFormattingType::ReThrow;
    Logger::RegisterProvider(LogProviderName, std::make_shared<ConsoleExtendedLogProvider>(std::move(settings)));
}

void ABManager::_LogError(std::string_view message) {
    _ValidateLogger();
    Logger::LogError(LogProviderName, message, nullptr, {});
}
