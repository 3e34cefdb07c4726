// ExecuteEvents: sends an event to an object's handlers, or to the nearest handler up the
// tree, and finds that handler; the way a child passes drags on to its scroll view.
#pragma once

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ExecuteEvents {
public:
    // Calls the handler T of every active, enabled component of the object; false when none.
    // A handler that throws is logged and the others still run.
    template <class T, class Call>
    static bool Execute(GameObject* target, Call&& call) {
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
                Debug::LogException(error);
            }
        }
        handlers.clear();
        if (_scratch.empty()) handlers.swap(_scratch);  // keep the buffer for the next event
        return true;
    }

    // Sends to the nearest object at or above the start that handles T; returns that object.
    template <class T, class Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
        GameObject* handler = GetEventHandler<T>(start);
        if (handler) Execute<T>(handler, call);
        return handler;
    }

    template <class T>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (const auto& component : object->Components()) {
            if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // The nearest object at or above the start with an active, enabled handler of T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* node = start ? start->GetTransform() : nullptr; node; node = node->Parent()) {
            if (CanHandle<T>(node->GetGameObject())) return node->GetGameObject();
        }
        return nullptr;
    }

private:
    static inline thread_local std::vector<Ref<Component>> _scratch;
};

}  // namespace engine
