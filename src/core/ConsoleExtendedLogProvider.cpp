// Console output of the extended provider.
#include "src/core/ConsoleExtendedLogProvider.h"

#include "src/core/ConsoleLogProvider.h"

// Passes the prepared lines and exceptions of ExtendedLogProvider to the logconsole helpers, using
// the handler fixed at construction. A null handler is valid and means that each write goes
// through whichever handler the console has at that moment.
ConsoleExtendedLogProvider::ConsoleExtendedLogProvider() : _logHandler(logconsole::DefaultHandlerIfInstalled()) {}

ConsoleExtendedLogProvider::ConsoleExtendedLogProvider(LogSettings logSettings)
    : ExtendedLogProvider(std::move(logSettings)), _logHandler(logconsole::DefaultHandlerIfInstalled()) {}

ConsoleExtendedLogProvider::ConsoleExtendedLogProvider(std::shared_ptr<engine::IConsoleHandler> logHandler)
    : _logHandler(std::move(logHandler)) {}

ConsoleExtendedLogProvider::ConsoleExtendedLogProvider(LogSettings logSettings,
                                                       std::shared_ptr<engine::IConsoleHandler> logHandler)
    : ExtendedLogProvider(std::move(logSettings)), _logHandler(std::move(logHandler)) {}

// The context object is left unnamed because logconsole::Write has no parameter for it; the
// console line carries only level and text.
void ConsoleExtendedLogProvider::WriteLog(LogLevel logLevel, const engine::Object*, std::string_view format,
                                          LogArgs args) {
    logconsole::Write(_logHandler, logLevel, format, args);
}

void ConsoleExtendedLogProvider::WriteException(std::exception_ptr exception, const engine::Object*) {
    logconsole::WriteException(_logHandler, exception);
}
