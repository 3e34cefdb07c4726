// Breadcrumbs: the bounded in-memory trail of timestamped events the service packages leave as
// they work; platform callbacks write to it from other threads, so one lock guards it. Leaving
// one is cheap (the dispatcher leaves one per task): times stay numbers and the caller's source
// stays the compiler's texts until the trail is dumped.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Console.h"

class Breadcrumbs {
public:
    enum class EventType { Custom = 0, Log = 1, Step = 2 };

    // A value of the extra data: none, a flag, an integer, a number or a text.
    using ExtraValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
    // Pairs in insertion order, which is the order they are written in.
    using ExtraData = std::vector<std::pair<std::string, ExtraValue>>;

    struct EventData {
        std::string Timestamp;  // UTC time in TimestampFormat
        Breadcrumbs::EventType EventType = Breadcrumbs::EventType::Custom;
        std::string Content;
        std::optional<Breadcrumbs::ExtraData> ExtraData;

        // "[{0}] {1}: {2} (ExtraData: {3})"
        std::string ToString() const;
    };

    // A size setter was given 0 or less; the sizes stay as they were.
    class ArgumentOutOfRange : public std::out_of_range {
    public:
        ArgumentOutOfRange(std::string paramName, const std::string& message)
            : std::out_of_range(message), _paramName(std::move(paramName)) {}
        const std::string& ParamName() const { return _paramName; }

    private:
        std::string _paramName;
    };

    static constexpr std::string_view TimestampFormat = "yyyy-MM-ddTHH:mm:ss.fff";
    static constexpr std::string_view FileKey = "File";
    static constexpr std::string_view LineKey = "Line";
    static constexpr std::string_view MemberKey = "Member";
    static constexpr std::string_view StacktraceKey = "Stacktrace";
    static constexpr std::string_view LogTypeKey = "LogType";

    // A Step entry naming the caller's source file, line and member (filled in at the call
    // site); keys the caller already put in the extra data keep the caller's value.
    static void Breadcrumb(std::string_view message = {}, std::optional<ExtraData> extraData = std::nullopt,
                           engine::SourceLocation where = engine::SourceLocation::current());
    static void Breadcrumb(std::string_view message, std::optional<ExtraData> extraData, std::string_view file,
                           int line, std::string_view member);
    static void Custom(std::string_view message, std::optional<ExtraData> extraData = std::nullopt);

    // The newest DumpSize entries, newest first, one line each; "" when the trail is empty.
    static std::string Dump();

    static int MaxMemorySize();
    // Also lowers DumpSize to fit and drops the oldest entries that no longer fit.
    static void SetMaxMemorySize(int value);
    static int DumpSize();
    // Also raises MaxMemorySize when it is smaller.
    static void SetDumpSize(int value);

    // Leaves a Log entry for every console message, from whichever thread logged it.
    static void RegisterConsoleLogsTracker();
    static void UnregisterConsoleLogsTracker();

    static std::string_view EventTypeName(EventType type);
    // "Enqueue" of "static void Dispatcher::Enqueue(std::function<void()>)".
    static std::string MemberName(std::string_view functionName);

private:
    friend struct BreadcrumbsTrail;

    // A stored entry: what EventData holds, with the time as UTC ticks and a Step's source as
    // views of static texts (the member is cut from the function's name only when dumped).
    struct Crumb {
        std::int64_t utcTicks = 0;
        Breadcrumbs::EventType EventType = Breadcrumbs::EventType::Custom;
        std::string Content;
        std::optional<Breadcrumbs::ExtraData> ExtraData;
        bool hasSource = false;
        std::string_view file;
        std::string_view function;
        int line = 0;

        EventData ToEventData() const;
    };

    static void _OnConsoleLogReceived(const std::string& message, const std::string& stackTrace,
                                      engine::ConsoleLevel type);
    // Fills the trail's next place under the lock, reusing that place's buffers.
    template <class Fill>
    static void _AddBreadcrumb(Fill&& fill);
    static std::int64_t _Now();
};
