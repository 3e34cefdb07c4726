// The component types a scene template may name, each registered once next to its class with
// the fields a template may set on it, and the readers that turn a field's JSON into the value
// set on every copy (plain values, handles into the same template, design assets).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/math/MathJson.h"  // so that vectors and colours read in every field

namespace engine {

// The objects and components of one copy being built, in template order: objects depth first
// from the root, components object by object with each object's transform first.
struct TemplateInstance {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
};

// Sets one field of one component of a copy.
using TemplateApply = std::function<void(Component&, const TemplateInstance&)>;

// What reference fields may point at while a template is read: the ids of its objects and
// components and the type of every component, transforms included.
class TemplateScope {
public:
    static constexpr std::size_t NoComponent = static_cast<std::size_t>(-1);
    struct Target {
        std::size_t object = 0;
        std::size_t component = NoComponent;  // an index into the components, or the object itself
    };
    struct ComponentEntry {
        std::size_t object = 0;
        std::string typeName;
        void (*throwPointer)() = nullptr;  // throws a null pointer of the component's class
    };

    // False when the id is taken.
    bool AddId(std::string id, Target target);
    const Target* FindId(std::string_view id) const;
    std::size_t AddComponent(ComponentEntry entry);
    // An object's transform turned out to be of a derived kind.
    void SetComponentClass(std::size_t index, std::string typeName, void (*throwPointer)());
    void AddObject() { _componentsOf.emplace_back(); }

    // The component a reference to the id means for a field whose class matches isA: the
    // component the id names, or the first matching one on the object it names. Raises
    // JsonError at the field's path when there is none.
    std::size_t ResolveComponent(std::string_view id, bool (*isA)(void (*)()), std::string_view wanted,
                                 const Json::detail::Path& at) const;
    // The registered type name of a component of the template, and the components of an object.
    const std::string& ComponentTypeName(std::size_t index) const { return _components[index].typeName; }
    const std::vector<std::size_t>& ComponentsOf(std::size_t object) const { return _componentsOf[object]; }

private:
    std::map<std::string, Target, std::less<>> _ids;
    std::vector<ComponentEntry> _components;
    std::vector<std::vector<std::size_t>> _componentsOf;
};

// One field a template may set: its name and the reader that checks its JSON value and
// returns how to set it on a copy (raising JsonError at the value's path).
struct TemplateField {
    using Reader = std::function<TemplateApply(const Json::Value&, const Json::detail::Path&, const TemplateScope&)>;
    std::string name;
    Reader read;
};

// A registered component type: the name templates give in "Type", how to add one to an object
// and its fields.
struct TemplateType {
    std::string name;
    std::type_index type;
    Component* (*add)(SceneObject&) = nullptr;  // none for a class that cannot be built (abstract)
    // For a kind of transform (the interface's rect transform) instead of add: a new object
    // carrying one as its transform.
    SceneObject* (*create)(std::string name) = nullptr;
    void (*throwPointer)() = nullptr;
    std::vector<TemplateField> fields;
    std::optional<std::type_index> base;  // the class whose registered fields this one inherits
    std::string baseName;
    const ComponentType& (*componentType)() = nullptr;  // its methods callable by name

