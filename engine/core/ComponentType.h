// Per-type facts of a component class: which per-frame calls it overrides, how to copy it,
// and its table of methods callable by name (delayed calls and messages).
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;

// Methods of a component type reachable by name. A type fills it in a static
// `RegisterMethods(engine::MethodTable&)`; a derived type calls its base's first.
class MethodTable {
public:
    using Method = std::function<void(Component&, const std::any*)>;

    template <class C>
    void Add(std::string name, void (C::*method)()) {
        _methods[std::move(name)] = [method](Component& target, const std::any*) {
            (static_cast<C&>(target).*method)();
        };
    }

    // A method of one argument; a message without a value, or with a value of another
    // type, is reported and the method is not called.
    template <class C, class Arg>
    void Add(std::string name, void (C::*method)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        _methods[name] = [method, name](Component& target, const std::any* argument) {
            const Value* value = argument ? std::any_cast<Value>(argument) : nullptr;
            if (!value) {
                ReportArgumentMismatch(name);
                return;
            }
            (static_cast<C&>(target).*method)(*value);
        };
    }

    const Method* Find(std::string_view name) const {
        auto it = _methods.find(std::string(name));
        return it == _methods.end() ? nullptr : &it->second;
    }

private:
    static void ReportArgumentMismatch(const std::string& name);
    std::unordered_map<std::string, Method> _methods;
};

struct ComponentType {
    std::type_index type;
    std::string name;
    bool hasUpdate = false;
    bool hasAfterUpdate = false;
    bool hasPhysicsUpdate = false;
    Component* (*clone)(const Component&) = nullptr;  // none when the type cannot be copied
    MethodTable methods;
};

}  // namespace engine
