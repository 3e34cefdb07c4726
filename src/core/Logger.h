// Logger: the registry of named log providers that the service packages log through, with
// the reserved console provider and the two errors of the registry.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/core/ILogProvider.h"

class LogProviderNotFoundException : public std::runtime_error {
public:
    explicit LogProviderNotFoundException(std::string_view provider);
    const std::string& Provider() const { return _provider; }

private:
    std::string _provider;
};

class PreservedProviderNameException : public std::runtime_error {
public:
    explicit PreservedProviderNameException(std::string_view provider);
    const std::string& Provider() const { return _provider; }

private:
    std::string _provider;
};

// All static. Safe from any thread: one lock guards the registry, and a provider is called
// outside it so that a provider may log in turn.
class Logger {
public:
    // The provider that is always there and can be neither replaced nor removed.
    static constexpr std::string_view ReservedProviderName = "Console";

    static std::string DefaultLogger();
    // The name must be registered, else LogProviderNotFoundException.
    static void SetDefaultLogger(std::string_view provider);

    // Nothing; makes sure the registry exists.
    static void DummyInit();

    // Adds or replaces; the reserved name raises PreservedProviderNameException and a missing
    // instance std::invalid_argument.
    static void RegisterProvider(std::string_view provider, std::shared_ptr<ILogProvider> providerInstance);
    // An unknown name does nothing; removing the default provider makes "Console" the default.
    static void RemoveProvider(std::string_view provider);
    static bool HasProvider(std::string_view provider);

    // The one routing operation: an empty provider name means the default provider; an
    // unregistered one raises LogProviderNotFoundException.
    static void OnEntry(std::string_view provider, LogLevel logLevel, const engine::Object* context,
                          std::string_view format, LogArgs args);
    static void OnEntry(LogLevel logLevel, std::string_view format, LogArgs args);
    static void OnEntry(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args);
    static void OnEntry(std::string_view provider, LogLevel logLevel, std::string_view format, LogArgs args);

    static void OnException(std::string_view provider, std::exception_ptr exception, const engine::Object* context);
    static void OnException(std::exception_ptr exception);
    static void OnException(std::exception_ptr exception, const engine::Object* context);

    // The level families: (message), (format, args), (format, context, args) and
    // (provider, format, context, args). A message is passed on as a format without arguments.
    static void LogInfo(std::string_view message);
    static void LogInfo(std::string_view format, LogArgs args);
    static void LogInfo(std::string_view format, const engine::Object* context, LogArgs args);
    static void LogInfo(std::string_view provider, std::string_view format, const engine::Object* context,
                        LogArgs args);

    static void Log(std::string_view message);
    static void Log(std::string_view format, LogArgs args);
    static void Log(std::string_view format, const engine::Object* context, LogArgs args);
    static void Log(std::string_view provider, std::string_view format, const engine::Object* context, LogArgs args);

    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view format, LogArgs args);
    static void LogWarning(std::string_view format, const engine::Object* context, LogArgs args);
    static void LogWarning(std::string_view provider, std::string_view format, const engine::Object* context,
                           LogArgs args);

    static void LogError(std::string_view message);
    static void LogError(std::string_view format, LogArgs args);
    static void LogError(std::string_view format, const engine::Object* context, LogArgs args);
    static void LogError(std::string_view provider, std::string_view format, const engine::Object* context,
                         LogArgs args);

private:
    static std::shared_ptr<ILogProvider> _Find(std::string_view provider, std::string& lookedUp);
};