    // Its own field of that name, else its base's (up the chain).
    const TemplateField* FindField(std::string_view fieldName) const;
    // The first class up the chain that was named as a base and not registered; empty when none.
    std::string UnregisteredBase() const;
};

namespace detail {

// Whether a component is of a class (or implements an interface) is asked before any instance
// exists: a null pointer of its class is thrown and caught as a pointer to the wanted class,
// which the language matches exactly when the wanted class is a public base.
template <class T>
[[noreturn]] void ThrowPointerOf() {
    throw static_cast<T*>(nullptr);
}

template <class U>
bool ThrowsPointerTo(void (*throwPointer)()) {
    try {
        throwPointer();
    } catch (U*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class T> using TemplateResolver = std::function<T(const TemplateInstance&)>;

// A design asset a template names by path (folder/name without ".json"); raises JsonError at
// the path for a missing, malformed or cyclic reference.
std::shared_ptr<Asset> LoadTemplateAsset(std::string_view path, const Json::detail::Path& at);

template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class T> struct IsAssetPointer : std::false_type {};
template <class A> struct IsAssetPointer<std::shared_ptr<A>> : std::is_base_of<Asset, A> {};
template <class T> inline constexpr bool IsTemplateLink = IsRef<T>::value || IsAssetPointer<T>::value;
template <class T> struct IsLinkVector : std::false_type {};
template <class E, class A> struct IsLinkVector<std::vector<E, A>> : std::bool_constant<IsTemplateLink<E>> {};

template <class T>
TemplateResolver<T> ReadTemplateValue(const Json::Value& value, const Json::detail::Path& at, const TemplateScope& scope);

[[noreturn]] void FailUnknownMember(const Json::detail::Path& at, const std::vector<std::string_view>& known);

// The fixed argument of an authored event call, by its JSON kind: a flag, a whole number (int),
// another number (float) or a text.
std::any ReadEventArgument(const Json::Value& value, const Json::detail::Path& at);
// The component an event call names: the component the id names, or the first component of the
// object it names whose type has the method; raises JsonError at the path when there is none.
std::size_t ResolveEventTarget(const TemplateScope& scope, const std::string& id, const std::string& method,
                               const Json::detail::Path& targetAt, const Json::detail::Path& methodAt);

// The JSON records skip members they do not know; a template refuses them, so that a misspelt
// member inside a field's value cannot silently keep its default. Kinds are left to the reader.
template <class T>
void CheckTemplateMembers(const Json::Value& value, const Json::detail::Path& at) {
    using Json::detail::Path;
    if constexpr (Json::detail::IsOptional<T>::value) {
        if (!value.is_null()) CheckTemplateMembers<typename T::value_type>(value, at);
    } else if constexpr (Json::detail::IsVector<T>::value || Json::detail::IsStdArray<T>::value) {
        if (!value.is_array()) return;
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckTemplateMembers<typename T::value_type>(value[i], Path{&at, {}, i});
    } else if constexpr (std::is_array_v<T>) {
        if (!value.is_array()) return;
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckTemplateMembers<std::remove_extent_t<T>>(value[i], Path{&at, {}, i});
    } else if constexpr (Json::Record<T>) {
        if (!value.is_object()) return;
        const T sample{};
        for (const auto& member : value.items()) {
            bool known = false;
            std::vector<std::string_view> names;
            EngineJsonVisit(sample, [&](std::string_view name, const auto& field) {
                names.push_back(name);
                if (known || name != member.key()) return;
                known = true;
                CheckTemplateMembers<std::remove_cvref_t<decltype(field)>>(member.value(), Path{&at, name});
            });
            if (!known) FailUnknownMember(Path{&at, member.key()}, names);
        }
    }
}

template <class U>
TemplateResolver<Ref<U>> ReadTemplateRef(const Json::Value& value, const Json::detail::Path& at,
                                         const TemplateScope& scope) {
    if (value.is_null()) return [](const TemplateInstance&) { return Ref<U>(); };
    if (!value.is_string()) Json::detail::FailExpected(at, "the id of an object or component of this template", value);
    const std::string& id = value.get_ref<const std::string&>();
    const TemplateScope::Target* target = scope.FindId(id);
    if (!target) Json::detail::Fail(at, "no object or component of this template has the id '" + id + "'");
    if constexpr (std::is_same_v<U, SceneObject>) {
        std::size_t object = target->object;
        return [object](const TemplateInstance& instance) { return Ref<SceneObject>(instance.objects[object]); };
    } else {
        static_assert(std::is_polymorphic_v<U>, "a template reference holds a game object, a component or an interface");
        std::size_t index = scope.ResolveComponent(id, &ThrowsPointerTo<U>, ShortTypeName(typeid(U)), at);
        return [index](const TemplateInstance& instance) {
            return Ref<U>(dynamic_cast<U*>(instance.components[index]));
        };
    }
}

template <class A>
TemplateResolver<std::shared_ptr<A>> ReadTemplateAsset(const Json::Value& value, const Json::detail::Path& at) {
    if (value.is_null()) return [](const TemplateInstance&) { return std::shared_ptr<A>(); };
    if (!value.is_string()) Json::detail::FailExpected(at, "the path of a design asset", value);
    const std::string& path = value.get_ref<const std::string&>();
    std::shared_ptr<Asset> loaded = LoadTemplateAsset(path, at);
    auto asset = std::dynamic_pointer_cast<A>(loaded);
    if (!asset)
        Json::detail::Fail(at, "the asset '" + path + "' is a " + loaded->TypeName() + ", not a " +
                                   ShortTypeName(typeid(A)));
    return [asset](const TemplateInstance&) { return asset; };
}

template <class T>
TemplateResolver<T> ReadTemplateValue(const Json::Value& value, const Json::detail::Path& at, const TemplateScope& scope) {
    if constexpr (IsRef<T>::value) {
        return ReadTemplateRef<typename IsRef<T>::Target>(value, at, scope);
    } else if constexpr (IsAssetPointer<T>::value) {
        return ReadTemplateAsset<typename T::element_type>(value, at);
    } else if constexpr (IsLinkVector<T>::value) {
        Json::detail::ExpectArray(value, at, Json::detail::Path::NoIndex);
        std::vector<TemplateResolver<typename T::value_type>> elements;
        const auto& array = value.get_ref<const Json::Value::array_t&>();
        for (std::size_t i = 0; i < array.size(); ++i)
            elements.push_back(ReadTemplateValue<typename T::value_type>(array[i], Json::detail::Path{&at, {}, i}, scope));
        return [elements = std::move(elements)](const TemplateInstance& instance) {
            T result;
            result.reserve(elements.size());
            for (const auto& element : elements) result.push_back(element(instance));
            return result;
        };
    } else {
        // Any value the JSON records read: read once, copied into every copy.
        T parsed{};
        Json::detail::Read(value, parsed, at);
        CheckTemplateMembers<T>(value, at);
        return [parsed = std::move(parsed)](const TemplateInstance&) { return parsed; };
    }
}

}  // namespace detail

// The builder a component type's registration fills in.
template <class T>
class TemplateFields {
public:
    explicit TemplateFields(TemplateType& type) : _type(type) {}

    // Takes over the fields a base class registered (which may be abstract), so that a family of
    // components names the shared ones once.
    template <class B>
    TemplateFields& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "a base class of the component");
        static_assert(std::is_base_of_v<Component, B>, "the base is a component class");
        _type.base = std::type_index(typeid(B));
        _type.baseName = ShortTypeName(typeid(B));
        return *this;
    }

