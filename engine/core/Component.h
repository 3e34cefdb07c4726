// Component: the unit of behaviour on a scene object, with the engine's lifecycle calls,
// routines and delayed calls by name.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;

namespace detail {
template <class T>
T* ComponentAs(Component* component);
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    SceneObject* GetSceneObject() const { return _sceneObject; }
    Transform* GetTransform() const { return _transform; }

    // A disabled component gets no per-frame calls; its routines keep running.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // An idle component keeps its place in the frame lists but gets no per-frame calls (and
    // costs the passes no visit of its own) until it is woken; for components that mostly have
    // nothing to do. Woken during a pass before its place, it is called in that pass.
    bool IsIdle() const { return _idle; }
    void SetIdle(bool idle);

    template <class T>
    T* GetComponent() const;

    // Lifecycle, called by the engine. OnWake when the object first becomes active (or at once
    // when added to an active object); OnEnable/OnDisable on every change of the active and
    // enabled state; Start before the first per-frame call; OnDestroy at the end of the frame
    // in which the component or its object was destroyed (only after OnWake).
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void AfterUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    // A renderer on this object came into or went out of the main camera's view.
    virtual void OnVisible() {}
    virtual void OnHidden() {}
    // A particle system on this object stopped.
    virtual void OnParticlesStopped() {}

    // Routines belong to the component and end when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls of methods registered by name, on game time. Pending calls outlive the
    // deactivation of the object and of the component (they fire while it is inactive, so a
    // pooled object that must not carry a call into its next use cancels it when handed back,
    // for instance in OnDisable); destroying the component cancels them.
    void CallLater(std::string_view method, float delaySeconds);
    void CallRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelCall();
    void CancelCall(std::string_view method);
    bool IsCallPending() const;
    bool IsCallPending(std::string_view method) const;

    const ComponentType& Type() const { return *_type; }

protected:
    Component() = default;
    // Copies keep the field values and the enabled flag; lifecycle state starts afresh.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;
    template <class T>
    friend T* detail::ComponentAs(Component* component);

    SceneObject* _sceneObject = nullptr;
    Transform* _transform = nullptr;  // the object's, kept here as every placement asks for it
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not
    bool _startQueued = false;
    bool _destroyed = false;     // OnDestroy ran
    bool _idle = false;
    std::int32_t _listIndex[3] = {-1, -1, -1};
    std::vector<std::uint32_t> _routines;  // slots of its running routines
    // This component's pending delayed calls, so that checking and cancelling look at its own
    // calls only; the runtime's list keeps the order in which all of them fire.
    struct PendingCall {
        std::uint64_t sequence;
        std::uint32_t method;
    };
    std::vector<PendingCall> _pendingCalls;
};

namespace detail {

template <class T>
Component* CloneComponent(const Component& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(original));
    } else {
        return nullptr;
    }
}

std::string ShortTypeName(const std::type_info& info);

}  // namespace detail

// The descriptor of component type T, made once per type.
template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType result{typeid(T), detail::ShortTypeName(typeid(T))};
        result.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        result.hasAfterUpdate = !std::is_same_v<decltype(&T::AfterUpdate), void (Component::*)()>;
        result.hasPhysicsUpdate = !std::is_same_v<decltype(&T::PhysicsUpdate), void (Component::*)()>;
        if constexpr (std::is_copy_constructible_v<T>) result.clone = &detail::CloneComponent<T>;
        if constexpr (requires(MethodTable& table) { T::RegisterMethods(table); }) T::RegisterMethods(result.methods);
        result.id = detail::TypeNumber<T>();
        result.Learn(result.id, true);
        return result;
    }();
    return type;
}

namespace detail {

// The component as a T (a class or an interface), or none: the type's kinship bits answer
// after the first cast of each pair of types, so a miss costs no failing cast.
template <class T>
T* ComponentAs(Component* component) {
    const ComponentType* type = component->_type;
    if (!type) return dynamic_cast<T*>(component);
    const std::uint32_t number = TypeNumber<T>();
    switch (type->KinshipTo(number)) {
        case ComponentType::Kinship::IsNot: return nullptr;
        case ComponentType::Kinship::Is:
            if constexpr (std::is_base_of_v<Component, T> && requires(Component* c) { static_cast<T*>(c); }) {
                return static_cast<T*>(component);
            } else {
                return dynamic_cast<T*>(component);
            }
        case ComponentType::Kinship::Unknown: break;
    }
    T* match = dynamic_cast<T*>(component);
    type->Learn(number, match != nullptr);
    return match;
}

}  // namespace detail

}  // namespace engine
