// Console log: handler replacement and the threaded message notification.
#include "engine/core/Console.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

// Sends each console entry first to one replaceable handler and then to the subscribed listeners,
// on the thread that logged it. The handler, the listeners and the next id sit in one shared state
// behind a mutex. The lock is held to read or change that state, not while a handler or listener
// is called, so these may log or subscribe themselves. When no handler is set, entries go to the
// built-in one.
struct ConsoleState {
    std::mutex mutex;
    std::shared_ptr<IConsoleHandler> handler;
    std::map<Console::SubscriptionId, Console::MessageHandler> listeners;
    Console::SubscriptionId nextId = 1;
};

ConsoleState& State() {
    // Built on first use, so that logging also works from constructors of static objects.
    static ConsoleState state;
    return state;
}

DefaultConsoleHandler& DefaultInstance() {
    static DefaultConsoleHandler handler;
    return handler;
}

// Returns an owning copy, which keeps the handler alive through the current entry even if another
// thread replaces it meanwhile. Null means the built-in handler is in use.
std::shared_ptr<IConsoleHandler> CurrentHandler() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.handler;
}

}  // namespace

std::string_view LogTypeName(ConsoleLevel type) {
    switch (type) {
        case ConsoleLevel::Error: return "Error";
        case ConsoleLevel::Assert: return "Assert";
        case ConsoleLevel::Warning: return "Warning";
        case ConsoleLevel::Log: return "Log";
        case ConsoleLevel::Exception: return "Exception";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "Log";
}

void DefaultConsoleHandler::OnEntry(ConsoleLevel type, std::string_view message, const SourceLocation&) {
    std::FILE* out = type == ConsoleLevel::Log ? stdout : stderr;
    if (type == ConsoleLevel::Log) {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(out, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
        auto name = LogTypeName(type);
        std::fprintf(out, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
    }
    // Flushing after each entry keeps it from waiting in the buffer, where a crash would lose it.
    std::fflush(out);
}

void DefaultConsoleHandler::OnException(const std::exception& exception, const SourceLocation& where) {
    OnEntry(ConsoleLevel::Exception, exception.what(), where);
}

std::string Console::StackTraceOf(const SourceLocation& where) {
    return std::string(where.file_name()) + ":" + std::to_string(where.line()) + " (" + where.function_name() + ")";
}

void Console::Write(ConsoleLevel type, std::string_view message, SourceLocation where) {
    if (auto handler = CurrentHandler()) {
        handler->OnEntry(type, message, where);
    } else {
        DefaultInstance().OnEntry(type, message, where);
    }
    _Notify(LogMessage{std::string(message), StackTraceOf(where), type});
}

void Console::Log(std::string_view message, SourceLocation where) { Write(ConsoleLevel::Log, message, where); }
void Console::Warning(std::string_view message, SourceLocation where) {
    Write(ConsoleLevel::Warning, message, where);
}
void Console::Error(std::string_view message, SourceLocation where) { Write(ConsoleLevel::Error, message, where); }

void Console::Exception(const std::exception& exception, SourceLocation where) {
    if (auto handler = CurrentHandler()) {
        // The handler gets the exception object itself rather than its text, which is why this
        // does not go through Write. Listeners get the text from what().
        handler->OnException(exception, where);
    } else {
        DefaultInstance().OnException(exception, where);
    }
    _Notify(LogMessage{exception.what(), StackTraceOf(where), ConsoleLevel::Exception});
}

void Console::Assert(bool condition, std::string_view message, SourceLocation where) {
    if (!condition) Write(ConsoleLevel::Assert, message, where);
}

IConsoleHandler& Console::Handler() {
    if (auto handler = CurrentHandler()) return *handler;  // kept alive by a later SetHandler only
    return DefaultInstance();
}

void Console::SetHandler(std::shared_ptr<IConsoleHandler> handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.handler = std::move(handler);
}

void Console::ResetHandler() { SetHandler(nullptr); }

// Compares addresses, so a second DefaultConsoleHandler installed by a caller does not count as
// the default.
bool Console::IsDefaultHandler(const IConsoleHandler& handler) { return &handler == &DefaultInstance(); }

IConsoleHandler& Console::Default() { return DefaultInstance(); }

Console::SubscriptionId Console::AddThreadedListener(MessageHandler handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    auto id = state.nextId++;
    state.listeners.emplace(id, std::move(handler));
    return id;
}

void Console::RemoveThreadedListener(SubscriptionId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(id);
}

void Console::_Notify(const LogMessage& message) {
    std::vector<MessageHandler> listeners;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        listeners.reserve(state.listeners.size());
        // Copying under the lock and calling after it lets a listener log, subscribe or
        // unsubscribe without a deadlock. A listener removed after the copy still gets this
        // message.
        for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    for (auto& listener : listeners) listener(message);
}

}  // namespace engine
