// Per-type facts of a component class: which per-frame calls it overrides, how to copy it,
// what classes and interfaces it is, and its table of methods callable by name (delayed
// calls and messages).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

namespace detail {

// A small number per C++ type, handed out on first use; lookups by type compare numbers.
std::uint32_t NextTypeNumber();
template <class T>
std::uint32_t TypeNumber() {
    static const std::uint32_t number = NextTypeNumber();
    return number;
}

}  // namespace detail

// Method names as numbers: a name gets its number when a type registers a method of that name
// (or a delayed call first names it), so that pending calls and look-ups compare numbers.
// Main thread only, like every engine object.
class MethodNames {
public:
    static constexpr std::uint32_t None = 0;
    // The name's number, given one if it has none yet.
    static std::uint32_t Intern(std::string_view name);
    // The name's number, or None when no type or call ever named it.
    static std::uint32_t Find(std::string_view name);
    static const std::string& NameOf(std::uint32_t id);
};

// Methods of a component type reachable by name. A type fills it in a static
// `RegisterMethods(engine::MethodTable&)`; a derived type calls its base's first.
class MethodTable {
public:
    using Method = std::function<void(Component&, const std::any*)>;

    template <class C>
    void Add(std::string name, void (C::*method)()) {
        _methods[MethodNames::Intern(name)] = [method](Component& target, const std::any*) {
            (static_cast<C&>(target).*method)();
        };
    }

    // A method of one argument; a message without a value, or with a value of another
    // type, is reported and the method is not called.
    template <class C, class Arg>
    void Add(std::string name, void (C::*method)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        _methods[MethodNames::Intern(name)] = [method, name](Component& target, const std::any* argument) {
            const Value* value = argument ? std::any_cast<Value>(argument) : nullptr;
            if (!value) {
                ReportArgumentMismatch(name);
                return;
            }
            (static_cast<C&>(target).*method)(*value);
        };
    }

    const Method* Find(std::string_view name) const { return Find(MethodNames::Find(name)); }
    const Method* Find(std::uint32_t id) const {
        auto it = _methods.find(id);
        return it == _methods.end() ? nullptr : &it->second;
    }

private:
    static void ReportArgumentMismatch(const std::string& name);
    std::unordered_map<std::uint32_t, Method> _methods;
};

struct ComponentType {
    ComponentType(std::type_index type, std::string name) : type(type), name(std::move(name)) {}

    std::type_index type;
    std::string name;
    bool hasUpdate = false;
    bool hasAfterUpdate = false;
    bool hasPhysicsUpdate = false;
    Component* (*clone)(const Component&) = nullptr;  // none when the type cannot be copied
    MethodTable methods;
    std::uint32_t id = 0;  // detail::TypeNumber of the type

    // Whether this type is a class or interface, by that one's type number: two bit sets,
    // what has been asked and what the answer was. An answer is learnt from the first
    // instance asked about (a cast's result depends on the dynamic type alone) and kept; the
    // language cannot list a class's bases, so asking is how the set is filled. Main thread.
    enum class Kinship { Unknown, Is, IsNot };
    Kinship KinshipTo(std::uint32_t number) const {
        std::size_t word = number / 64;
        std::uint64_t bit = std::uint64_t{1} << (number % 64);
        if (word >= _asked.size() || !(_asked[word] & bit)) return Kinship::Unknown;
        return _is[word] & bit ? Kinship::Is : Kinship::IsNot;
    }
    void Learn(std::uint32_t number, bool is) const {
        std::size_t word = number / 64;
        if (word >= _asked.size()) {
            _asked.resize(word + 1, 0);
            _is.resize(word + 1, 0);
        }
        std::uint64_t bit = std::uint64_t{1} << (number % 64);
        _asked[word] |= bit;
        if (is) _is[word] |= bit;
    }

private:
    mutable std::vector<std::uint64_t> _asked;
    mutable std::vector<std::uint64_t> _is;
};

}  // namespace engine
