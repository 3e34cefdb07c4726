// Console log: handler replacement and the threaded message notification.
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

// Passes a log entry to the current handler, or to the built-in one when none is set, and then
// tells the listeners, before the logging call returns. Any thread may log: a mutex guards the
// shared handler pointer, listener map and id counter, and is released before outside code runs.
// Severity shortcuts and failed asserts meet in Write, while exceptions take a parallel path that
// hands over the exception object.
struct ConsoleState {
    std::mutex mutex;
    std::shared_ptr<ILogHandler> handler;
    std::map<Debug::SubscriptionId, Debug::MessageHandler> listeners;
    Debug::SubscriptionId nextId = 1;
};

ConsoleState& State() {
    static ConsoleState state;
    return state;
}

DefaultLogHandler& DefaultInstance() {
    static DefaultLogHandler handler;
    return handler;
}

std::shared_ptr<ILogHandler> CurrentHandler() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The shared_ptr is copied while the lock is held; the caller then uses the handler without
    // the lock, and its copy prevents destruction during the call.
    return state.handler;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void DefaultLogHandler::LogFormat(LogType type, std::string_view message, const std::source_location&) {
    // Only plain entries go to standard output, without a prefix. A warning "low fuel" goes to
    // standard error as "Warning: low fuel".
    std::FILE* out = type == LogType::Log ? stdout : stderr;
    if (type == LogType::Log) {
        std::fprintf(out, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
        auto name = LogTypeName(type);
        std::fprintf(out, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
    }
    std::fflush(out);
}

void DefaultLogHandler::LogException(const std::exception& exception, const std::source_location& where) {
    LogFormat(LogType::Exception, exception.what(), where);
}

std::string Debug::StackTraceOf(const std::source_location& where) {
    return std::string(where.file_name()) + ":" + std::to_string(where.line()) + " (" + where.function_name() + ")";
}

void Debug::Write(LogType type, std::string_view message, std::source_location where) {
    if (auto handler = CurrentHandler()) {
        handler->LogFormat(type, message, where);
    } else {
        DefaultInstance().LogFormat(type, message, where);
    }
    // Runs after the handler, so listeners hear of an entry once it has been handled. The message
    // owns a copy of the text, independent of the caller's view.
    _Notify(LogMessage{std::string(message), StackTraceOf(where), type});
}

// The shortcuts pass their own location on; leaving it out would make Write's default argument
// record this line instead of the caller's.
void Debug::Log(std::string_view message, std::source_location where) { Write(LogType::Log, message, where); }
void Debug::LogWarning(std::string_view message, std::source_location where) {
    Write(LogType::Warning, message, where);
}
void Debug::LogError(std::string_view message, std::source_location where) { Write(LogType::Error, message, where); }

void Debug::LogException(const std::exception& exception, std::source_location where) {
    if (auto handler = CurrentHandler()) {
        handler->LogException(exception, where);
    } else {
        DefaultInstance().LogException(exception, where);
    }
    _Notify(LogMessage{exception.what(), StackTraceOf(where), LogType::Exception});
}

void Debug::Assert(bool condition, std::string_view message, std::source_location where) {
    // A failed condition is logged and execution goes on, so callers must still cope with the
    // failed case.
    if (!condition) Write(LogType::Assert, message, where);
}

ILogHandler& Debug::Handler() {
    if (auto handler = CurrentHandler()) return *handler;  // kept alive by a later SetHandler only
    return DefaultInstance();
}

void Debug::SetHandler(std::shared_ptr<ILogHandler> handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.handler = std::move(handler);
}

// A null handler is what makes Write, LogException and Handler fall back to the built-in one.
void Debug::ResetHandler() { SetHandler(nullptr); }

bool Debug::IsDefaultHandler(const ILogHandler& handler) { return &handler == &DefaultInstance(); }

ILogHandler& Debug::Default() { return DefaultInstance(); }

Debug::SubscriptionId Debug::AddMessageReceivedThreaded(MessageHandler handler) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto id = state.nextId++;
    state.listeners.emplace(id, std::move(handler));
    return id;
}

void Debug::RemoveMessageReceivedThreaded(SubscriptionId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Erasing an id that is unknown or already removed does nothing.
    state.listeners.erase(id);
}

void Debug::_Notify(const LogMessage& message) {
    std::vector<MessageHandler> listeners;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        listeners.reserve(state.listeners.size());
        for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    // Listeners run in order of subscription, since the map is sorted by rising id. Several
    // threads may log at once, so a listener must allow concurrent calls, and one that logs on
    // every message would recurse without end.
    for (auto& listener : listeners) listener(message);
}

}  // namespace engine