    // A data member of T or of one of its bases. Plain values are any type the JSON records
    // read; a Ref<U> (or a vector of them) names the id of an object or component of the same
    // template and points into each copy; a shared_ptr to a design asset (or a vector of them)
    // names the asset's path.
    template <class F, class C>
    TemplateFields& Add(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to the component's class or a base");
        _Push(std::move(name), [member](const Json::Value& value, const Json::detail::Path& at,
                                        const TemplateScope& scope) -> TemplateApply {
            auto resolve = detail::ReadTemplateValue<F>(value, at, scope);
            return [member, resolve = std::move(resolve)](Component& component, const TemplateInstance& instance) {
                static_cast<T&>(component).*member = resolve(instance);
            };
        });
        return *this;
    }

    // State behind a setter (a private field): the setter is called with the value.
    template <class S, class C>
    TemplateFields& AddSetter(std::string name, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to the component's class or a base");
        using Value = std::remove_cvref_t<S>;
        _Push(std::move(name), [setter](const Json::Value& value, const Json::detail::Path& at,
                                        const TemplateScope& scope) -> TemplateApply {
            auto resolve = detail::ReadTemplateValue<Value>(value, at, scope);
            return [setter, resolve = std::move(resolve)](Component& component, const TemplateInstance& instance) {
                (static_cast<T&>(component).*setter)(resolve(instance));
            };
        });
        return *this;
    }

