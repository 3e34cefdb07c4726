// Fakes for log tests: a console handler and a log provider that record what reaches them,
// safe to use from several threads.
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "src/core/ConsoleLogProvider.h"
#include "src/core/ILogProvider.h"

namespace testsupport {

// Two recorders stand in for the real log sinks: one takes console entries, the other takes
// provider calls with their level, context and arguments. Each appends to its own vector under its
// own mutex, and the const readers take the same lock, which is why it is mutable. Entries come
// back as a copy in arrival order, so a test can inspect them while other threads keep logging. A
// separate scope object routes the console to a handler until it is destroyed.
class RecordingLogHandler : public engine::IConsoleHandler {
public:
    struct Entry {
        engine::ConsoleLevel type;
        std::string message;
        bool exception = false;
    };

    void OnEntry(engine::ConsoleLevel type, std::string_view message, const std::source_location&) override {
        std::lock_guard lock(_mutex);
        _entries.push_back({type, std::string(message), false});
    }
    void OnException(const std::exception& exception, const std::source_location&) override {
        std::lock_guard lock(_mutex);
        _entries.push_back({engine::ConsoleLevel::Exception, exception.what(), true});
    }

    std::vector<Entry> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

class RecordingLogProvider : public ILogProvider {
public:
    struct Entry {
        LogLevel level = LogLevel::Normal;
        // Kept as a bare pointer that owns nothing, so compare it but don't dereference it once
        // the object may be gone.
        const engine::Object* context = nullptr;
        std::string format;
        std::string line;  // the format with its arguments filled in
        std::size_t argCount = 0;
        std::exception_ptr exception;
    };

    void Log(LogLevel logLevel, const engine::Object* context, std::string_view format, LogArgs args) override {
        // Text is copied and formatted before the lock is taken, so the mutex is held only for the
        // append.
        Entry entry{logLevel, context, std::string(format), logconsole::FormatLine(format, args), args.Size(), {}};
        std::lock_guard lock(_mutex);
        _entries.push_back(std::move(entry));
    }
    void OnException(std::exception_ptr exception, const engine::Object* context) override {
        std::lock_guard lock(_mutex);
        // Stored at Error level with empty texts; the exception pointer tells it from an ordinary
        // Error entry.
        _entries.push_back({LogLevel::Error, context, {}, {}, 0, std::move(exception)});
    }

    std::vector<Entry> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _entries.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

// Installs a console handler for the scope and puts the default back afterwards.
class ConsoleHandlerScope {
public:
    explicit ConsoleHandlerScope(std::shared_ptr<engine::IConsoleHandler> handler) {
        engine::Console::SetHandler(std::move(handler));
    }
    // The earlier handler isn't remembered, so an inner scope ending also ends an outer one's
    // effect.
    ~ConsoleHandlerScope() { engine::Console::ResetHandler(); }
    ConsoleHandlerScope(const ConsoleHandlerScope&) = delete;
    ConsoleHandlerScope& operator=(const ConsoleHandlerScope&) = delete;
};

}  // namespace testsupport
