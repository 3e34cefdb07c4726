// OneShotHandlers: the waiting handlers of an event that is raised once (a facade's
// initialisation): kept in subscription order until the raise takes them all. The owner keeps
// the raised flag and any lock.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class OneShotHandlers {
public:
    using Handler = std::function<void()>;
    using SubscriptionId = std::uint64_t;

    // Ids start at 1; 0 stays free for "nothing kept".
    SubscriptionId Keep(Handler handler) {
        const SubscriptionId id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    bool Remove(SubscriptionId id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first == id) {
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }
    bool Empty() const { return _handlers.empty(); }
    // The kept handlers, in subscription order; none remain.
    std::vector<Handler> TakeAll() {
        std::vector<Handler> taken;
        taken.reserve(_handlers.size());
        for (auto& [id, handler] : _handlers) taken.push_back(std::move(handler));
        _handlers.clear();
        return taken;
    }
    void Clear() { _handlers.clear(); }

private:
    std::vector<std::pair<SubscriptionId, Handler>> _handlers;
    SubscriptionId _nextId = 1;
};
