// The provider registry and the routing of log calls.
#include "src/core/Logger.h"

#include <map>
#include <mutex>

#include "src/core/ConsoleLogProvider.h"

namespace {

// Keeps the named log providers in one process-wide map and sends each log call or exception to
// one of them. The short overloads and the level families all end in the fullest OnEntry or
// OnException, which asks _Find for the provider under the mutex and calls it once the lock is
// released. An empty name stands for the current default. The reserved entry is added at
// construction and can be neither replaced nor removed, so the default name always has a provider
// behind it.
struct Registry {
    std::mutex mutex;
    std::string defaultLogger{Logger::ReservedProviderName};
    // The transparent std::less<> lets find take a string_view without building a std::string
    // first.
    std::map<std::string, std::shared_ptr<ILogProvider>, std::less<>> providers;

    Registry() { providers.emplace(std::string(Logger::ReservedProviderName), std::make_shared<ConsoleLogProvider>()); }
};

// Built by the first call, under the language's thread-safe static initialisation, so code that
// logs during another file's static start-up still finds a complete registry.
Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

LogProviderNotFoundException::LogProviderNotFoundException(std::string_view provider)
    : std::runtime_error("Provider '" + std::string(provider) + "' could not be found"), _provider(provider) {}

PreservedProviderNameException::PreservedProviderNameException(std::string_view provider)
    : std::runtime_error("Provider '" + std::string(provider) + "' is a preserved name, it cannot be changed"),
      _provider(provider) {}

std::string Logger::DefaultLogger() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The copy is made while the lock is held, so a later change of default does not touch the
    // caller's string.
    return state.defaultLogger;
}

void Logger::SetDefaultLogger(std::string_view provider) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Checked under the same lock as the assignment; otherwise the provider could be removed in
    // between and the default would name nothing.
    if (state.providers.find(provider) == state.providers.end()) throw LogProviderNotFoundException(provider);
    state.defaultLogger = provider;
}

void Logger::DummyInit() { State(); }

void Logger::RegisterProvider(std::string_view provider, std::shared_ptr<ILogProvider> providerInstance) {
    if (provider == ReservedProviderName) throw PreservedProviderNameException(provider);
    if (!providerInstance) throw std::invalid_argument("providerInstance");
    auto& state = State();
    std::shared_ptr<ILogProvider> replaced;  // released outside the lock
    // Must stay below the pointer above: locals are destroyed in reverse order, so the mutex is
    // free before a replaced provider's destructor runs. A destructor that logs would otherwise
    // lock the same mutex twice.
    std::lock_guard lock(state.mutex);
    auto it = state.providers.find(provider);
    if (it == state.providers.end()) {
        state.providers.emplace(std::string(provider), std::move(providerInstance));
    } else {
        replaced = std::exchange(it->second, std::move(providerInstance));
    }
}

void Logger::RemoveProvider(std::string_view provider) {
    if (provider == ReservedProviderName) throw PreservedProviderNameException(provider);
    auto& state = State();
    std::shared_ptr<ILogProvider> removed;
    std::lock_guard lock(state.mutex);
    auto it = state.providers.find(provider);
    if (it == state.providers.end()) return;
    // Moved out before the erase, so erasing the entry does not destroy the provider while the
    // lock is held.
    removed = std::move(it->second);
    state.providers.erase(it);
    // Without this the default would name a removed provider, and every call with an empty name
    // would throw.
    if (state.defaultLogger == provider) state.defaultLogger = ReservedProviderName;
}

bool Logger::HasProvider(std::string_view provider) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.providers.find(provider) != state.providers.end();
}

// Returns a shared pointer so the provider outlives the call even if another thread removes it
// meanwhile. lookedUp receives the resolved name: an empty request while the default is "Console"
// sets it to "Console".
std::shared_ptr<ILogProvider> Logger::_Find(std::string_view provider, std::string& lookedUp) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    lookedUp = provider.empty() ? state.defaultLogger : std::string(provider);
    auto it = state.providers.find(lookedUp);
    return it == state.providers.end() ? nullptr : it->second;
}

void Logger::OnEntry(std::string_view provider, LogLevel logLevel, const engine::Object* context,
                       std::string_view format, LogArgs args) {
    std::string name;
    auto instance = _Find(provider, name);
    // Reports the resolved name, since the requested one may be empty.
    if (!instance) throw LogProviderNotFoundException(name);
    instance->Log(logLevel, context, format, args);
}

void Logger::OnEntry(LogLevel logLevel, std::string_view format, LogArgs args) {
    OnEntry({}, logLevel, nullptr, format, args);
}

void Logger::OnEntry(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) {
    OnEntry({}, logLevel, context, format, args);
}

void Logger::OnEntry(std::string_view provider, LogLevel logLevel, std::string_view format, LogArgs args) {
    OnEntry(provider, logLevel, nullptr, format, args);
}

void Logger::OnException(std::string_view provider, std::exception_ptr exception, const engine::Object* context) {
    std::string name;
    auto instance = _Find(provider, name);
    if (!instance) throw LogProviderNotFoundException(name);
    instance->OnException(std::move(exception), context);
}

void Logger::OnException(std::exception_ptr exception) { OnException({}, std::move(exception), nullptr); }

void Logger::OnException(std::exception_ptr exception, const engine::Object* context) {
    OnException({}, std::move(exception), context);
}

// Each use defines the four overloads of one level, which differ only in what they fill in for
// OnEntry: an empty provider name, a null context or no arguments. A new level needs a line below
// and four matching declarations in the class.
#define HEXGUARD_LOGGER_LEVEL_FAMILY(Name, Level)                                                               \
    void Logger::Name(std::string_view message) { OnEntry({}, Level, nullptr, message, {}); }                 \
    void Logger::Name(std::string_view format, LogArgs args) { OnEntry({}, Level, nullptr, format, args); }   \
    void Logger::Name(std::string_view format, const engine::Object* context, LogArgs args) {                   \
        OnEntry({}, Level, context, format, args);                                                            \
    }                                                                                                           \
    void Logger::Name(std::string_view provider, std::string_view format, const engine::Object* context,        \
                      LogArgs args) {                                                                           \
        OnEntry(provider, Level, context, format, args);                                                      \
    }

HEXGUARD_LOGGER_LEVEL_FAMILY(LogInfo, LogLevel::Info)
HEXGUARD_LOGGER_LEVEL_FAMILY(Log, LogLevel::Normal)
HEXGUARD_LOGGER_LEVEL_FAMILY(LogWarning, LogLevel::Warning)
HEXGUARD_LOGGER_LEVEL_FAMILY(LogError, LogLevel::Error)

#undef HEXGUARD_LOGGER_LEVEL_FAMILY