    // An authored event list: an array of calls {"Target": the id of a component or object of
    // this template, "Method": a method of the target's type registered by name, "Argument": an
    // optional fixed value}. Each copy's event calls the copy's components.
    template <class... Args, class C>
    TemplateFields& AddEvent(std::string name, EventList<Args...> C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the event belongs to the component's class or a base");
        _Push(std::move(name), [member](const Json::Value& value, const Json::detail::Path& at,
                                        const TemplateScope& scope) -> TemplateApply {
            using Json::detail::Path;
            struct Planned {
                std::size_t target;
                std::string method;
                std::any argument;
            };
            std::vector<Planned> calls;
            Json::detail::ExpectArray(value, at, Path::NoIndex);
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Json::Value& call = value[i];
                const Path callAt{&at, {}, i};
                if (!call.is_object()) Json::detail::FailExpected(callAt, "an event call object", call);
                static const std::vector<std::string_view> known = {"Target", "Method", "Argument"};
                for (const auto& member : call.items()) {
                    if (member.key() != "Target" && member.key() != "Method" && member.key() != "Argument")
                        detail::FailUnknownMember(Path{&callAt, member.key()}, known);
                }
                const Path targetAt{&callAt, "Target"};
                const Path methodAt{&callAt, "Method"};
                if (!call.contains("Target") || !call["Target"].is_string())
                    Json::detail::FailExpected(targetAt, "the id of a component or object of this template",
                                               call.contains("Target") ? call["Target"] : Json::Value());
                if (!call.contains("Method") || !call["Method"].is_string())
                    Json::detail::FailExpected(methodAt, "a method name", call.contains("Method") ? call["Method"] : Json::Value());
                const std::string& id = call["Target"].template get_ref<const std::string&>();
                Planned planned;
                planned.method = call["Method"].template get<std::string>();
                planned.target = detail::ResolveEventTarget(scope, id, planned.method, targetAt, methodAt);
                if (call.contains("Argument")) planned.argument = detail::ReadEventArgument(call["Argument"], Path{&callAt, "Argument"});
                calls.push_back(std::move(planned));
            }
            return [member, calls = std::move(calls)](Component& component, const TemplateInstance& instance) {
                auto& event = static_cast<T&>(component).*member;
                for (const Planned& call : calls) event.AddCall(instance.components[call.target], call.method, call.argument);
            };
        });
        return *this;
    }

    // A text member that names a design asset of type A below a folder (a sprite's name below
    // "Sprites/"); the name may already start with the folder. The asset must exist; an empty
    // text names none.
    template <class A, class C>
    TemplateFields& AddAssetName(std::string name, std::string C::*member, std::string folder) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to the component's class or a base");
        static_assert(std::is_base_of_v<Asset, A>, "the named asset type derives from engine::Asset");
        _Push(std::move(name), [member, folder = std::move(folder)](const Json::Value& value, const Json::detail::Path& at,
                                                                    const TemplateScope&) -> TemplateApply {
            std::string text;
            Json::detail::Read(value, text, at);
            if (!text.empty()) {
                std::string path = text.starts_with(folder) ? text : folder + text;
                auto asset = detail::LoadTemplateAsset(path, at);
                if (!std::dynamic_pointer_cast<A>(asset))
                    Json::detail::Fail(at, "the asset '" + path + "' is a " + asset->TypeName() + ", not a " +
                                               ShortTypeName(typeid(A)));
            }
            return [member, text = std::move(text)](Component& component, const TemplateInstance&) {
                static_cast<T&>(component).*member = text;
            };
        });
        return *this;
    }

