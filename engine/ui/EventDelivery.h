// EventDelivery: sends an event to an object's handlers, or to the nearest handler up the
// tree, and finds that handler; the way a child passes drags on to its scroll view.
#pragma once

#include <vector>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventDelivery {
public:
    // Calls the handler T of every active, enabled component of the object; false when none.
    // A handler that throws is logged and the others still run.
    template <class T, class Call>
    static bool Deliver(SceneObject* target, Call&& call) {
        if (!target || !target->ActiveInHierarchy()) return false;
        _scratch.clear();
        for (const auto& component : target->Components()) {
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled())
                _scratch.emplace_back(component.get());
        }
        if (_scratch.empty()) return false;
        // Handlers may change the object's components; work on handles taken first.
        std::vector<Ref<Component>> handlers;
        handlers.swap(_scratch);
        for (auto& handle : handlers) {
            auto* handler = dynamic_cast<T*>(handle.Get());
            if (!handler || !handle->IsActiveAndEnabled()) continue;
            try {
                call(*handler);
            } catch (const std::exception& error) {
                Console::Exception(error);
            }
        }
        handlers.clear();
        if (_scratch.empty()) handlers.swap(_scratch);  // keep the buffer for the next event
        return true;
    }

    // Sends to the nearest object at or above the start that handles T; returns that object.
    template <class T, class Call>
    static SceneObject* DeliverUp(SceneObject* start, Call&& call) {
        SceneObject* handler = HandlerOf<T>(start);
        if (handler) Deliver<T>(handler, call);
        return handler;
    }

    template <class T>
    static bool CanHandle(const SceneObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (const auto& component : object->Components()) {
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // The nearest object at or above the start with an active, enabled handler of T.
    template <class T>
    static SceneObject* HandlerOf(SceneObject* start) {
        for (Transform* node = start ? start->GetTransform() : nullptr; node; node = node->Parent()) {
            if (CanHandle<T>(node->GetSceneObject())) return node->GetSceneObject();
        }
        return nullptr;
    }

private:
    static inline thread_local std::vector<Ref<Component>> _scratch;
};

}  // namespace engine
