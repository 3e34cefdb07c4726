// ABManager: the static facade that asks the one remote A/B provider for a test's parameters,
// initialises it during start-up and answers the default record until that has succeeded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "src/services/ABParameters.h"
#include "src/services/IABProvider.h"

// Main thread only; the provider's task may finish elsewhere, its continuation runs here.
class ABManager {
public:
    static constexpr std::string_view LogProviderName = "ABManager";
    static constexpr std::string_view LogPrefix = "[ABManager]";
    static constexpr std::string_view ProviderNotSetMessage = "AB Provider is not set";
    static constexpr std::string_view ProviderNotReadyMessage = "AB Provider is not ready";
    // Logged so that a failed start is visible; questions are then answered as "not ready".
    static constexpr std::string_view ProviderInitFailedMessage = "AB Provider failed to initialise: {0}";

    // Raised once, from the dispatcher, after a successful initialisation. Adding a handler
    // afterwards calls it at once and keeps nothing (id 0).
    class InitEvent {
    public:
        using Handler = std::function<void()>;
        using SubscriptionId = std::uint64_t;
        SubscriptionId Add(Handler handler) const;
        bool Remove(SubscriptionId id) const;
    };
    static const InitEvent OnInit;

    // Replaces any earlier provider; neither initialises it nor changes the initialised state.
    static void SetProvider(std::shared_ptr<IABProvider> abProvider);
    static const std::shared_ptr<IABProvider>& Provider();

    // Start-up's step: ends once InitAsync's task has finished in any way (in the same frame
    // when it finished inside the call) or the application shuts down.
    static engine::Routine InitRoutine();
    // Fails with the provider's error; succeeds without a provider, leaving the facade unready.
    static engine::Task<> InitAsync();
    // InitAsync without observing its outcome.
    static void Init();
    static bool IsInitialized();

    // The provider's answer once initialised; else the default record (false, none) and the
    // error "AB Provider is not ready".
    static ABParameters GetParameters(std::string_view abName);

    // No provider, not initialised, no handlers; continuations of an earlier start are ignored.
    static void ResetForTests();

private:
    static void _ValidateLogger();
    static void _LogError(std::string_view message);
};
