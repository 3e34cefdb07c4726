// Console providers: formatting the line, choosing the console entry by level, and the
// adapter from console entries back to providers.
#include "src/core/ConsoleLogProvider.h"

#include <stdexcept>

#include "engine/text/FormatError.h"
#include "src/core/Logger.h"

namespace logconsole {
namespace {

// A handler kept by reference to the engine's static default one; it is never freed.
std::shared_ptr<engine::ILogHandler> DefaultHandlerRef() {
    return std::shared_ptr<engine::ILogHandler>(std::shared_ptr<void>(), &engine::Debug::Default());
}

template <class Call>
void ForException(const std::exception_ptr& exception, Call&& call) {
    if (!exception) {
        call(std::runtime_error("Unknown exception"));
        return;
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        call(error);
    } catch (...) {
        call(std::runtime_error("Unknown exception"));
    }
}

}  // namespace

std::shared_ptr<engine::ILogHandler> DefaultHandlerIfInstalled() {
    if (!engine::Debug::IsDefaultHandler(engine::Debug::Handler())) return nullptr;
    return DefaultHandlerRef();
}

std::string FormatLine(std::string_view format, LogArgs args) {
    if (args.Empty()) return std::string(format);
    try {
        return engine::Text::FormatList(engine::CultureInfo::Current(), format, args.Items());
    } catch (const engine::FormatError&) {
        return std::string(format);
    }
}

engine::LogType ConsoleType(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return engine::LogType::Error;
        case LogLevel::Warning: return engine::LogType::Warning;
        default: return engine::LogType::Log;
    }
}

void Write(const std::shared_ptr<engine::ILogHandler>& handler, LogLevel level, std::string_view format,
           LogArgs args) {
    const std::string line = FormatLine(format, args);
    const engine::LogType type = ConsoleType(level);
    if (handler && handler.get() != &engine::Debug::Handler()) {
        handler->LogFormat(type, line, std::source_location::current());
    } else {
        engine::Debug::Write(type, line);
    }
}

void WriteException(const std::shared_ptr<engine::ILogHandler>& handler, const std::exception_ptr& exception) {
    ForException(exception, [&](const std::exception& error) {
        if (handler && handler.get() != &engine::Debug::Handler()) {
            handler->LogException(error, std::source_location::current());
        } else {
            engine::Debug::LogException(error);
        }
    });
}

}  // namespace logconsole

ConsoleLogProvider::ConsoleLogProvider() : _logHandler(logconsole::DefaultHandlerIfInstalled()) {}

ConsoleLogProvider::ConsoleLogProvider(std::shared_ptr<engine::ILogHandler> logHandler)
    : _logHandler(std::move(logHandler)) {}

void ConsoleLogProvider::Log(LogLevel logLevel, const engine::Object*, std::string_view format, LogArgs args) {
    logconsole::Write(_logHandler, logLevel, format, args);
}

void ConsoleLogProvider::LogException(std::exception_ptr exception, const engine::Object*) {
    logconsole::WriteException(_logHandler, exception);
}

namespace {
// Set while the adapter routes an entry on this thread: a provider that writes to the console
// again would come back here, so that second entry goes to the default handler instead.
thread_local bool routing = false;

class RoutingScope {
public:
    RoutingScope() { routing = true; }
    ~RoutingScope() { routing = false; }
};
}  // namespace

ConsoleLoggerAdapter::ConsoleLoggerAdapter() = default;

ConsoleLoggerAdapter::ConsoleLoggerAdapter(std::string provider) : _provider(std::move(provider)) {}

ConsoleLoggerAdapter::ConsoleLoggerAdapter(std::shared_ptr<ILogProvider> provider)
    : _provider(AdoptedProviderName) {
    Logger::RegisterProvider(_provider, std::move(provider));
}

LogLevel ConsoleLoggerAdapter::LevelOf(engine::LogType kind) {
    switch (kind) {
        case engine::LogType::Error:
        case engine::LogType::Exception: return LogLevel::Error;
        case engine::LogType::Warning: return LogLevel::Warning;
        default: return LogLevel::Normal;
    }
}

void ConsoleLoggerAdapter::LogFormat(engine::LogType kind, const engine::Object* context, std::string_view format,
                                     LogArgs args) {
    Logger::LogFormat(_provider, LevelOf(kind), context, format, args);
}

void ConsoleLoggerAdapter::LogException(std::exception_ptr exception, const engine::Object* context) {
    Logger::LogException(_provider, std::move(exception), context);
}

void ConsoleLoggerAdapter::LogFormat(engine::LogType type, std::string_view message,
                                     const std::source_location& where) {
    if (routing) {
        engine::Debug::Default().LogFormat(type, message, where);
        return;
    }
    RoutingScope scope;
    try {
        LogFormat(type, nullptr, message, {});
    } catch (const std::exception&) {
        // A console handler must not throw into the code that logged; keep the entry.
        engine::Debug::Default().LogFormat(type, message, where);
    }
}

void ConsoleLoggerAdapter::LogException(const std::exception& exception, const std::source_location& where) {
    if (routing) {
        engine::Debug::Default().LogException(exception, where);
        return;
    }
    RoutingScope scope;
    try {
        // The console hands over a reference only; the provider gets the message under the
        // standard type.
        LogException(std::make_exception_ptr(std::runtime_error(exception.what())), nullptr);
    } catch (const std::exception&) {
        engine::Debug::Default().LogException(exception, where);
    }
}
