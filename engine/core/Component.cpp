// Component plumbing: enabling, routines and delayed calls hand off to the runtime.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Turns method names and component types into small numbers, and passes a component's state
// changes, routines and delayed calls on to Runtime. One name table serves the whole process:
// Intern adds to it, Find and NameOf only read it, so a number stands for the same name in every
// component type. The setters store the new flag before they tell Runtime, and return early when
// nothing changed.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names{std::string()};  // number 0 is none
};

NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

std::uint32_t detail::NextTypeNumber() {
    // Counts from 0 without gaps because ComponentType uses the numbers as bit positions: type 70
    // is bit 6 of word 1.
    static std::uint32_t next = 0;
    return next++;
}

std::uint32_t MethodNames::Intern(std::string_view name) {
    auto& table = Names();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // The vector's size is read before the name is appended, so it becomes that name's index. Slot
    // 0 is none, hence the first name gets 1 and the second 2.
    auto id = static_cast<std::uint32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::uint32_t MethodNames::Find(std::string_view name) {
    auto& table = Names();
    auto it = table.ids.find(name);
    return it == table.ids.end() ? None : it->second;
}

// An unknown id gives the empty name. The reference points into the vector, so a later Intern may
// invalidate it.
const std::string& MethodNames::NameOf(std::uint32_t id) {
    auto& names = Names().names;
    return id < names.size() ? names[id] : names[0];
}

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
    // Searching back from the '<' skips scopes inside template arguments: in a::b::Foo<c::Bar> the
    // match is at 4, and substr(6) leaves Foo<c::Bar>.
    auto scope = name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace detail

Component::~Component() {
    // Frames of routines still held would otherwise outlive their owner.
    auto routines = std::move(_routines);
    // The loop runs over a local list, so changes to _routines during the stops cannot disturb it.
    for (std::uint32_t slot : routines) Runtime::_StopRoutineAt(slot);
}

void Component::SetIdle(bool idle) {
    if (_idle == idle) return;
    _idle = idle;
    Runtime::_IdleChanged(*this);
}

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
    if (handle.Valid()) Runtime::_StopRoutine(handle);
}

void Component::StopAllRoutines() { Runtime::_StopAllRoutines(*this); }

void Component::CallLater(std::string_view method, float delaySeconds) {
    // A repeat time of zero marks the single call.
    Runtime::_CallLater(*this, method, delaySeconds, 0.0f);
}

void Component::CallRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    Runtime::_CallLater(*this, method, delaySeconds, repeatSeconds);
}

// The last argument separates calls of any method (true, with an empty name) from calls of the
// named one (false).
void Component::CancelCall() { Runtime::_CancelCall(*this, {}, true); }
void Component::CancelCall(std::string_view method) { Runtime::_CancelCall(*this, method, false); }
bool Component::IsCallPending() const { return Runtime::_IsInvoking(*this, {}, true); }
bool Component::IsCallPending(std::string_view method) const { return Runtime::_IsInvoking(*this, method, false); }

}  // namespace engine
