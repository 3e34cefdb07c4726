// Component plumbing: enabling, routines and delayed calls hand off to the runtime.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {

void MethodTable::ReportArgumentMismatch(const std::string& name) {
    Console::Error("Method " + name + " was called without a value of the type it takes.");
}

namespace detail {

std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.name();
    std::free(demangled);
    // Strip namespaces and template arguments' namespaces stay: "a::b::Foo" -> "Foo".
    auto templateStart = name.find('<');
    auto scope = name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace detail

Component::~Component() {
    // Frames of routines still held would otherwise outlive their owner.
    auto routines = std::move(_routines);
    for (auto& entry : routines) Runtime::_StopRoutine(entry);
}

Transform* Component::GetTransform() const { return _sceneObject ? _sceneObject->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime::_EnableChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _sceneObject && _sceneObject->ActiveInHierarchy() && !_destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) { return Runtime::_StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.Valid()) Runtime::_StopRoutine(handle.Entry());
}

void Component::StopAllRoutines() { Runtime::_StopAllRoutines(*this); }

void Component::CallLater(std::string_view method, float delaySeconds) {
    Runtime::_CallLater(*this, method, delaySeconds, 0.0f);
}

void Component::CallRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    Runtime::_CallLater(*this, method, delaySeconds, repeatSeconds);
}

void Component::CancelCall() { Runtime::_CancelCall(*this, {}, true); }
void Component::CancelCall(std::string_view method) { Runtime::_CancelCall(*this, method, false); }
bool Component::IsCallPending() const { return Runtime::_IsInvoking(*this, {}, true); }
bool Component::IsCallPending(std::string_view method) const { return Runtime::_IsInvoking(*this, method, false); }

}  // namespace engine
