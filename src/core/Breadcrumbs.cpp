// The breadcrumb trail: a ring of entries filled in place under the lock, turned into text
// only when dumped.
#include "src/core/Breadcrumbs.h"

#include <algorithm>
#include <mutex>

#include "engine/text/DateTime.h"
#include "engine/text/Text.h"

namespace {

constexpr int DefaultMaxMemorySize = 100;

// The entries live in a ring of at most MaxMemorySize places, grown as entries come: once
// full, the newest overwrites the oldest, and a place's strings keep their buffers for the
// next entry written there.
template <class Entry>
struct Ring {
    std::vector<Entry> places;
    std::size_t capacity = 0;
    std::size_t oldest = 0;  // index of the oldest entry once the ring is full

    std::size_t Count() const { return places.size(); }
    // The i-th entry counted from the newest.
    const Entry& Newest(std::size_t i) const { return places[(oldest + places.size() - 1 - i) % places.size()]; }
    Entry& Next() {
        if (places.size() < capacity) return places.emplace_back();
        Entry& place = places[oldest];
        oldest = (oldest + 1) % places.size();
        return place;
    }
    // Keeps the newest entries that fit, oldest first.
    void Resize(std::size_t newCapacity) {
        const std::size_t keep = std::min(places.size(), newCapacity);
        std::vector<Entry> kept;
        kept.reserve(keep);
        for (std::size_t i = keep; i-- > 0;) {
            kept.push_back(std::move(places[(oldest + places.size() - 1 - i) % places.size()]));
        }
        places = std::move(kept);
        capacity = newCapacity;
        oldest = 0;
    }
};

}  // namespace

struct BreadcrumbsTrail {
    std::mutex lock;  // every access to the entries and the sizes
    Ring<Breadcrumbs::Crumb> entries;
    int maxMemorySize = DefaultMaxMemorySize;
    int dumpSize = 50;
    std::optional<engine::Console::SubscriptionId> tracker;

    BreadcrumbsTrail() { entries.capacity = DefaultMaxMemorySize; }
};

namespace {

BreadcrumbsTrail& State() {
    static BreadcrumbsTrail trail;
    return trail;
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

std::int64_t Breadcrumbs::_Now() { return engine::DateTime::UtcNow().Ticks(); }

Breadcrumbs::EventData Breadcrumbs::Crumb::ToEventData() const {
    EventData entry{engine::DateTime(utcTicks, engine::DateTimeKind::Utc).ToString(TimestampFormat), EventType,
                    Content, ExtraData};
    if (hasSource) {
        // The source keys follow the caller's pairs; a key the caller gave keeps the caller's value.
        Breadcrumbs::ExtraData& data = entry.ExtraData ? *entry.ExtraData : entry.ExtraData.emplace();
        if (!HasKey(data, FileKey)) data.emplace_back(FileKey, std::string(file));
        if (!HasKey(data, LineKey)) data.emplace_back(LineKey, static_cast<std::int64_t>(line));
        if (!HasKey(data, MemberKey)) data.emplace_back(MemberKey, MemberName(function));
    }
    return entry;
}

template <class Fill>
void Breadcrumbs::_AddBreadcrumb(Fill&& fill) {
    const std::int64_t now = _Now();
    auto& trail = State();
    std::lock_guard guard(trail.lock);
    Crumb& crumb = trail.entries.Next();
    crumb.utcTicks = now;
    crumb.hasSource = false;
    fill(crumb);
}

void Breadcrumbs::Breadcrumb(std::string_view message, std::optional<ExtraData> extraData, engine::SourceLocation where) {
    // The compiler's file and function names are static: kept as views, cut into a member when dumped.
    _AddBreadcrumb([&](Crumb& crumb) {
        crumb.EventType = EventType::Step;
        crumb.Content.assign(message);
        crumb.ExtraData = std::move(extraData);
        crumb.hasSource = true;
        crumb.file = where.file_name();
        crumb.function = where.function_name();
        crumb.line = static_cast<int>(where.line());
    });
}

void Breadcrumbs::Breadcrumb(std::string_view message, std::optional<ExtraData> extraData, std::string_view file,
                             int line, std::string_view member) {
    // Texts the caller owns may not outlive the call: they go into the extra data at once.
    ExtraData data = extraData ? std::move(*extraData) : ExtraData{};
    if (!HasKey(data, FileKey)) data.emplace_back(FileKey, std::string(file));
    if (!HasKey(data, LineKey)) data.emplace_back(LineKey, static_cast<std::int64_t>(line));
    if (!HasKey(data, MemberKey)) data.emplace_back(MemberKey, std::string(member));
    _AddBreadcrumb([&](Crumb& crumb) {
        crumb.EventType = EventType::Step;
        crumb.Content.assign(message);
        crumb.ExtraData = std::move(data);
    });
}

void Breadcrumbs::Custom(std::string_view message, std::optional<ExtraData> extraData) {
    _AddBreadcrumb([&](Crumb& crumb) {
        crumb.EventType = EventType::Custom;
        crumb.Content.assign(message);
        crumb.ExtraData = std::move(extraData);
    });
}

void Breadcrumbs::_OnConsoleLogReceived(const std::string& message, const std::string& stackTrace,
                                        engine::ConsoleLevel type) {
    ExtraData data;
    data.emplace_back(StacktraceKey, stackTrace);
    data.emplace_back(LogTypeKey, std::string(engine::LogTypeName(type)));
    _AddBreadcrumb([&](Crumb& crumb) {
        crumb.EventType = EventType::Log;
        crumb.Content.assign(message);
        crumb.ExtraData = std::move(data);
    });
}

std::string Breadcrumbs::Dump() {
    // The entries are copied under the lock and turned into text after it, so writers on other
    // threads never wait for the formatting.
    std::vector<Crumb> newest;
    {
        auto& trail = State();
        std::lock_guard guard(trail.lock);
        const std::size_t count = std::min(trail.entries.Count(), static_cast<std::size_t>(trail.dumpSize));
        newest.reserve(count);
        for (std::size_t i = 0; i < count; ++i) newest.push_back(trail.entries.Newest(i));
    }
    std::string result;
    for (const Crumb& crumb : newest) {
        result += crumb.ToEventData().ToString();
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
    trail.entries.Resize(static_cast<std::size_t>(value));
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
    if (value > trail.maxMemorySize) {
        trail.maxMemorySize = value;
        trail.entries.Resize(static_cast<std::size_t>(value));
    }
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
