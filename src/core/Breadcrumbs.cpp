// The breadcrumb trail: building entries outside the lock, appending and trimming under it.
#include "src/core/Breadcrumbs.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/text/DateTime.h"
#include "engine/text/Text.h"

namespace {

struct Trail {
    std::mutex lock;  // every access to the entries and the sizes
    std::deque<Breadcrumbs::EventData> entries;  // oldest first
    int maxMemorySize = 100;
    int dumpSize = 50;
    std::optional<engine::Console::SubscriptionId> tracker;
};

Trail& State() {
    static Trail trail;
    return trail;
}

void TrimLocked(Trail& trail) {
    while (static_cast<int>(trail.entries.size()) > trail.maxMemorySize) trail.entries.pop_front();
}

bool HasKey(const Breadcrumbs::ExtraData& data, std::string_view key) {
    return std::any_of(data.begin(), data.end(), [&](const auto& pair) { return pair.first == key; });
}

std::string ValueText(const Breadcrumbs::ExtraValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return item;
            } else {
                return engine::FormatArg(item).ToString({}, engine::CultureInfo::Current());
            }
        },
        value);
}

}  // namespace

std::string_view Breadcrumbs::EventTypeName(EventType type) {
    switch (type) {
        case EventType::Custom: return "Custom";
        case EventType::Log: return "Log";
        case EventType::Step: return "Step";
    }
    return "Custom";
}

std::string Breadcrumbs::EventData::ToString() const {
    std::string extra;
    if (ExtraData) {
        for (const auto& [key, value] : *ExtraData) {
            if (!extra.empty()) extra += ", ";
            extra += key;
            extra += "=";
            extra += ValueText(value);
        }
    }
    return "[" + Timestamp + "] " + std::string(EventTypeName(EventType)) + ": " + Content + " (ExtraData: " + extra +
           ")";
}

std::string Breadcrumbs::MemberName(std::string_view functionName) {
    // The name ends where the parameter list begins; it starts after the last scope or blank.
    // Parentheses inside template arguments of the return type do not count.
    std::size_t end = functionName.size();
    int angles = 0;
    for (std::size_t i = 0; i < functionName.size(); ++i) {
        const char c = functionName[i];
        if (c == '<') ++angles;
        if (c == '>' && angles > 0) --angles;
        if (c == '(' && angles == 0) {
            end = i;
            break;
        }
    }
    std::string_view head = functionName.substr(0, end);
    // A template's arguments may sit between name and parameters ("Enqueue<int>").
    if (!head.empty() && head.back() == '>') {
        int depth = 0;
        std::size_t i = head.size();
        while (i > 0) {
            char c = head[--i];
            if (c == '>') ++depth;
            if (c == '<' && --depth == 0) break;
        }
        head = head.substr(0, i);
    }
    std::size_t start = head.find_last_of(": *&");
    return std::string(start == std::string_view::npos ? head : head.substr(start + 1));
}

std::string Breadcrumbs::_Now() { return engine::DateTime::UtcNow().ToString(TimestampFormat); }

void Breadcrumbs::Breadcrumb(std::string_view message, std::optional<ExtraData> extraData, engine::SourceLocation where) {
    Breadcrumb(message, std::move(extraData), where.file_name(), static_cast<int>(where.line()),
               MemberName(where.function_name()));
}

void Breadcrumbs::Breadcrumb(std::string_view message, std::optional<ExtraData> extraData, std::string_view file,
                             int line, std::string_view member) {
    ExtraData data = extraData ? std::move(*extraData) : ExtraData{};
    if (!HasKey(data, FileKey)) data.emplace_back(FileKey, std::string(file));
    if (!HasKey(data, LineKey)) data.emplace_back(LineKey, static_cast<std::int64_t>(line));
    if (!HasKey(data, MemberKey)) data.emplace_back(MemberKey, std::string(member));
    _AddBreadcrumb(EventData{_Now(), EventType::Step, std::string(message), std::move(data)});
}

void Breadcrumbs::Custom(std::string_view message, std::optional<ExtraData> extraData) {
    _AddBreadcrumb(EventData{_Now(), EventType::Custom, std::string(message), std::move(extraData)});
}

void Breadcrumbs::_OnConsoleLogReceived(const std::string& message, const std::string& stackTrace,
                                        engine::ConsoleLevel type) {
    ExtraData data;
    data.emplace_back(StacktraceKey, stackTrace);
    data.emplace_back(LogTypeKey, std::string(engine::LogTypeName(type)));
    _AddBreadcrumb(EventData{_Now(), EventType::Log, message, std::move(data)});
}

void Breadcrumbs::_AddBreadcrumb(EventData entry) {
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    trail.entries.push_back(std::move(entry));
    TrimLocked(trail);
}

std::string Breadcrumbs::Dump() {
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    const std::size_t count = std::min(trail.entries.size(), static_cast<std::size_t>(trail.dumpSize));
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += trail.entries[trail.entries.size() - 1 - i].ToString();
        result += '\n';
    }
    return result;
}

int Breadcrumbs::MaxMemorySize() {
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    return trail.maxMemorySize;
}

void Breadcrumbs::SetMaxMemorySize(int value) {
    if (value <= 0) throw ArgumentOutOfRange("MaxMemorySize", "Max Memory Size must be 1 or higher");
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    trail.maxMemorySize = value;
    trail.dumpSize = std::min(trail.dumpSize, value);
    TrimLocked(trail);
}

int Breadcrumbs::DumpSize() {
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    return trail.dumpSize;
}

void Breadcrumbs::SetDumpSize(int value) {
    if (value <= 0) throw ArgumentOutOfRange("DumpSize", "Dump Size must be 1 or higher");
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    trail.dumpSize = value;
    trail.maxMemorySize = std::max(trail.maxMemorySize, value);
}

void Breadcrumbs::RegisterConsoleLogsTracker() {
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    if (trail.tracker) return;  // one subscription, however often it is asked for
    trail.tracker = engine::Console::AddThreadedListener([](const engine::LogMessage& message) {
        _OnConsoleLogReceived(message.condition, message.stackTrace, message.type);
    });
}

void Breadcrumbs::UnregisterConsoleLogsTracker() {
    std::optional<engine::Console::SubscriptionId> id;
    {
        auto& trail = State();
        std::lock_guard guard(trail.lock);
        id = std::exchange(trail.tracker, std::nullopt);
    }
    if (id) engine::Console::RemoveThreadedListener(*id);
}
