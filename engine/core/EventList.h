// EventList: a component's authored event ("on fire", "on damage", "on stop"): a named list
// of calls that a template fills (a target component and one of its methods registered by
// name, with an optional fixed argument) and of handlers that code adds, raised by its owner.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class EventList {
    static_assert(sizeof...(Args) <= 1, "an authored event carries at most one value");

public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    // An authored call. Without a fixed argument, the raised value (if any) is passed on.
    struct Call {
        Ref<Component> target;
        std::string method;
        std::any argument;
    };

    explicit EventList(std::string name = {}) : _name(std::move(name)) {}
    // A copy (a template instantiated) keeps the authored calls, whose targets inside the
    // copied tree point to the copies; handlers added by code stay with the original.
    EventList(const EventList& other) : _name(other._name), _calls(other._calls) {}
    EventList& operator=(const EventList& other) {
        if (this != &other) {
            _name = other._name;
            _calls = other._calls;
        }
        return *this;
    }

    const std::string& Name() const { return _name; }

    // Throws std::invalid_argument, naming the event, when there is no target or the target's
    // type has no method of that name.
    void AddCall(Component* target, std::string method, std::any argument = {}) {
        if (!target || !target->GetSceneObject()) {
            throw std::invalid_argument("event " + _name + ": call of " + method + " has no target");
        }
        if (!target->Type().methods.Find(method)) {
            throw std::invalid_argument("event " + _name + ": " + target->Type().name + " has no method " + method);
        }
        _calls.push_back(Call{Ref<Component>(target), std::move(method), std::move(argument)});
    }
    const std::vector<Call>& Calls() const { return _calls; }

    // Returns the id that removes the handler again; an empty handler is not added (id 0).
    HandlerId AddHandler(Handler handler) {
        if (!handler) return 0;
        HandlerId id = ++_nextId;
        _handlers.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // False when no handler has that id. Safe from inside a raise: a removed handler that
    // has not run yet does not run.
    bool RemoveHandler(HandlerId id) {
        for (Entry& entry : _handlers) {
            if (entry.id != id || !entry.handler) continue;
            entry.handler = nullptr;
            if (_raising == 0) _Compact();
            return true;
        }
        return false;
    }
    void RemoveAllHandlers() {
        for (Entry& entry : _handlers) entry.handler = nullptr;
        if (_raising == 0) _handlers.clear();
    }

    std::size_t Count() const {
        std::size_t count = _calls.size();
        for (const Entry& entry : _handlers) count += entry.handler ? 1 : 0;
        return count;
    }

    // Authored calls first, in their order, then the handlers in the order they were added;
    // calls whose target is gone are skipped, handlers added during the raise wait for the
    // next one. A call or handler that throws is reported and the rest still run.
    void Raise(Args... args) {
        ++_raising;
        for (std::size_t i = 0; i < _calls.size(); ++i) {
            Component* target = _calls[i].target.Get();
            if (!target) continue;
            const MethodTable::Method* method = target->Type().methods.Find(_calls[i].method);
            if (!method) continue;
            try {
                if (_calls[i].argument.has_value()) {
                    (*method)(*target, &_calls[i].argument);
                } else if constexpr (sizeof...(Args) == 1) {
                    std::any value(args...);
                    (*method)(*target, &value);
                } else {
                    (*method)(*target, nullptr);
                }
            } catch (const std::exception& error) {
                Console::Exception(error);
            }
        }
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_handlers[i].handler) continue;
            std::shared_ptr<Handler> handler = _handlers[i].handler;  // the list may grow while it runs
            try {
                (*handler)(args...);
            } catch (const std::exception& error) {
                Console::Exception(error);
            }
        }
        if (--_raising == 0) _Compact();
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
    };
    void _Compact() {
        std::erase_if(_handlers, [](const Entry& entry) { return !entry.handler; });
    }

    std::string _name;
    std::vector<Call> _calls;
    std::vector<Entry> _handlers;
    HandlerId _nextId = 0;
    int _raising = 0;
};

}  // namespace engine
