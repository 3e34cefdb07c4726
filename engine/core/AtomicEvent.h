// AtomicEvent: a list of handlers that any thread may subscribe to or leave while the owner
// raises it. Changes build a new list and swap it in whole, so a raise works on the list it
// began with, never holds a lock while handlers run, and takes none unless the list changed.
// Lists nobody reads any more are kept and refilled by later changes, so that subscribing and
// leaving in steady play (pooled objects coming and going) allocates nothing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AtomicEvent {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    AtomicEvent() = default;
    AtomicEvent(const AtomicEvent&) = delete;
    AtomicEvent& operator=(const AtomicEvent&) = delete;

    // Returns the id that removes the handler again; an empty handler is not added (id 0).
    SubscriptionId Add(Handler handler) {
        if (!handler) return 0;
        std::shared_ptr<List> next = _TakeSpare();
        std::shared_ptr<const List> previous;  // released outside the lock
        std::lock_guard lock(_mutex);
        const SubscriptionId id = _nextId++;
        // Room to spare, so that the lists taken again by later changes need not grow.
        const std::size_t needed = (_handlers ? _handlers->size() : 0) + 1;
        if (next->capacity() < needed) next->reserve(std::max<std::size_t>(2 * needed, MinCapacity));
        if (_handlers) next->assign(_handlers->begin(), _handlers->end());
        next->push_back(Entry{id, std::move(handler)});
        previous = _Publish(std::move(next));
        return id;
    }

    // False when no handler has that id.
    bool Remove(SubscriptionId id) {
        std::shared_ptr<List> next = _TakeSpare();
        std::shared_ptr<const List> previous;  // released outside the lock
        std::lock_guard lock(_mutex);
        if (!_handlers) return false;
        bool found = false;
        for (const Entry& entry : *_handlers) found = found || entry.id == id;
        if (!found) {
            _Keep(std::move(next), previous);
            return false;
        }
        next->reserve(_handlers->size());
        for (const Entry& entry : *_handlers) {
            if (entry.id != id) next->push_back(entry);
        }
        previous = _Publish(std::move(next));
        return true;
    }

    // Makes the spare lists ahead, each with room for that many handlers, so that the first
    // subscriptions and departures (in a hot frame) take them rather than allocate. Call it from
    // the raising thread; a list a raise still reads is left alone.
    void Reserve(std::size_t handlers) {
        std::lock_guard lock(_mutex);
        for (auto& spare : _spares) {
            if (!spare) spare = std::make_shared<List>();
            if (spare.use_count() == 1 && spare->capacity() < handlers) spare->reserve(handlers);
        }
    }

    void Clear() {
        std::shared_ptr<const List> previous;
        std::lock_guard lock(_mutex);
        previous = _Publish(nullptr);
    }

    bool Empty() const { return _count.load(std::memory_order_acquire) == 0; }

    // Calls the handlers subscribed when the call began, in subscription order. Raising belongs
    // to one thread, the owner's: it keeps its own copy of the list and refreshes it only after
    // a change, so a raise of an unchanged list costs two atomic reads.
    void Raise(Args... args) const {
        const std::uint64_t version = _version.load(std::memory_order_acquire);
        if (version != _ownerVersion) {
            std::lock_guard lock(_mutex);
            _ownerCopy = _handlers;
            _ownerVersion = _version.load(std::memory_order_relaxed);
        }
        if (!_ownerCopy) return;
        const std::shared_ptr<const List> current = _ownerCopy;  // a handler may change the list
        for (const Entry& entry : *current) entry.handler(args...);
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;
    static constexpr std::size_t MinCapacity = 4;

    // Swaps the new list in (none when empty, which then goes back to the spares) and keeps the
    // one it replaces as a spare; returns what the caller releases outside the lock.
    std::shared_ptr<const List> _Publish(std::shared_ptr<List> next) {
        std::shared_ptr<const List> released;
        if (next && next->empty()) {
            _Keep(std::move(next), released);
            next = nullptr;
        }
        std::shared_ptr<const List> old = std::move(_handlers);
        _handlers = std::move(next);
        _count.store(_handlers ? _handlers->size() : 0, std::memory_order_release);
        _version.fetch_add(1, std::memory_order_release);
        if (old) _Keep(std::const_pointer_cast<List>(std::move(old)), released);
        return released;
    }

    // Under the lock: a free spare place takes the list, else it goes back to the caller.
    void _Keep(std::shared_ptr<List> list, std::shared_ptr<const List>& released) {
        for (auto& spare : _spares) {
            if (!spare) {
                spare = std::move(list);
                return;
            }
        }
        released = std::move(list);
    }

    // A spare list that no raise holds any more, emptied outside the lock (its handlers' captures
    // may leave events themselves); a new one when there is none.
    std::shared_ptr<List> _TakeSpare() {
        std::shared_ptr<List> list;
        {
            std::lock_guard lock(_mutex);
            // Once a list is no longer the published one, new holders can only come from the
            // raising thread's copy, which a raise refreshes before it reads: a spare held only
            // here is free, and stays so.
            for (auto& spare : _spares) {
                if (spare && spare.use_count() == 1) {
                    list = std::move(spare);
                    break;
                }
            }
        }
        if (!list) return std::make_shared<List>();
        list->clear();
        return list;
    }

    // Guards only the swap of the list pointer, never a handler call.
    mutable std::mutex _mutex;
    std::shared_ptr<const List> _handlers;
    std::atomic<std::size_t> _count{0};
    std::atomic<std::uint64_t> _version{0};
    SubscriptionId _nextId = 1;
    // The raising thread's copy of the list, and the version it was taken at.
    mutable std::shared_ptr<const List> _ownerCopy;
    mutable std::uint64_t _ownerVersion = 0;
    // Lists replaced by changes, refilled by later ones once no raise reads them.
    std::shared_ptr<List> _spares[3];
};

}  // namespace engine
