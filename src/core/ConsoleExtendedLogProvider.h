// ConsoleExtendedLogProvider: the extended provider that writes its prepared lines to the
// engine console; the service packages each register one under their own name.
#pragma once

#include <memory>

#include "engine/core/Console.h"
#include "src/core/ExtendedLogProvider.h"

class ConsoleExtendedLogProvider : public ExtendedLogProvider {
public:
    // The forms without a handler keep the console's handler only when it is the platform's
    // default one; the forms without settings use empty settings.
    ConsoleExtendedLogProvider();
    explicit ConsoleExtendedLogProvider(LogSettings logSettings);
    explicit ConsoleExtendedLogProvider(std::shared_ptr<engine::IConsoleHandler> logHandler);
    ConsoleExtendedLogProvider(LogSettings logSettings, std::shared_ptr<engine::IConsoleHandler> logHandler);

    const std::shared_ptr<engine::IConsoleHandler>& LogHandler() const { return _logHandler; }

protected:
    void WriteLog(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) override;
    void WriteException(std::exception_ptr exception, const engine::Object* context) override;

private:
    std::shared_ptr<engine::IConsoleHandler> _logHandler;
};
