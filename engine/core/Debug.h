// Console log of the engine: plain, warning, error, exception and assert entries,
// a replaceable default handler and a notification of every message on any thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

// Receives every console entry after it was formatted; the default handler writes to stderr.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, std::string_view message, const std::source_location& where) = 0;
    virtual void LogException(const std::exception& exception, const std::source_location& where) = 0;
};

// Writes "<type>: message" lines to standard error (warnings and worse) or standard output.
class DefaultLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, std::string_view message, const std::source_location& where) override;
    void LogException(const std::exception& exception, const std::source_location& where) override;
};

struct LogMessage {
    std::string condition;   // the message text
    std::string stackTrace;  // "file:line (function)" of the caller
    LogType type = LogType::Log;
};

class Debug {
public:
    using MessageHandler = std::function<void(const LogMessage&)>;
    using SubscriptionId = std::uint64_t;

    static void Log(std::string_view message, std::source_location where = std::source_location::current());
    static void LogWarning(std::string_view message, std::source_location where = std::source_location::current());
    static void LogError(std::string_view message, std::source_location where = std::source_location::current());
    static void LogException(const std::exception& exception,
                             std::source_location where = std::source_location::current());
    // Logs an assert entry when the condition is false; never aborts.
    static void Assert(bool condition, std::string_view message = "Assertion failed",
                       std::source_location where = std::source_location::current());
    static void Write(LogType type, std::string_view message,
                      std::source_location where = std::source_location::current());

    // The handler every entry goes to. Never null: resetting restores the default one.
    static ILogHandler& Handler();
    static void SetHandler(std::shared_ptr<ILogHandler> handler);
    static void ResetHandler();
    static bool IsDefaultHandler(const ILogHandler& handler);
    static ILogHandler& Default();

    // Raised for every entry on the thread that logged it (the engine's threaded notification).
    static SubscriptionId AddMessageReceivedThreaded(MessageHandler handler);
    static void RemoveMessageReceivedThreaded(SubscriptionId id);

    static std::string StackTraceOf(const std::source_location& where);

private:
    static void _Notify(const LogMessage& message);
};

}  // namespace engine
