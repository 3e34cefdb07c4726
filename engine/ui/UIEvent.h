// UIEvent: the listeners of an interface event (a click, a changed value), added and removed
// at run time. A listener added while the event runs is first called the next time; one
// removed while it runs is not called any more. A throwing listener is logged and the rest
// still run. Copies of an element start without listeners.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Console.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    ListenerId AddListener(Listener listener) {
        ListenerId id = ++_nextId;
        _entries.push_back(Entry{id, std::move(listener), false});
        return id;
    }

    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto& entry : _entries) {
            if (entry.id != id || entry.removed) continue;
            entry.removed = true;
            _Compact();
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& entry : _entries) entry.removed = true;
        _Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : _entries) count += entry.removed ? 0 : 1;
        return count;
    }

    void Raise(Args... args) {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            // A copy, so that the listener may remove itself (or every listener) safely.
            Listener call = _entries[i].listener;
            try {
                call(args...);
            } catch (const std::exception& error) {
                Console::Exception(error);
            }
        }
        --_depth;
        _Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    void _Compact() {
        if (_depth == 0) std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 0;
    int _depth = 0;
};

}  // namespace engine
