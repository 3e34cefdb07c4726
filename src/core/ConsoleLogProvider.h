// The default provider that writes plainly to the engine console, the console-writing rules
// the console providers share, and the adapter that lets the console itself log through a
// provider.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "src/core/ILogProvider.h"

namespace logconsole {

// The console's handler when it is the platform's own default one, else none: a provider that
// keeps it can still reach the console directly once another handler has been installed.
std::shared_ptr<engine::IConsoleHandler> DefaultHandlerIfInstalled();

// Fills the placeholders (a format without arguments is written as it is, so braces in a plain
// message are safe; a format the arguments do not fit is written unfilled rather than lost).
std::string FormatLine(std::string_view format, LogArgs args);

engine::ConsoleLevel ConsoleType(LogLevel level);

// Through the kept handler when there is one, else the console. While the kept handler is also
// the installed one the entry goes through the console, so that its listeners hear it.
void Write(const std::shared_ptr<engine::IConsoleHandler>& handler, LogLevel level, std::string_view format,
           LogArgs args);
void WriteException(const std::shared_ptr<engine::IConsoleHandler>& handler, const std::exception_ptr& exception);

}  // namespace logconsole

class ConsoleLogProvider : public ILogProvider {
public:
    // Keeps the console's handler only when it is the platform's default one.
    ConsoleLogProvider();
    explicit ConsoleLogProvider(std::shared_ptr<engine::IConsoleHandler> logHandler);

    const std::shared_ptr<engine::IConsoleHandler>& LogHandler() const { return _logHandler; }

    void Log(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) override;
    void OnException(std::exception_ptr exception, const engine::Object* context) override;

private:
    std::shared_ptr<engine::IConsoleHandler> _logHandler;
};

// Installed as the console's handler, it turns console entries into log calls of a provider.
class ConsoleLoggerAdapter : public engine::IConsoleHandler {
public:
    static constexpr std::string_view AdoptedProviderName = "DefaultLogger";

    // Routes to the default provider.
    ConsoleLoggerAdapter();
    explicit ConsoleLoggerAdapter(std::string provider);
    // Registers the provider under "DefaultLogger" (replacing an earlier one) and routes there.
    explicit ConsoleLoggerAdapter(std::shared_ptr<ILogProvider> provider);

    const std::string& Provider() const { return _provider; }

    static LogLevel LevelOf(engine::ConsoleLevel kind);

    void OnEntry(engine::ConsoleLevel kind, const engine::Object* context, std::string_view format, LogArgs args);
    void OnException(std::exception_ptr exception, const engine::Object* context);

    // engine::IConsoleHandler
    void OnEntry(engine::ConsoleLevel type, std::string_view message, const engine::SourceLocation& where) override;
    void OnException(const std::exception& exception, const engine::SourceLocation& where) override;

private:
    std::string _provider;
};
