// Console log of the engine: plain, warning, error, exception and assert entries,
// a replaceable default handler and a notification of every message on any thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SourceLocation.h"

namespace engine {

enum class ConsoleLevel { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(ConsoleLevel type);

// Receives every console entry after it was formatted; the default handler writes to stderr.
class IConsoleHandler {
public:
    virtual ~IConsoleHandler() = default;
    virtual void OnEntry(ConsoleLevel type, std::string_view message, const SourceLocation& where) = 0;
    virtual void OnException(const std::exception& exception, const SourceLocation& where) = 0;
};

// Writes "<type>: message" lines to standard error (warnings and worse) or standard output.
class DefaultConsoleHandler final : public IConsoleHandler {
public:
    void OnEntry(ConsoleLevel type, std::string_view message, const SourceLocation& where) override;
    void OnException(const std::exception& exception, const SourceLocation& where) override;
};

struct LogMessage {
    std::string condition;   // the message text
    std::string stackTrace;  // "file:line (function)" of the caller
    ConsoleLevel type = ConsoleLevel::Log;
};

class Console {
public:
    using MessageHandler = std::function<void(const LogMessage&)>;
    using SubscriptionId = std::uint64_t;

    static void Log(std::string_view message, SourceLocation where = SourceLocation::current());
    static void Warning(std::string_view message, SourceLocation where = SourceLocation::current());
    static void Error(std::string_view message, SourceLocation where = SourceLocation::current());
    static void Exception(const std::exception& exception,
                             SourceLocation where = SourceLocation::current());
    // Logs an assert entry when the condition is false; never aborts.
    static void Assert(bool condition, std::string_view message = "Assertion failed",
                       SourceLocation where = SourceLocation::current());
    static void Write(ConsoleLevel type, std::string_view message,
                      SourceLocation where = SourceLocation::current());

    // The handler every entry goes to. Never null: resetting restores the default one.
    static IConsoleHandler& Handler();
    static void SetHandler(std::shared_ptr<IConsoleHandler> handler);
    static void ResetHandler();
    static bool IsDefaultHandler(const IConsoleHandler& handler);
    static IConsoleHandler& Default();

    // Raised for every entry on the thread that logged it (the engine's threaded notification).
    static SubscriptionId AddThreadedListener(MessageHandler handler);
    static void RemoveThreadedListener(SubscriptionId id);

    static std::string StackTraceOf(const SourceLocation& where);

private:
    static void _Notify(const LogMessage& message);
};

}  // namespace engine