private:
    static std::string ShortTypeName(const std::type_info& type) { return engine::detail::ShortTypeName(type); }
    void _Push(std::string name, TemplateField::Reader read);

    TemplateType& _type;
};

// The table of component types by the name templates use and by class.
class TemplateTypes {
public:
    // Registers T under the name with the fields describe adds; templates can name T when it can
    // be built (not abstract, default constructible). The same class under the same
    // name again is harmless; another class under a taken name, or T under a second name, raises
    // std::logic_error. Returns true so that it can initialise a static.
    template <class T>
    static bool Register(std::string name, void (*describe)(TemplateFields<T>&));

    static const TemplateType* Find(std::string_view name);
    static const TemplateType* Find(std::type_index type);

private:
    static bool _Register(TemplateType type);
    static bool _IsRegistered(std::string_view name, std::type_index type);
};

template <class T>
void TemplateFields<T>::_Push(std::string name, TemplateField::Reader read) {
    for (const auto& field : _type.fields) {
        if (field.name == name) throw std::logic_error("template field '" + name + "' is registered twice");
    }
    _type.fields.push_back(TemplateField{std::move(name), std::move(read)});
}

template <class T>
bool TemplateTypes::Register(std::string name, void (*describe)(TemplateFields<T>&)) {
    static_assert(std::is_base_of_v<Component, T>, "template types are components");
    if (_IsRegistered(name, typeid(T))) return true;
    TemplateType type{std::move(name), typeid(T), nullptr, nullptr, &detail::ThrowPointerOf<T>, {}, std::nullopt, {},
                      &ComponentTypeOf<T>};
    // Templates build components with their default constructor; an abstract class only lends
    // its fields to the classes derived from it.
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T> || std::is_same_v<T, Transform>) {
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        type.create = [](std::string objectName) { return SceneObject::CreateWithTransform<T>(std::move(objectName)); };
    } else {
        type.add = [](SceneObject& object) -> Component* { return object.AddComponent<T>(); };
    }
    TemplateFields<T> fields(type);
    describe(fields);
    return _Register(std::move(type));
}

// The hook a registration defines; a class whose fields are private names it a friend:
//     friend struct engine::TemplateFieldsOf<MyComponent>;
template <class T>
struct TemplateFieldsOf {
    static void Describe(TemplateFields<T>& fields);
};

}  // namespace engine

// Registers a component type for templates when the program starts, under the name as written
// (e.g. "SpriteRenderer", "Foundation::GameManager"), in the class's own .cpp at namespace scope,
// followed by the body that adds its fields:
//     ENGINE_TEMPLATE_FIELDS(SpriteRenderer, fields) {
//         fields.Add("size", &SpriteRenderer::size).Add("color", &SpriteRenderer::color);
//     }
// A static library keeps that file only when something else in it is used, which a component's
// own file always is once the class is used.
#define ENGINE_TEMPLATE_FIELDS(Type, fields) ENGINE_TEMPLATE_FIELDS_NAMED(Type, #Type, fields)
#define ENGINE_TEMPLATE_FIELDS_NAMED(Type, typeName, fields)                                                   \
    template <>                                                                                                \
    void ::engine::TemplateFieldsOf<Type>::Describe(::engine::TemplateFields<Type>& fields);                  \
    [[maybe_unused]] static const bool ENGINE_TEMPLATE_DETAIL_CONCAT(engineTemplateRegistered_, __LINE__) =   \
        ::engine::TemplateTypes::Register<Type>(typeName, &::engine::TemplateFieldsOf<Type>::Describe);        \
    template <>                                                                                                \
    void ::engine::TemplateFieldsOf<Type>::Describe([[maybe_unused]] ::engine::TemplateFields<Type>& fields)
#define ENGINE_TEMPLATE_DETAIL_CONCAT(a, b) ENGINE_TEMPLATE_DETAIL_CONCAT_I(a, b)
#define ENGINE_TEMPLATE_DETAIL_CONCAT_I(a, b) a##b
