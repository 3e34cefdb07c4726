// Console providers: formatting the line, choosing the console entry by level, and the
// adapter from console entries back to providers.
#include "src/core/ConsoleLogProvider.h"

#include <stdexcept>

#include "engine/text/FormatError.h"
#include "src/core/Logger.h"

namespace logconsole {
namespace {

// A handler kept by reference to the engine's static default one; it is never freed.
std::shared_ptr<engine::IConsoleHandler> DefaultHandlerRef() {
    // The aliasing constructor with an empty owner gives a pointer that tests as non-null but has
    // no reference count, so releasing the last copy deletes nothing.
    return std::shared_ptr<engine::IConsoleHandler>(std::shared_ptr<void>(), &engine::Console::Default());
}

// Gives call a std::exception reference by rethrowing the stored exception. The reference is good
// only while call runs, so it must not be kept. What call itself throws leaves this function,
// since a catch block is not covered by its sibling handlers.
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

// Null under a custom handler makes Write follow the console's current handler. The default one,
// once kept, is still written to directly after another handler is installed.
std::shared_ptr<engine::IConsoleHandler> DefaultHandlerIfInstalled() {
    if (!engine::Console::IsDefaultHandler(engine::Console::Handler())) return nullptr;
    return DefaultHandlerRef();
}

std::string FormatLine(std::string_view format, LogArgs args) {
    // Without arguments the text is not parsed at all, so a finished message containing "{" or
    // "{0}" comes out unchanged.
    if (args.Empty()) return std::string(format);
    try {
        return engine::Text::FormatList(engine::CultureInfo::Current(), format, args.Items());
    } catch (const engine::FormatError&) {
        // A format that can't be applied is logged raw, without its arguments, so that a bad log
        // call doesn't throw into its caller.
        return std::string(format);
    }
}

engine::ConsoleLevel ConsoleType(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return engine::ConsoleLevel::Error;
        case LogLevel::Warning: return engine::ConsoleLevel::Warning;
        default: return engine::ConsoleLevel::Log;
    }
}

void Write(const std::shared_ptr<engine::IConsoleHandler>& handler, LogLevel level, std::string_view format,
           LogArgs args) {
    const std::string line = FormatLine(format, args);
    const engine::ConsoleLevel type = ConsoleType(level);
    // A kept handler that differs from the installed one is called directly and bypasses the
    // console's current handler. If it is null or is the installed one, the entry takes the
    // console's normal route.
    if (handler && handler.get() != &engine::Console::Handler()) {
        handler->OnEntry(type, line, engine::SourceLocation::current());
    } else {
        engine::Console::Write(type, line);
    }
}

void WriteException(const std::shared_ptr<engine::IConsoleHandler>& handler, const std::exception_ptr& exception) {
    ForException(exception, [&](const std::exception& error) {
        if (handler && handler.get() != &engine::Console::Handler()) {
            handler->OnException(error, engine::SourceLocation::current());
        } else {
            engine::Console::Exception(error);
        }
    });
}

}  // namespace logconsole

ConsoleLogProvider::ConsoleLogProvider() : _logHandler(logconsole::DefaultHandlerIfInstalled()) {}

ConsoleLogProvider::ConsoleLogProvider(std::shared_ptr<engine::IConsoleHandler> logHandler)
    : _logHandler(std::move(logHandler)) {}

void ConsoleLogProvider::Log(LogLevel logLevel, const engine::Object*, std::string_view format, LogArgs args) {
    logconsole::Write(_logHandler, logLevel, format, args);
}

void ConsoleLogProvider::OnException(std::exception_ptr exception, const engine::Object*) {
    logconsole::WriteException(_logHandler, exception);
}

namespace {
// Set while the adapter routes an entry on this thread: a provider that writes to the console
// again would come back here, so that second entry goes to the default handler instead.
thread_local bool routing = false;

// Clears the flag on every exit, including a throw from the provider. It resets to false, not to
// the earlier value, so a scope may be opened only after routing was found false.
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
    // The adapter doesn't keep the provider object: later entries reach it through Logger under
    // AdoptedProviderName, which every adapter built this way shares.
    Logger::RegisterProvider(_provider, std::move(provider));
}

// Not an exact inverse of ConsoleType: Exception entries come in as Error, and ConsoleType would
// send them out again as plain Error.
LogLevel ConsoleLoggerAdapter::LevelOf(engine::ConsoleLevel kind) {
    switch (kind) {
        case engine::ConsoleLevel::Error:
        case engine::ConsoleLevel::Exception: return LogLevel::Error;
        case engine::ConsoleLevel::Warning: return LogLevel::Warning;
        default: return LogLevel::Normal;
    }
}

void ConsoleLoggerAdapter::OnEntry(engine::ConsoleLevel kind, const engine::Object* context, std::string_view format,
                                     LogArgs args) {
    Logger::OnEntry(_provider, LevelOf(kind), context, format, args);
}

void ConsoleLoggerAdapter::OnException(std::exception_ptr exception, const engine::Object* context) {
    Logger::OnException(_provider, std::move(exception), context);
}

void ConsoleLoggerAdapter::OnEntry(engine::ConsoleLevel type, std::string_view message,
                                     const engine::SourceLocation& where) {
    // With this adapter installed, an entry can go through Logger to a ConsoleLogProvider with a
    // null handler, then through Console::Write back to here. The flag is thread-local, so entries
    // from other threads are still routed meanwhile.
    if (routing) {
        engine::Console::Default().OnEntry(type, message, where);
        return;
    }
    RoutingScope scope;
    try {
        // The message is already complete, so it travels as a format with empty arguments, which
        // FormatLine returns untouched. The four arguments select the provider overload, not this
        // one again.
        OnEntry(type, nullptr, message, {});
    } catch (const std::exception&) {
        // A console handler must not throw into the code that logged; keep the entry.
        engine::Console::Default().OnEntry(type, message, where);
    }
}

void ConsoleLoggerAdapter::OnException(const std::exception& exception, const engine::SourceLocation& where) {
    if (routing) {
        engine::Console::Default().OnException(exception, where);
        return;
    }
    RoutingScope scope;
    try {
        // The console hands over a reference only; the provider gets the message under the
        // standard type.
        OnException(std::make_exception_ptr(std::runtime_error(exception.what())), nullptr);
    } catch (const std::exception&) {
        // The fallback passes on the original exception, so the default handler still sees its
        // real type and not the runtime_error made for the provider.
        engine::Console::Default().OnException(exception, where);
    }
}
